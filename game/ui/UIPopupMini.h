#pragma once
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "game/ui/Pivot.h"

namespace drennvale {

// The tooltip bubble of a popup manager's canvas. Its placement, fading and text fitting come with the
// screens that show tooltips; until then Show puts the bubble up with its text.
class UIPopupMini : public engine::Kestrane {
public:
    struct Request {
        std::string text;
        std::optional<engine::Vector3> center;
        float time = 0;
        Pivot x = Pivot::center;
        Pivot y = Pivot::middle;
        bool fadeout = false;
        std::string titleStr;
        bool border = false;
        bool putOnTop = false;
        bool fitInScreen = false;
    };

    // What the bubble was last asked to show.
    Request last;

    void Show(const Request& request);
};

}  // namespace drennvale
