#pragma once
#include <exception>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// The demangled name of a type, namespaces and all ("drennvale::Pool<drennvale::Bullet>").
std::string DemangledName(const std::type_info& type);

// The class name of a type as its developer wrote it, without namespaces ("Turret"); for log lines.
std::string ClassNameOf(const std::type_info& type);
// The dynamic class of a polymorphic object ("Turret" for a Kestrane held through its base).
template <class T>
requires(std::is_polymorphic_v<T> && !std::is_same_v<T, std::type_info>) std::string ClassNameOf(const T& object) {
    return ClassNameOf(typeid(object));
}

// The class name without namespaces or template arguments ("Pool"): names of objects made for a type.
std::string ShortTypeName(const std::type_info& type);
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

// The message of an exception for the log: its what(), or a fixed text for other thrown values.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine
