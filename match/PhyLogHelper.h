#pragma once

// Shot logs: one text file per match in the persistent data folder ("PhyLogFile" +
// local time as yyyyMMddHHmmss + ".txt"), holding every shot's start layout and shot
// values, so a shot can be restored and replayed exactly. Logging is off until scripts
// set Enabled. At most MaxLogs logs are kept; the newest comes first in both lists.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/PhyLogListInfo.h"
#include "physics/BallListener.h"
#include "platform/math/Math.h"

class PhyLogHelper {
public:
    using ShotDataCallBack = std::function<void(const PhyLogInfo&)>;

    static inline std::vector<PhyLogListInfo> replayList;
    static inline std::vector<std::string> replayPathList;
    static inline bool Enabled = false;
    static constexpr size_t MaxLogs = 100;
    static constexpr const char* FilePrefix = "PhyLogFile";

    // A new, empty log (the oldest file goes when MaxLogs are held). Off: nothing.
    static void CreateNewLog();
    // Appends a shot to the newest log and rewrites its file. Off or no log: nothing.
    static void LogShotData(const std::vector<Voru::Core::Physics::BallListener*>& ballsList, float tI, float tx,
                            float tz, float tphi, Engine::float2 tcue, float tdeviation, std::int64_t trand);
    // Every log file of the folder, newest (last in name order) first; empty files and
    // files that are not shot logs are skipped.
    static void GetLogData();
    static void LoadLogData(const std::string& fileName);
    static std::optional<PhyLogInfo> GetOneShotLogData(int replayNumber, int shotNumber);
    // The logged layout of the shot logged at strDate in that log, on the match table (on only).
    static void ResetPosForAI(const std::string& strFileName, const std::string& strDate);
    // The logged layout, then the logged shot with its seed.
    static void ShotForLogData(const std::string& strFileName, const std::string& strDate);
    // Every log file and both lists, whether logging is on or not.
    static void DeleteAllReplay();
    static void ShotReplayFromLua(int /*replayNumberValue*/, int /*replayShotNumberValue*/) {}
    // Deletes that file of the persistent data folder (a plain file name only).
    static void DeleteFile(const std::string& fileName);

private:
    static void GetShotDataToPhyLogList(const std::string& fileName, const std::string& date,
                                        const ShotDataCallBack& callback);
    static void GetShotData(const PhyLogListInfo& log, const std::string& date, const ShotDataCallBack& callback);
};
