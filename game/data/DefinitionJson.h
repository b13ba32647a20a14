#pragma once
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace drennvale {

// "key: message", or the message alone for a top-level failure.
inline std::string DescribeJsonError(const engine::JsonResult& result) {
    return result.key.empty() ? result.message : result.key + ": " + result.message;
}

// Overwrites a definition from JSON text; a parse error or a wrong type is logged under `owner` and leaves
// the definition unchanged.
template <class T>
bool OverwriteFromText(std::string_view text, T& target, std::string_view owner) {
    const engine::JsonResult result = engine::overwrite_text(text, target);
    if (!result) engine::Log::Error(owner, "> cannot read JSON: ", DescribeJsonError(result));
    return static_cast<bool>(result);
}

}  // namespace drennvale
