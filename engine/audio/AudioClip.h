#pragma once
// A sound clip is a named handle with its length (from the resource manifest: Resources::Clip(name)).
#include "engine/data/Handles.h"

namespace engine {
using AudioClip = ClipHandle;
}  // namespace engine
