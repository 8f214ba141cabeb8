/*
 * Keeps the table of data asset types and uses it to build, copy and name assets. One map goes
 * from a type name to its reader and copier, the other from the C++ type back to the name, and Add
 * and Unregister change both together. Read starts from a name, while Clone and TypeNameOf start
 * from an object's type. Nothing here locks, so registration must be over before other threads
 * look types up.
 */
#include "platform/engine/DataAssets.h"

#include <exception>
#include <map>
#include <unordered_map>

namespace Engine {

namespace {

struct Registered {
    std::type_index type;
    DataAssets::Reader read;
    DataAssets::Copier copy;
};

std::map<std::string, Registered, std::less<>>& ByName() {
    static std::map<std::string, Registered, std::less<>> byName;
    return byName;
}
std::unordered_map<std::type_index, std::string>& ByType() {
    static std::unordered_map<std::type_index, std::string> byType;
    return byType;
}

// Goes from the object's type to its name, then to the entry. The match is on the exact type,
// which is what makes the copier's static_cast to T valid. The pointer holds until that name is
// unregistered.
const Registered* Of(const Asset& asset) {
    auto t = ByType().find(std::type_index(typeid(asset)));
    if (t == ByType().end())
        return nullptr;
    auto it = ByName().find(t->second);
    return it == ByName().end() ? nullptr : &it->second;
}

} // namespace

void DataAssets::Add(const std::string& typeName, std::type_index type, Reader read, Copier copy) {
    // Drops the old entry first, so a different type that held this name does not keep mapping
    // back to it.
    Unregister(typeName);
    ByType().insert_or_assign(type, typeName);
    ByName().insert_or_assign(typeName, Registered{type, std::move(read), std::move(copy)});
}

void DataAssets::Unregister(const std::string& typeName) {
    auto it = ByName().find(typeName);
    if (it == ByName().end())
        return;
    // A type registered as "A" and then as "B" maps back to "B", so removing "A" must leave that
    // link alone.
    if (auto t = ByType().find(it->second.type); t != ByType().end() && t->second == typeName)
        ByType().erase(t);
    ByName().erase(it);
}

bool DataAssets::IsRegistered(const std::string& typeName) {
    return ByName().count(typeName) != 0;
}

std::unique_ptr<Asset> DataAssets::Read(const std::string& typeName, std::string name, std::string_view json,
                                        std::string& error) {
    auto it = ByName().find(typeName);
    if (it == ByName().end()) {
        error = "no data asset type \"" + typeName + "\" is registered";
        return nullptr;
    }
    std::unique_ptr<Asset> asset;
    try {
        asset = it->second.read(json);
    } catch (const std::exception& e) {
        error = "bad " + typeName + " data: " + e.what();
        return nullptr;
    }
    if (!asset) {
        error = "bad " + typeName + " data";
        return nullptr;
    }
    asset->name = std::move(name);
    return asset;
}

std::unique_ptr<Asset> DataAssets::Clone(const Asset& asset) {
    const Registered* r = Of(asset);
    return r ? r->copy(asset) : nullptr;
}

std::string DataAssets::TypeNameOf(const Asset& asset) {
    auto t = ByType().find(std::type_index(typeid(asset)));
    return t == ByType().end() ? std::string() : t->second;
}

} // namespace Engine
