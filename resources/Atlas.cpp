/*
 * Keeps one process-wide map from id to shared atlas, which the static calls read and change.
 * Loading by id goes from the cache to a table row, then to the sprites at the row's path, and
 * ends in the overload that builds and caches. Removing an id drops only the cache's share of the
 * atlas, while clearing also empties the atlases that callers still hold.
 */
#include "resources/Atlas.h"

#include <vector>

#include "platform/engine/Debug.h"
#include "resources/Csv/CsvLoader.h"
#include "resources/CsvAtlas.h"
#include "resources/CsvScriptable/CsvScriptableLoader.h"
#include "resources/ResourceLoaderManager.h"

namespace Velmo::Resources {

// The function-local static is built on first use, so the cache does not depend on the
// initialization order of other globals.
std::unordered_map<int, std::shared_ptr<Atlas>>& Atlas::_atlases() {
    static std::unordered_map<int, std::shared_ptr<Atlas>> atlases;
    return atlases;
}

Atlas::Atlas(int id, std::span<Engine::Sprite* const> sprites) : Id(id) {
    for (Engine::Sprite* s : sprites) {
        // Null entries are passed over, so Count can be lower than the number of sprites given.
        if (!s)
            continue;
        if (!_sprites.emplace(s->name, s).second)
            throw DuplicateKeyError("[Atlas] atlas " + std::to_string(id) + " holds two sprites named \"" + s->name +
                                    "\"");
    }
}

Engine::Sprite* Atlas::GetSprite(const std::string& sprName) const {
    auto it = _sprites.find(sprName);
    if (it == _sprites.end())
        throw Csv::KeyNotFoundError("[Atlas] atlas " + std::to_string(Id) + " has no sprite \"" + sprName + "\"");
    return it->second.Get();
}

std::shared_ptr<Atlas> Atlas::GetOrCreateAtlas(int id, std::span<Engine::Sprite* const> sprites) {
    auto& atlases = _atlases();
    // On a hit the sprites passed in are ignored, even when they differ from the cached ones.
    if (auto it = atlases.find(id); it != atlases.end())
        return it->second;
    // Built before it is cached: a duplicate name throws here and leaves the map unchanged.
    auto atlas = std::make_shared<Atlas>(id, sprites);
    atlases.emplace(id, atlas);
    return atlas;
}

std::shared_ptr<Atlas> Atlas::GetOrCreateAtlas(int id) {
    auto& atlases = _atlases();
    if (auto it = atlases.find(id); it != atlases.end())
        return it->second;
    std::shared_ptr<CsvAtlas> row = UseCsvScriptable ? CsvScriptable::CsvScriptableLoader::GetData<CsvAtlas>(id)
                                                     : Csv::CsvLoader<int>::GetCsvData<CsvAtlas>(id);
    // The miss is not remembered, so the next call looks for the row again.
    if (!row)
        return nullptr;
    const std::vector<Engine::Sprite*> sprites =
        ResourceLoaderManager::AssetLoader().LoadAllOriginalAsset<Engine::Sprite>(row->Path, false, false);
    return GetOrCreateAtlas(id, sprites);
}

std::shared_ptr<Atlas> Atlas::GetAtlas(int id) {
    auto& atlases = _atlases();
    if (auto it = atlases.find(id); it != atlases.end())
        return it->second;
    Engine::Debug::LogError("[Atlas] 找不到图集!id:" + std::to_string(id));
    return nullptr;
}

bool Atlas::RemoveAtlas(int id) {
    return _atlases().erase(id) != 0;
}

void Atlas::ClearAllAtlas() {
    // After this, GetSprite throws on an atlas that someone still holds.
    for (auto& [id, atlas] : _atlases())
        atlas->ClearSprites();
    _atlases().clear();
}

} // namespace Velmo::Resources
