/*
 * Writes the configured entries into a script table and looks them up by key for native callers.
 * With duplicate keys the later write in Inject lands last, and GetObject searches from the end to
 * pick the same entry.
 */
#include "core/Lua/LuaInjector.h"

#include <charconv>

#include "platform/lua/LuaClass.h"

void LuaInjector::Inject(const Lua::LuaTable& table) const {
    // A metamethod of the target may destroy this injector or change its entries: the
    // call goes on with the entries as they were when it began.
    const std::vector<Injection> entries = injections;
    for (const Injection& entry : entries) {
        const std::string& key = entry.key;
        Engine::Object* value = entry.value.Get();
        size_t hash = key.find('#');
        // The index is the text between the first and second '#': "btn#3" and "btn#3#x" both set
        // table.btn[3], while the dot makes "a.b#3" a plain field name.
        if (key.find('.') == std::string::npos && hash != std::string::npos) {
            std::string name = key.substr(0, hash);
            std::string_view digits(key);
            digits = digits.substr(hash + 1);
            digits = digits.substr(0, digits.find('#'));
            int64_t index = 0;
            auto res = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The number must fill the whole index text, so "btn#", "btn#3x" and a value beyond
            // int64 are refused.
            if (res.ec != std::errc() || res.ptr != digits.data() + digits.size())
                throw std::invalid_argument("LuaInjector: key '" + key + "' has no integer index after '#'");
            auto nested = table.GetTable(name);
            if (!nested)
                throw Lua::LuaException("LuaInjector: key '" + key + "' needs a table in field '" + name + "'");
            nested->Set(index, value);
        } else {
            table.Set(std::string_view(key), value);
        }
    }
}

Engine::Object* LuaInjector::GetObject(std::string_view name) const {
    for (size_t i = injections.size(); i-- > 0;)
        if (injections[i].key == name)
            return injections[i].value.Get();
    return nullptr;
}
