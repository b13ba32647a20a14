/*
 * Sorts caught failures by their dynamic type, so exceptions derived from the two quiet types stay
 * quiet too, and logs the rest.
 */
#include "game/account/ServerActionFailure.h"

#include "engine/core/Log.h"
#include "game/backend/BackendUtils.h"

namespace drennvale {

void ReportActionFailure(std::string_view function, const std::exception& failure) {
    if (dynamic_cast<const BackendUtils::BackendException*>(&failure)) return;
    if (dynamic_cast<const CloudScriptDecodeError*>(&failure)) return;
    engine::Log::Error("MyProfile> \"", function, "\" failed: ", failure.what());
}

}  // namespace drennvale
