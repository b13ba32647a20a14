/*
 * Turns runtime type information and exceptions into readable text for logs and object names.
 * DemangledName does the ABI call, and the other two name functions trim its result in different
 * ways.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On failure the
    // raw mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string ClassNameOf(const std::type_info& type) {
    std::string full = DemangledName(type);
    // Drop the namespaces of the outermost name only ("drennvale::Pool<drennvale::Bullet>" -> "Pool<...>").
    size_t cut = 0;
    // Only a "::" outside brackets moves the cut. Counting parentheses too keeps "(anonymous
    // namespace)" in one piece, so "engine::(anonymous namespace)::Turret" gives "Turret".
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':')
            cut = i + 2;
    }
    return full.substr(cut);
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = DemangledName(type);
    // Template arguments go first; otherwise rfind could hit a "::" inside them and
    // "a::Pool<a::Bullet>" would end up as "Bullet>".
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

std::string DescribeException(const std::exception_ptr& error) {
    try {
        // Rethrowing gives access to the stored exception. A null pointer must not be rethrown, so
        // it falls through to the last return.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
    return "no exception";
}

}  // namespace engine
