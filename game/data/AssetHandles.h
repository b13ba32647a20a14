#pragma once
#include <string>

namespace drennvale {

// Sprites, models and audio clips that definitions refer to, by the name listed in the resource manifest.
// Headless, a name is all a definition needs; the front end resolves it when it draws or plays.
using SpriteRef = std::string;
using ModelRef = std::string;
using ClipRef = std::string;

}  // namespace drennvale
