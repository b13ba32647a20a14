#pragma once
#include <string>
#include <typeinfo>

namespace drennvale {

// The class name of T without namespaces or template arguments ("AssetManager").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace drennvale
