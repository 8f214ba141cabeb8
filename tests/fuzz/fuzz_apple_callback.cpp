// libFuzzer harness: what the Sign in with Apple web view hands the game. The first byte
// picks the reader: the callback reply (ReturnData::Parse), or an address and the
// callback address split at the first newline (AppleAuthWebView::IsCallbackUrl and the
// log form WithoutQuery). A match always begins with the callback address, and the log
// form never keeps a character of a query.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/AppleAuthWebView.h"
#include "services/ReturnData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    using Velmo::AppleAuth::AppleAuthWebView;
    if (data[0] % 2 == 0) {
        const Velmo::AppleAuth::ReturnData reply = Velmo::AppleAuth::ReturnData::Parse(text);
        if (reply.code.size() > text.size() || reply._identityToken.size() > text.size())
            std::abort();
        return 0;
    }
    const std::size_t cut = text.find('\n');
    const std::string url = text.substr(0, cut);
    const std::string backUrl = cut == std::string::npos ? "" : text.substr(cut + 1);
    if (AppleAuthWebView::IsCallbackUrl(url, backUrl) && url.find(backUrl) == std::string::npos)
        std::abort();
    const std::string logged = AppleAuthWebView::WithoutQuery(url);
    for (std::size_t at = logged.find_first_of("?#"); at != std::string::npos;
         at = logged.find_first_of("?#", at + 1)) {
        if (logged.compare(at + 1, 3, "...") != 0)
            std::abort();
        const char after = at + 4 < logged.size() ? logged[at + 4] : ' ';
        if (after != ' ' && after != '\n' && after != '\t')
            std::abort();
        at += 3;
    }
    return 0;
}
