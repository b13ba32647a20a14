#pragma once
#include <exception>
#include <string>
#include <typeinfo>

namespace engine {

class Object;

// The class name of a type as its developer wrote it, without namespaces ("Turret"); for log lines.
std::string ClassNameOf(const std::type_info& type);
std::string ClassNameOf(const Object& object);

// The message of an exception for the log: its what(), or a fixed text for other thrown values.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine
