// libFuzzer harness: a web image answer (the body of an HTTP reply, outside input)
// through the worker's decode and the sprite the facade makes over the whole texture.
// A failure always has a reason; a sprite covers exactly the texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"
#include "platform/engine/WebTexture.h"
#include "resources/detail/WebSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    auto texture = Engine::WebTexture::Decode("http://127.0.0.1/a/b.png?x=1", body, error);
    if (!texture) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (texture->name != "b.png")
        std::abort();
    Engine::Texture2D* owned = Engine::Asset::Adopt(std::move(texture));
    Engine::Sprite* sprite = Velmo::Resources::detail::WholeSprite(owned);
    if (!sprite || sprite->rect.width != owned->width() || sprite->rect.height != owned->height() ||
        sprite->texture.Get() != owned)
        std::abort();
    Engine::Asset::Release(sprite);
    Engine::Asset::Release(owned);
    return 0;
}
