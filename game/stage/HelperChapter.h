#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Marks a level-design scene object with its chapter number.
class HelperChapter : public engine::Kestrane {
public:
    int chapter = 0;
};

}  // namespace drennvale
