#pragma once

// Images fetched over HTTP (only http:// and https:// addresses): a GET whose body is decoded (PNG or JPEG, told by its
// bytes) on the engine's worker queue, the texture made on the main thread. The
// answer is outside input: a connection taking over 10 s, a transfer stalled for 30 s,
// a body over 32 MiB, an error status, a body that is no image, a damaged or truncated
// image, or one over Texture2D::kMaxSide a side are failures with the reason.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Task.h"
#include "platform/engine/Texture2D.h"

namespace Engine {

struct WebTexture {
    static constexpr float kConnectTimeoutSeconds = 10.0f;
    static constexpr float kStallTimeoutSeconds = 30.0f;
    static constexpr std::size_t kMaxBodyBytes = 32u * 1024u * 1024u;

    struct Result {
        Texture2D* texture = nullptr; // owned by the engine
        std::string error;            // empty on success
    };

    // Never fails as a task: the reason is in the result.
    static Task<Result> Download(std::string url);
    // The worker's half: the image in the body, or null with the reason.
    static std::unique_ptr<Texture2D> Decode(std::string_view url, std::string_view body, std::string& error);
};

} // namespace Engine
