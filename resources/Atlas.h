#pragma once

// Sprite atlases cached by id: sprites looked up by name, built from sprites given, or
// loaded by id from the atlas table (CsvAtlas rows, from the CSV tables or, with
// UseCsvScriptable, from the table assets) out of the sheet at the row's path through
// the asset-container manager. Two sprites of one name are a DuplicateKeyError; a
// name not in the atlas is a KeyNotFoundError. Main thread.

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"
#include "resources/Csv/KeyNotFoundError.h"

namespace Velmo::Resources {

class Atlas {
public:
    class DuplicateKeyError : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };

    Atlas(int id, std::span<Engine::Sprite* const> sprites);

    const int Id;
    // The sprite (none once it was released); KeyNotFoundError for a name not held.
    Engine::Sprite* GetSprite(const std::string& sprName) const;
    void ClearSprites() { _sprites.clear(); }
    std::size_t Count() const { return _sprites.size(); }

    // The cached atlas of id, else a new one of the sprites, cached.
    static std::shared_ptr<Atlas> GetOrCreateAtlas(int id, std::span<Engine::Sprite* const> sprites);
    // The cached atlas of id, else one loaded by its table row; none without a row.
    static std::shared_ptr<Atlas> GetOrCreateAtlas(int id);
    // The cached atlas, or none with the error "[Atlas] 找不到图集!id:<id>".
    static std::shared_ptr<Atlas> GetAtlas(int id);
    static bool RemoveAtlas(int id);
    static void ClearAllAtlas();

    inline static bool UseCsvScriptable = false;

private:
    std::unordered_map<std::string, Engine::Ref<Engine::Sprite>> _sprites;
    // An atlas keeps its sprites while it lives.
    Engine::AssetReferences::Root _keepSprites{[this](Engine::AssetReferences& refs) {
        for (const auto& [name, sprite] : _sprites)
            refs.Add(sprite);
    }};
    static std::unordered_map<int, std::shared_ptr<Atlas>>& _atlases();
};

} // namespace Velmo::Resources
