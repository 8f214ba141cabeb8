/*
 * Keeps the component factories in one process-wide map from type name to factory.
 */
#include "platform/engine/Templates.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, Templates::Factory>& Factories() {
    // Allocated once and not freed, so the map outlives static destructors that may still use it.
    static auto* m = new std::map<std::string, Templates::Factory>();
    return *m;
}
} // namespace

void Templates::Register(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

void Templates::Unregister(const std::string& typeName) {
    Factories().erase(typeName);
}

bool Templates::IsRegistered(const std::string& typeName) {
    return Factories().count(typeName) != 0;
}

const Templates::Factory* Templates::Find(const std::string& typeName) {
    auto it = Factories().find(typeName);
    // Points into the map: registering other names leaves it valid, unregistering this one does
    // not.
    return it == Factories().end() ? nullptr : &it->second;
}

} // namespace Engine
