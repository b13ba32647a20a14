#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/stage/hud/UIPoolBase.h"

namespace engine {
class Text;
}

namespace drennvale {

// One floating text of the pool.
class UIDamageText : public engine::Kestrane {
public:
    engine::Ref<engine::Text> text;
    float timer = 0;
    engine::Vector3 damageWorldPos;

    static const engine::MethodTable<UIDamageText>& Methods();
    // Called by name: gives the text back to the pool.
    void DeactivateText();
};

// The fixed pool of floating texts (damage numbers, "Headshot!", "Critical", heals). An exhausted pool
// drops the request.
class UIDamageTextPool : public UIPoolBase<UIDamageText, UIDamageTextPool> {
public:
    float animDuration = 0.4f;  // life of one text

    void ShowDamageText(const engine::Vector3& damagePos, const std::string& damageText, const engine::Color& color);
};

}  // namespace drennvale
