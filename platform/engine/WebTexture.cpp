#include "platform/engine/WebTexture.h"

#include <cstdint>
#include <span>
#include <utility>

#include "platform/engine/Asset.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/WebRequest.h"

namespace Engine {

namespace {
// The texture's name: the URL's last path segment, without query or fragment.
std::string NameOf(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const auto slash = url.find_last_of('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

struct Decoded {
    std::unique_ptr<Texture2D> texture;
    std::string error;
};
} // namespace

std::unique_ptr<Texture2D> WebTexture::Decode(std::string_view url, std::string_view body, std::string& error) {
    if (body.size() > kMaxBodyBytes) {
        error = "the image is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        return nullptr;
    }
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    return Texture2D::Decode(NameOf(url), bytes, error);
}

Task<WebTexture::Result> WebTexture::Download(std::string url) {
    // Only web addresses: the transfer library would guess a scheme for anything else.
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        co_return Result{nullptr, "not an http or https address"};
    std::shared_ptr<WebRequest> request = WebRequest::Get(url);
    request->connectTimeoutSeconds = kConnectTimeoutSeconds;
    request->stallTimeoutSeconds = kStallTimeoutSeconds;
    request->maxBodyBytes = kMaxBodyBytes;
    // The stall and connect limits bound the transfer; the overall limit only ends a
    // trickle that never stalls.
    request->timeoutSeconds = 600.0f;
    request->Send();
    Task<> answered = Tasks::WaitUntil([request] {
        if (!request->isDone())
            WebRequest::Advance();
        return request->isDone();
    });
    co_await answered;
    if (request->result() != WebRequest::Result::Success)
        co_return Result{nullptr, request->error()};
    auto body = std::make_shared<const std::string>(request->text());
    request.reset();
    Task<std::shared_ptr<Decoded>> decode = Tasks::Run([url, body] {
        auto out = std::make_shared<Decoded>();
        out->texture = Decode(url, *body, out->error);
        return out;
    });
    std::shared_ptr<Decoded> decoded = co_await decode;
    if (!decoded->texture)
        co_return Result{nullptr, decoded->error};
    co_return Result{Asset::Adopt(std::move(decoded->texture)), {}};
}

} // namespace Engine
