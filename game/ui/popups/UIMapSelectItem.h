#pragma once
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "engine/world/Transform.h"

namespace drennvale {

// One chapter of the map-select carousel: its art, its length and its lock, scaled up while selected.
class UIMapSelectItem : public engine::Kestrane {
public:
    static constexpr float kSelectedScale = 1;
    static constexpr float kNormalScale = 0.75f;
    static constexpr float kResizeRate = 10;  // of the whole change per second of real time

    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Image> mapImage;
    engine::Ref<engine::Text> mapLengthText;
    engine::Ref<engine::GameObject> locked;

    // Shows chapter `id`; an id outside the chapters hides the item for good.
    void Setup(int id, bool selected);
    // The scale change towards the selected or normal size, on real time.
    engine::Routine Resize(bool selected);

private:
    engine::RoutineHandle resizeRoutine;
};

}  // namespace drennvale
