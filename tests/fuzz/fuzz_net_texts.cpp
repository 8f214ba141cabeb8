// Networking's readers of outside text: the networking settings section
// (`NetworkingSetting` from JSON, then the options built from it), the country lookup's
// reply (`HttpManager::ParseCountryData`), the scripts' form arguments
// (`HttpRequestHelper::FormFields`) and log rows (`BuildLogList`: every row whose text
// is a JSON object goes into the batch), and server address texts
// (`ClientBase::IsHostIsAnIPAddress`). The input's first line picks nothing: each
// reader gets the whole input, the log rows its lines.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "net/ClientBase.h"
#include "net/HttpManager.h"
#include "net/HttpRequestHelper.h"
#include "net/NetworkingSetting.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Debug::Capture quiet;
    quiet.Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);

    Velmo::Networking::NetworkingSetting settings;
    try {
        settings.FillFromJson(Engine::JsonUtil::Parse(text), "Network");
    } catch (const Engine::JsonError&) {
    }
    (void)settings.ConvertToJson();

    (void)HttpManager::ParseCountryData(text);

    const auto fields = HttpRequestHelper::FormFields(text);
    for (const auto& [name, value] : fields)
        if (name.empty() || value.empty())
            __builtin_trap();

    std::deque<ReqLogStruct> rows;
    std::size_t start = 0;
    while (start <= text.size() && rows.size() < 200) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        rows.push_back(ReqLogStruct{"u", "t", text.substr(start, end - start), nullptr, 0});
        start = end + 1;
    }
    const Engine::Json batch = Engine::JsonUtil::Parse(HttpRequestHelper::BuildLogList("set", rows));
    if (!batch.is_object() || batch["tables"].size() > rows.size())
        __builtin_trap();

    (void)Velmo::Networking::ClientBase::IsHostIsAnIPAddress(text);
    return 0;
}
