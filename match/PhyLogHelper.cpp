#include "match/PhyLogHelper.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonMembers.h"
#include "platform/engine/JsonUtil.h"
#include "playback/PhysicsManager.h"
#include "simulation/PhysicsPredictionManager.h"

namespace {

// The newest log's text as PhyLogListInfo::ToJson writes it, built from each shot's
// text kept since it was appended: a log of a hundred shots is not serialised anew for
// every shot. Shots already in the log are not edited in place, so their texts hold; a
// log of another name or time starts the texts again.
struct ShotTexts {
    std::string path;
    std::string time;
    std::vector<std::string> texts;
};

std::string LogText(const std::string& path, const PhyLogListInfo& log) {
    static ShotTexts cache;
    if (cache.path != path || cache.time != log.time) {
        cache = {path, log.time, {}};
    }
    // Called after an append: the last shot is always new (a log that lost shots before
    // it looks no different).
    if (!log.data.empty() && cache.texts.size() >= log.data.size()) {
        cache.texts.resize(log.data.size() - 1);
    }
    while (cache.texts.size() < log.data.size()) {
        cache.texts.push_back(Engine::JsonUtil::Dump(Engine::JsonMembers::ToJson(log.data[cache.texts.size()])));
    }
    // The compact form of {"time": ..., "data": [...]}.
    std::string text = "{\"time\":" + Engine::JsonUtil::Dump(Engine::Json(log.time)) + ",\"data\":[";
    for (size_t i = 0; i < cache.texts.size(); ++i) {
        if (i != 0) {
            text += ',';
        }
        text += cache.texts[i];
    }
    text += "]}";
    return text;
}

// The persistent data folder's file of that plain name; none (with a warning) for a
// name that would reach outside it.
std::optional<std::filesystem::path> InFolder(const std::string& name) {
    std::string why;
    if (!Engine::Files::IsValidName(name, Engine::Files::NameForm::PlainName, &why)) {
        Engine::Debug::LogWarning("[Log] refused file name \"" + name + "\": " + why);
        return std::nullopt;
    }
    return Engine::Files::Resolve(Engine::Application::persistentDataPath(), name);
}

// Empty names or texts are skipped; the file is replaced whole.
void WriteText(const std::string& name, const std::string& text) {
    if (name.empty() || text.empty())
        return;
    auto file = InFolder(name);
    if (!file)
        return;
    std::error_code ec;
    std::filesystem::create_directories(file->parent_path(), ec);
    std::string why;
    if (!Engine::Files::TryWriteAtomic(*file, text, &why))
        Engine::Debug::LogError("[Log] cannot write " + name + ": " + why);
}

std::string ReadText(const std::string& name) {
    auto file = InFolder(name);
    if (!file)
        return {};
    try {
        return Engine::Files::ReadGuarded(*file);
    } catch (const Engine::FileError&) {
        return {};
    }
}

bool IsLogFileName(const std::string& name) {
    return name.starts_with(PhyLogHelper::FilePrefix);
}

// The log of that file, or none for a file that is missing, empty or not a shot log.
std::optional<PhyLogListInfo> ReadLog(const std::string& fileName) {
    std::string text = ReadText(fileName);
    if (text.empty())
        return std::nullopt;
    try {
        return PhyLogListInfo::FromJson(text);
    } catch (const Engine::JsonError& e) {
        Engine::Debug::LogWarning("[Log] " + fileName + " is not a shot log: " + e.what());
        return std::nullopt;
    }
}

// The shot log files of the persistent data folder, in the folder listing's order.
std::vector<std::string> LogFileNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Application::persistentDataPath(), ec))
        if (entry.is_regular_file(ec) && IsLogFileName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    return names;
}

BaseVoruGameManager* MatchManager() {
    GameManager* root = GameManager::Instance();
    if (!root)
        return nullptr;
    return root->game ? root->game.get() : root->gameAiBattle.get();
}

} // namespace

void PhyLogHelper::CreateNewLog() {
    if (!Enabled)
        return;
    if (replayList.size() >= MaxLogs) {
        DeleteFile(replayPathList[MaxLogs - 1]);
        replayList.erase(replayList.begin() + static_cast<std::ptrdiff_t>(MaxLogs - 1), replayList.end());
        replayPathList.erase(replayPathList.begin() + static_cast<std::ptrdiff_t>(MaxLogs - 1), replayPathList.end());
    }
    Engine::DateTime now = Engine::DateTime::Now();
    // Two logs begun within one second would share a file and the first would be lost:
    // the later one gets a count after the time.
    const std::string stem = FilePrefix + now.ToString("yyyyMMddHHmmss");
    std::string name = stem + ".txt";
    const auto folder = Engine::Application::persistentDataPath();
    for (int n = 1; std::find(replayPathList.begin(), replayPathList.end(), name) != replayPathList.end() ||
                    std::filesystem::exists(folder / name);
         ++n)
        name = stem + "_" + std::to_string(n) + ".txt";
    PhyLogListInfo log;
    log.time = now.ToString("yyyy-MM-dd HH:mm:ss");
    WriteText(name, log.ToJson());
    replayList.insert(replayList.begin(), std::move(log));
    replayPathList.insert(replayPathList.begin(), name);
}

void PhyLogHelper::LogShotData(const std::vector<Voru::Core::Physics::BallListener*>& ballsList, float tI, float tx,
                               float tz, float tphi, Engine::float2 tcue, float tdeviation, std::int64_t trand) {
    if (!Enabled || replayList.empty())
        return;
    PhyLogInfo shot(ballsList, tI, tx, tz, tphi, tcue.x, tcue.y, tdeviation, trand,
                    Engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"));
    replayList.front().data.push_back(std::move(shot));
    WriteText(replayPathList.front(), LogText(replayPathList.front(), replayList.front()));
}

void PhyLogHelper::GetLogData() {
    replayList.clear();
    replayPathList.clear();
    std::vector<std::string> names = LogFileNames();
    // The listing in name order (time order): newest first after the reversal.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (auto log = ReadLog(name)) {
            replayList.push_back(std::move(*log));
            replayPathList.push_back(name);
        }
    }
    std::reverse(replayList.begin(), replayList.end());
    std::reverse(replayPathList.begin(), replayPathList.end());
}

void PhyLogHelper::LoadLogData(const std::string& fileName) {
    if (auto log = ReadLog(fileName)) {
        replayList.push_back(std::move(*log));
        replayPathList.push_back(fileName);
    }
}

std::optional<PhyLogInfo> PhyLogHelper::GetOneShotLogData(int replayNumber, int shotNumber) {
    if (replayNumber < 0 || static_cast<size_t>(replayNumber) >= replayList.size())
        return std::nullopt;
    const auto& shots = replayList[static_cast<size_t>(replayNumber)].data;
    if (shotNumber < 0 || static_cast<size_t>(shotNumber) >= shots.size())
        return std::nullopt;
    return shots[static_cast<size_t>(shotNumber)];
}

namespace {

// The layout as the match manager restores it, then the logged physics positions exactly
// on the live balls: they were logged after the views' truncation, and truncating them
// again would move some by one unit, so the replay would not be the logged shot.
void RestoreLayout(BaseVoruGameManager& game, const PhyLogInfo& shot) {
    game.SetBallPositionForLogData(shot, true, false, false);
    GameManager* root = GameManager::Instance();
    auto* match = game.PhysicsPredictionManager();
    const auto place = [](Voru::Core::Physics::BallListener* ball, Engine::float3 p) {
        if (ball) {
            ball->localPosition = p;
            ball->PhysicsPosition = p;
            ball->Init();
        }
    };
    for (const PhyLogBallInfo& entry : shot.ballList) {
        const Engine::float3 p{entry.pos.x, 0.0f, entry.pos.z};
        const auto id = static_cast<size_t>(entry.ID);
        if (root && root->physicsManager && id < root->physicsManager->GetBallsListener().size())
            place(root->physicsManager->GetBallsListener()[id], p);
        if (match && id < match->ballsListener.size())
            place(match->ballsListener[id].get(), p);
    }
}

} // namespace

void PhyLogHelper::ResetPosForAI(const std::string& strFileName, const std::string& strDate) {
    if (!Enabled)
        return;
    GetShotDataToPhyLogList(strFileName, strDate, [](const PhyLogInfo& shot) {
        if (BaseVoruGameManager* game = MatchManager())
            RestoreLayout(*game, shot);
    });
}

void PhyLogHelper::ShotForLogData(const std::string& strFileName, const std::string& strDate) {
    GetShotDataToPhyLogList(strFileName, strDate, [](const PhyLogInfo& shot) {
        BaseVoruGameManager* game = MatchManager();
        if (!game)
            return;
        RestoreLayout(*game, shot);
        if (GameManager* root = GameManager::Instance(); root && root->physicsManager)
            root->physicsManager->StartPhyShot(shot.I, shot.x, shot.z, shot.phi, {shot.cue.x, shot.cue.y},
                                               shot.deviation, shot.randSeed);
    });
}

void PhyLogHelper::DeleteAllReplay() {
    std::vector<std::string> names = LogFileNames();
    for (const std::string& name : names)
        DeleteFile(name);
    replayList.clear();
    replayPathList.clear();
}

void PhyLogHelper::DeleteFile(const std::string& fileName) {
    if (auto file = InFolder(fileName)) {
        std::error_code ec;
        std::filesystem::remove(*file, ec);
    }
}

void PhyLogHelper::GetShotDataToPhyLogList(const std::string& fileName, const std::string& date,
                                           const ShotDataCallBack& callback) {
    auto listed = std::find(replayPathList.begin(), replayPathList.end(), fileName);
    if (listed != replayPathList.end()) {
        GetShotData(replayList[static_cast<size_t>(listed - replayPathList.begin())], date, callback);
        return;
    }
    auto log = ReadLog(fileName);
    if (!log) {
        Engine::Debug::Log("[Log] can not find phyLogList data");
        return;
    }
    GetShotData(*log, date, callback);
}

void PhyLogHelper::GetShotData(const PhyLogListInfo& log, const std::string& date, const ShotDataCallBack& callback) {
    const PhyLogInfo* found = nullptr;
    for (const PhyLogInfo& shot : log.data)
        if (shot.time == date)
            found = &shot;
    if (!found) {
        Engine::Debug::Log("[Log] can not find shot data");
        return;
    }
    Engine::Debug::Log("[Log] shot has found");
    // A copy: the callback may log a new shot into the same list.
    PhyLogInfo shot = *found;
    if (callback)
        callback(shot);
}
