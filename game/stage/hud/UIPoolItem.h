#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Base of every pooled screen marker (floating texts, hazard markers, life bars).
class UIPoolItem : public engine::Kestrane {};

}  // namespace drennvale
