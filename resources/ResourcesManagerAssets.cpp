// The facade's clip, texture and sprite loads, apart from the rest so that builds
// without the image and audio decoders can link the facade.

#include "resources/ResourcesManager.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"

using Velmo::Resources::ResourceLoader;

namespace {

constexpr std::string_view AssetsPrefix = "Assets/";
// Larger built-in sound or image files are not read.
constexpr std::size_t MaxAssetFileBytes = 64u * 1024u * 1024u;

// The bytes of the content file at the completed path (without "Assets/") with the first
// of the extensions that exists; none when the path is not a plain relative path.
std::optional<std::string> ReadContentFile(std::string_view fullPath, std::initializer_list<const char*> extensions,
                                           std::string& file) {
    std::string_view rel = fullPath.substr(AssetsPrefix.size());
    if (!Engine::Files::IsValidName(rel, Engine::Files::NameForm::RelativePath))
        return std::nullopt;
    for (const char* ext : extensions) {
        std::filesystem::path p = Engine::Application::contentPath() / (std::string(rel) + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec))
            continue;
        file = p.string();
        try {
            return Engine::Files::ReadGuarded(p, MaxAssetFileBytes);
        } catch (const Engine::FileError& e) {
            Engine::Debug::LogWarning(std::string("[ResLoader] ") + e.what());
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string LastSegment(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The asset T decoded from the content file of the path, handed to the engine; none when
// there is no file, with a warning when it does not decode.
template <class T>
T* LoadDecoded(const std::string& full, std::initializer_list<const char*> extensions) {
    std::string file;
    auto bytes = ReadContentFile(full, extensions, file);
    if (!bytes)
        return nullptr;
    std::string error;
    auto asset = T::Decode(LastSegment(full), Bytes(*bytes), error);
    if (!asset) {
        Engine::Debug::LogWarning("[ResLoader] " + file + ": " + error);
        return nullptr;
    }
    return Engine::Asset::Adopt(std::move(asset));
}

} // namespace

// Until the shipped content is packed, a path no container list names is looked up
// among the content files (asked first, so that a missing container is not reported).
Engine::AudioClip* ResourcesManager::GetAudioClip(std::string_view audioPath) {
    const bool builtIn = ResourceLoader::AudioClipUseResourcesLoader;
    const std::string path = CompletePath(audioPath, builtIn);
    if (builtIn || ResourceLoaderManager::AssetLoader().CheckAssetExist(path))
        if (Engine::AudioClip* clip = ResourceLoader::LoadAudioClip(path, false))
            return clip;
    return path.starts_with(AssetsPrefix) ? LoadDecoded<Engine::AudioClip>(path, {".wav", ".ogg"}) : nullptr;
}

Engine::Texture2D* ResourcesManager::GetTexture(std::string_view texturePath) {
    const std::string path = CompletePath(texturePath);
    auto& containers = ResourceLoaderManager::AssetLoader();
    if (containers.CheckAssetExist(path))
        if (auto* texture = containers.LoadOriginalAsset<Engine::Texture2D>(path, false))
            return texture;
    return LoadDecoded<Engine::Texture2D>(path, {".png", ".jpg"});
}

Engine::Sprite* ResourcesManager::GetSprite(std::string_view texturePath) {
    const std::string path = CompletePath(texturePath, ResourceLoader::TextureUseResourcesLoader);
    auto sprites = ResourceLoaderManager::AssetLoader().LoadAllOriginalAsset<Engine::Sprite>(path, false);
    return sprites.empty() ? nullptr : sprites.front();
}

Engine::Sprite* ResourcesManager::GetUISprite(std::string_view atlasName, std::string_view spriteName) {
    const std::string atlas =
        atlasName.starts_with("Assets") ? std::string(atlasName) : std::string(AtlasFolder) + std::string(atlasName);
    return ResourceLoader::GetUISprite(atlas, std::string(spriteName), false);
}
