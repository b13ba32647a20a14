/*
 * Builds the store link from the application identifier, read anew on each call.
 */
#include "game/core/utilities/Const.h"

#include "engine/app/Application.h"

namespace drennvale {

std::string Const::Google_ID() { return engine::Application::identifier(); }

std::string Const::RateLinkAndroid() { return "market://details?id=" + Google_ID(); }

}  // namespace drennvale
