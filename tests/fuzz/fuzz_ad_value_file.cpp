// The per-user ad value file: any content reads as a list (empty when damaged) that
// writes and reads back unchanged; the same text as the scripts' base data is taken
// or refused without harm.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/Debug.h"
#include "services/ads/AdValueDataList.h"
#include "services/ads/AdsEventHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Debug::Capture quiet; // refused base data is reported
    const std::string text(reinterpret_cast<const char*>(data), size);
    const AdValueDataList list = AdValueDataList::Parse(text);
    const AdValueDataList again = AdValueDataList::Parse(list.ToJson());
    if (!(again.DataList == list.DataList))
        std::abort();
    AdsEventHandler handler;
    handler.SetBaseData(text);
    handler.SetIntData("k", 1);
    return 0;
}
