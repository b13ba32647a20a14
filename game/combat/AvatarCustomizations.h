#pragma once
#include <map>
#include <string>

#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/data/Enums.h"

namespace engine {
class Transform;
}

namespace drennvale {

// Dresses a character with the models of the player's equipped items: the weapon in the right hand, the
// armour on the lower spine, the helmet on the head and the backpack on the upper spine. Created models
// are kept, so switching items back and forth only shows and hides objects.
class AvatarCustomizations : public engine::Kestrane {
public:
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> headPivot;
    engine::Ref<engine::Transform> spine1Pivot;
    engine::Ref<engine::Transform> spine2Pivot;
    // The models created so far, per slot kind, by their template's hash.
    std::map<EquipType, std::map<int, engine::Ref<engine::GameObject>>> items;

    void Awake() override;
    // Shows the models of the profile's equipped items, slot by slot.
    void LoadEquipped();
    // Shows the model of a template (a path; empty shows none) in the slot of that kind.
    void ShowTemplate(EquipType kind, const std::string& templatePath);

    static int TemplateKey(const std::string& templatePath);

private:
    engine::Transform* PivotOf(EquipType kind) const;
    engine::GameObject* CreateModel(EquipType kind, const std::string& templatePath, engine::Transform* pivot);
};

}  // namespace drennvale
