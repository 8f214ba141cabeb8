#pragma once

// Allowed concrete types of a base, by name. Where a name from outside (a wire
// frame's type name, a script's section type) picks the class to create, only the
// classes registered here can be chosen; anything else is refused by the caller,
// naming it. A registered type has its full dotted name (TypeName<T>() unless given),
// a module name (the wire form carries both) and a factory.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/TypeName.h"

namespace Engine {

template <typename Base>
class TypeRegistry {
public:
    struct Entry {
        std::string fullName;
        std::string moduleName;
        std::type_index type;
        std::function<std::unique_ptr<Base>()> create;
    };

    // Registers T (default-constructible, derived from Base); a second registration
    // of the same name replaces the first.
    template <typename T>
    void Register(std::string moduleName, std::string fullName = TypeName<T>()) {
        static_assert(std::is_base_of_v<Base, T>, "a registered type derives from the base");
        Entry e{fullName, std::move(moduleName), std::type_index(typeid(T)),
                [] { return std::unique_ptr<Base>(std::make_unique<T>()); }};
        if (auto old = byName_.find(fullName); old != byName_.end())
            byType_.erase(old->second.type);
        byType_.insert_or_assign(e.type, fullName);
        byName_.insert_or_assign(fullName, std::move(e));
    }

    const Entry* Find(const std::string& fullName) const {
        auto it = byName_.find(fullName);
        return it == byName_.end() ? nullptr : &it->second;
    }
    const Entry* Find(const std::type_info& type) const {
        auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : Find(it->second);
    }
    // The dynamic type's entry, or null when it is not registered.
    const Entry* FindOf(const Base& object) const { return Find(typeid(object)); }

    // A new object of the named type; null when the name is not registered.
    std::unique_ptr<Base> Create(const std::string& fullName) const {
        const Entry* e = Find(fullName);
        return e ? e->create() : nullptr;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, e] : byName_)
            out.push_back(name);
        return out;
    }

private:
    std::map<std::string, Entry> byName_;
    std::map<std::type_index, std::string> byType_;
};

} // namespace Engine
