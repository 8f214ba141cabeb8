/*
 * Turns a type_info name into dotted form with the C++ ABI demangler; SimpleTypeName cuts the last
 * segment from that result.
 */
#include "platform/engine/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // A failed demangling falls back to the raw name.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    const auto dot = name.rfind('.');
    // A name without a dot is returned whole.
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace Engine
