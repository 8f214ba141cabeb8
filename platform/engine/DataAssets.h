#pragma once

// Data assets: records of the game stored as assets (a ball layout, a set of curves),
// known to the engine by a registered type name. Layers above register their types
// (Register<MapConfigure>("MapConfigure")); the stored form names its type, and a name
// nobody registered reads as no asset. Registration is done at start-up, on the main
// thread, before anything is loaded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/Asset.h"

namespace Engine {

class DataAssets {
public:
    // Reads the type's stored data (a JSON text); throws (JsonError) on bad data.
    using Reader = std::function<std::unique_ptr<Asset>(std::string_view json)>;
    using Copier = std::function<std::unique_ptr<Asset>(const Asset&)>;

    // T derives from Asset, is copyable, and has static FromJson(std::string_view)
    // giving std::unique_ptr<T>. A second registration of a name replaces the first.
    template <typename T>
    static void Register(const std::string& typeName) {
        static_assert(std::is_base_of_v<Asset, T>, "a data asset derives from Asset");
        Add(
            typeName, std::type_index(typeid(T)),
            [](std::string_view json) -> std::unique_ptr<Asset> { return T::FromJson(json); },
            [](const Asset& a) -> std::unique_ptr<Asset> { return std::make_unique<T>(static_cast<const T&>(a)); });
    }
    static void Unregister(const std::string& typeName);
    static bool IsRegistered(const std::string& typeName);

    // The data asset of a registered type from its data, named name; null with the
    // reason in error for a name nobody registered or data its type refuses.
    static std::unique_ptr<Asset> Read(const std::string& typeName, std::string name, std::string_view json,
                                       std::string& error);
    // A copy of a data asset of a registered type (not owned by the engine), else null.
    static std::unique_ptr<Asset> Clone(const Asset& asset);
    // The registered type name of the asset's type, or "" when it is none.
    static std::string TypeNameOf(const Asset& asset);

private:
    static void Add(const std::string& typeName, std::type_index type, Reader read, Copier copy);
};

} // namespace Engine
