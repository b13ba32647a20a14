#pragma once
#include <exception>
#include <string_view>

namespace drennvale {

// What a server action does with the failure it catches: the call layer has already written one line
// for a backend error or an answer that does not decode, so those stay quiet here; anything else is
// this action's own fault and is logged with the function's name. The player sees no message.
void ReportActionFailure(std::string_view function, const std::exception& failure);

}  // namespace drennvale
