#pragma once

// The analytics logger. So far it keeps the records sent to each table, in order,
// for the uploader to come (and for tests to read).

#include <map>
#include <string>
#include <vector>

#include "core/IManager.h"
#include "platform/engine/JsonUtil.h"

namespace Velmo::Logger {

class BigQueryLoggerManager : public Velmo::Core::IManager {
public:
    static BigQueryLoggerManager& Records();

    void Init() override {}
    void Update(std::uint32_t) override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnDestroy() override {}

    void Log(const std::string& table, Engine::Json record) { tables_[table].push_back(std::move(record)); }
    const std::vector<Engine::Json>& Table(const std::string& table) { return tables_[table]; }
    void Clear() { tables_.clear(); }

private:
    std::map<std::string, std::vector<Engine::Json>> tables_;
};

} // namespace Velmo::Logger
