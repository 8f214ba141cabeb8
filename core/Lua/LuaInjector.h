#pragma once

// Hands scene objects to a script table. The entries come from the scene data.

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaTable.h"

class LuaInjector : public Engine::Component {
public:
    struct Injection {
        std::string key;
        Engine::Ref<Engine::Object> value;
        std::string typeName;     // not used by the operations
        bool asComponent = false; // not used by the operations
    };

    std::vector<Injection> injections;

    // For every entry in order: a key "name#i" (with no '.') sets table[name][i],
    // the nested table must exist; any other key sets table[key] as written (a
    // key with '.' is one field name, not a path). A destroyed value sets nil.
    // Throws std::invalid_argument for a bad index and Lua::LuaException when the
    // nested table is missing; entries before it have been set.
    void Inject(const Lua::LuaTable& table) const;

    // The value of the last entry with this key, or null.
    Engine::Object* GetObject(std::string_view name) const;

    // The same value as a T; a value of another type throws std::bad_cast.
    template <typename T>
    T* GetTObject(std::string_view name) const {
        Engine::Object* o = GetObject(name);
        if (!o)
            return nullptr;
        T* t = dynamic_cast<T*>(o);
        if (!t)
            throw std::bad_cast();
        return t;
    }

protected:
    void ReportAssets(Engine::AssetReferences& refs) const override {
        for (const Injection& i : injections)
            refs.Add(i.value);
    }
};
