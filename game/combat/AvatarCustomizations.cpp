/*
 * Turns the player's list of equipped items into models hanging from the character's pivots.
 * LoadEquipped follows each slot from instance id to owned item, item definition and the model
 * path for the item's rarity, then hands that path to ShowTemplate. ShowTemplate creates a model
 * the first time it is asked for, keeps it under its path's hash, and from then on only switches
 * objects on and off. A slot whose data cannot be resolved is left as it was, while an empty slot
 * is cleared.
 */
#include "game/combat/AvatarCustomizations.h"

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Templates.h"
#include "game/combat/AvatarCustomizationPart.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {

namespace {

// Walks the whole hierarchy below the object, so nested parts of a model end up on the same layer
// as its root.
void SetLayerRecursively(engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    for (engine::Transform* child : object->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace

void AvatarCustomizations::Awake() {
    // Indexing alone is enough to create the empty inner map of a kind.
    for (EquipType kind : {EquipType::None, EquipType::Weapon, EquipType::Armor, EquipType::Helmet, EquipType::BackPack,
                           EquipType::Tech})
        items[kind];
}

// Zero is the key for showing nothing; a real path's hash is narrowed to int to fit the map.
int AvatarCustomizations::TemplateKey(const std::string& templatePath) {
    return templatePath.empty() ? 0 : static_cast<int>(std::hash<std::string>{}(templatePath));
}

// A kind without a pivot gives null, and ShowTemplate then leaves everything untouched.
engine::Transform* AvatarCustomizations::PivotOf(EquipType kind) const {
    switch (kind) {
        case EquipType::Weapon: return rightHand.get();
        case EquipType::Armor: return spine1Pivot.get();
        case EquipType::Helmet: return headPivot.get();
        case EquipType::BackPack: return spine2Pivot.get();
        default: return nullptr;
    }
}

void AvatarCustomizations::LoadEquipped() {
    // The shorter list limits the loop, so i is a valid index in both: 5 profile entries against 6
    // slot kinds handle 5 slots.
    const size_t slots = std::min(PlayerProfile::equippedItems.size(), Const::equipmentSlotType.size());
    for (size_t i = 0; i < slots; ++i) {
        const EquipType kind = Const::equipmentSlotType[i];
        const std::string& instanceId = PlayerProfile::equippedItems[i];
        if (instanceId.empty()) {
            ShowTemplate(kind, {});
            continue;
        }
        const PlayerProfile::PlayerItem item = PlayerProfile::GetItemData(instanceId);
        if (item.instanceId.empty()) {
            engine::Log::Error("AvatarCustomizations: slot ", i, " holds '", instanceId, "', which is not owned");
            continue;
        }
        const std::shared_ptr<GameItemData> definition = AssetManager::Instance()->GetItem(item.id);
        if (!definition) {
            engine::Log::Error("AvatarCustomizations: no definition for item '", item.id, "'");
            continue;
        }
        if (definition->models.empty()) continue;  // nothing to wear: the slot keeps what it showed
        // The rarity is the index into the models: with 3 models it must be 0 to 2. The range test
        // comes first, so the path is only looked up with a valid index.
        if (item.rarity < 0 || item.rarity >= static_cast<int>(definition->models.size()) ||
            !engine::Templates::Exists(definition->models[static_cast<size_t>(item.rarity)])) {
            engine::Log::Error("AvatarCustomizations: item '", item.id, "' has no model template at rarity ",
                               item.rarity);
            continue;
        }
        ShowTemplate(kind, definition->models[static_cast<size_t>(item.rarity)]);
    }
}

void AvatarCustomizations::ShowTemplate(EquipType kind, const std::string& templatePath) {
    engine::Transform* pivot = PivotOf(kind);
    if (!pivot) return;
    if (kind == EquipType::Weapon)
        if (auto* animator = GetComponentInChildren<engine::Animator>(true))
            animator->SetBool("DualHandWeapon", !templatePath.empty());
    const int key = TemplateKey(templatePath);
    auto& models = items[kind];
    // Indexing adds a null entry for a new key. If creation fails the entry stays null, so the
    // next request for that path tries again.
    if (!templatePath.empty() && !models[key]) models[key] = CreateModel(kind, templatePath, pivot);
    // One pass both hides the previous model and shows the wanted one. An empty path carries key 0
    // instead of a path's hash, so it hides the slot's models.
    for (auto& [modelKey, model] : models)
        if (engine::GameObject* object = model.get()) object->SetActive(modelKey == key);
    transform()->SetLocalRotation(engine::Quaternion::identity);
}

engine::GameObject* AvatarCustomizations::CreateModel(EquipType kind, const std::string& templatePath,
                                                      engine::Transform* pivot) {
    engine::GameObject* model = engine::Instantiate(engine::Templates::Find(templatePath), pivot);
    if (!model) return nullptr;
    if (kind == EquipType::Weapon) {
        if (auto* weapon = model->GetComponent<InteractiveWeapon>()) {
            // The pose comes from the weapon component, so it has to be read before that component
            // is destroyed.
            model->transform()->SetLocalPosition(weapon->rightHandPosition);
            model->transform()->SetLocalEulerAngles(weapon->relativeRotation);
            engine::Object::DestroyImmediate(weapon);
        }
        // A shown weapon is only a model: no physics of its own.
        if (auto* body = model->GetComponent<engine::Rigidbody>()) engine::Object::DestroyImmediate(body);
        for (engine::Collider* collider : model->GetComponentsInChildren<engine::Collider>(true))
            engine::Object::DestroyImmediate(collider);
    } else if (auto* part = model->GetComponent<AvatarCustomizationPart>()) {
        part->UpdateTransform();
    }
    SetLayerRecursively(model, Const::LAYER_PLAYER);
    return model;
}

}  // namespace drennvale
