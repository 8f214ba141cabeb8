#pragma once

// The full, dotted name of a C++ type ("Velmo.Core.GameManager"), as logs, scene
// object names and name lookups show it. Taken from the compiler's type information,
// so it follows the namespace a type is declared in.

#include <string>
#include <typeinfo>

namespace Engine {

// Dotted name of a type_info (namespaces joined by '.').
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

// The last segment of the dotted name ("GameManager"): a type's simple name.
std::string SimpleTypeName(const std::type_info& type);

template <typename T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

} // namespace Engine
