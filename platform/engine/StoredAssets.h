#pragma once

// The stored forms of the asset kinds that are records rather than decoded media:
// one JSON object each, the same bytes in the built-in resources (by file extension)
// and in containers (by index kind). Members a form does not list are ignored; a
// missing one keeps its default; one of the wrong type or out of range refuses the
// whole asset, naming it.
//
//   Shader        .shader      {"name": "Voru/Ground"}               (name: as materials name it;
//                                                                   default the asset's name)
//   Material      .mat         {"name": "...", "shader": "Voru/Ground",
//                               "colors": {"_Color": [r, g, b, a]}, "floats": {"_Gloss": 0.5},
//                               "vectors": {"_Tiling": [x, y, z, w]},
//                               "textures": {"_MainTex": {"container": "common", "asset": "stone"}}}
//                               (container: where the texture lies, default the material's own;
//                               found through the resolver among the loaded containers)
//   AnimationClip .anim        {"length": 1.5, "frameRate": 60, "loop": false,
//                               "curves": [{"path": "", "property": "localPosition.x",
//                                           "keys": [{"time": 0, "value": 0, "inTangent": 0,
//                                                     "outTangent": 0, "inWeight": 0.333,
//                                                     "outWeight": 0.333}]}]}
//                               (keys in time order, finite; length default: the last key's time)
//   VideoClip     .videoclip   {"width": 1280, "height": 720, "frameRate": 30,
//                               "frameCount": 300, "audioTrackCount": 1}
//   RuntimeAnimatorController .controller
//                              {"states": [{"name": "Idle", "clip": "Idle", "speed": 1}],
//                               "defaultState": "Idle"}   (names unique; default: the first state)
//   DataAsset     .asset       {"type": "MapConfigure", "data": {...}} (type: registered with
//                               DataAssets, which reads data)
//   Template      .template    {"name": "Table", "active": true, "position": [x, y, z],
//                               "rotation": [x, y, z, w], "scale": [x, y, z],
//                               "components": [{"type": "MeshRenderer", "properties": {...},
//                                               "references": {"material": {"container": "mats",
//                                                   "asset": "felt"}, "icon": {"path": "UI/Icon"}}}],
//                               "children": [{...the same...}]}
//                              (type: registered with Templates, else the template is refused;
//                               references by container and asset as materials name textures,
//                               or by built-in resource path; unresolved: none, warned)

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"

namespace Engine {

class StoredAssets {
public:
    // A container index kind of these forms ("Material", ...).
    static bool IsKind(std::string_view kind);
    // The kind a built-in file's extension (".mat", any letter case) stands for, or "".
    static std::string_view KindOfExtension(std::string_view extension);

    // Finds an asset a stored form refers to: (container, asset), container "" for the
    // referring asset's own; null when none is loaded.
    using Resolver = std::function<Asset*(const std::string& container, const std::string& asset)>;
    // Finds a built-in resource a stored form refers to by path; null when none.
    using BuiltInResolver = std::function<Asset*(const std::string& path)>;

    // The asset of that kind from its stored form, named name (unless the form names
    // it); null with the reason in error. References go through resolve and built-in
    // paths through resolveBuiltIn (none without).
    static std::unique_ptr<Asset> Read(std::string_view kind, std::string name, std::string_view text,
                                       std::string& error, const Resolver& resolve = {},
                                       const BuiltInResolver& resolveBuiltIn = {});
    // The stored form of a shader, material, clip or controller (reads back equal);
    // none for other kinds (data assets keep the bytes they came in).
    static std::optional<std::string> Write(const Asset& asset);
};

} // namespace Engine
