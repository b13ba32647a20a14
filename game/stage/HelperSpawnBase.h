#pragma once
#include "engine/render/PreviewDrawer.h"
#include "engine/world/Component.h"

namespace drennvale {

// Base of the player and enemy spawn markers.
class HelperSpawnBase : public engine::Kestrane, public engine::DrawsSelectedPreview {};

}  // namespace drennvale
