/*
 * Assembles a run's pick-ups, barrels, targets and level interface in code and registers each
 * builder under its template path. Items have templates of their own, and the pool builders
 * instantiate those as children, so an item's path must be registered before its pool is built.
 * The two public Build functions register first and then instantiate into the current scene.
 * Interface builders wire component fields and click listeners while the tree is being made, so an
 * instance needs no further set-up here.
 */
#include "content/templates/StageRunTemplates.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Const.h"
#include "game/stage/BarrelsPool.h"
#include "game/stage/Drop.h"
#include "game/stage/DropManager.h"
#include "game/stage/DropsPool.h"
#include "game/stage/ExplosiveBarrelScript.h"
#include "game/stage/TargetScript.h"
#include "game/stage/hud/UIAcquiredAbilities.h"
#include "game/stage/hud/UIAcquiredAbility.h"
#include "game/stage/hud/UIButtonAbility.h"
#include "game/stage/hud/UIHUDAbilityFeedback.h"
#include "game/stage/hud/UIPopupLevelUp.h"
#include "game/stage/hud/UIXPAndLevelBar.h"

namespace content {
namespace {

using drennvale::Const;
using engine::GameObject;
using engine::Vector3;

// Shared by the four drop kinds; it is the radius of the trigger ball, so it sets how near the
// player must come.
constexpr float kDropRadius = 0.35f;

// A pick-up: a trigger ball (no body: the player's capsules pair with it), its trail, and what each kind
// shows. Drops sit on the layer that casts ignore, so the floor ray never finds another drop.
GameObject* BuildDrop(std::string_view name, drennvale::DropType type) {
    // The four kinds share the ball, the Drop component and the trail. Experience and heart drops
    // stop there, while blueprints and items get extra children below.
    GameObject* root = GameObject::Create(std::string(name));
    root->SetLayer(Const::LAYER_IGNORE_RAY);
    auto* ball = root->AddComponent<engine::SphereCollider>();
    ball->SetRadius(kDropRadius);
    ball->SetIsTrigger(true);
    auto* drop = root->AddComponent<drennvale::Drop>();
    drop->dropType = type;
    auto* trail = GameObject::Create("Trail", root->transform())->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.3f);
    drop->trail = trail;
    if (type == drennvale::DropType::blueprint) {
        // The icon on both faces of the card.
        for (const char* face : {"IconFront", "IconBack"})
            drop->spriteRenderer.emplace_back(
                GameObject::Create(face, root->transform())->AddComponent<engine::SpriteRenderer>());
    }
    // An item drop can show different gear, so it has a separate holder for a weapon, armor, a
    // helmet and a backpack, plus a name label raised 0.6 above the drop.
    if (type == drennvale::DropType::item) {
        drop->weaponPivot = GameObject::Create("WeaponPivot", root->transform())->transform();
        drop->armorPivot = GameObject::Create("ArmorPivot", root->transform())->transform();
        drop->helmetPivot = GameObject::Create("HelmetPivot", root->transform())->transform();
        drop->backpackPivot = GameObject::Create("BackpackPivot", root->transform())->transform();
        GameObject* label = GameObject::Create("Name", root->transform());
        label->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
        drop->text = label->AddComponent<engine::Text>();
    }
    return root;
}

// Makes a child object holding `size` copies of the drop and stores its pool component in `slot`.
// The slot is a reference to one of the manager's fields, so the caller has nothing to assign.
void AddPool(GameObject* manager, const char* name, std::string_view drop, int size,
             engine::Ref<drennvale::DropsPool>& slot) {
    GameObject* pool = GameObject::Create(name, manager->transform());
    for (int i = 0; i < size; ++i) engine::Instantiate(drop, pool->transform());
    // Added after the loop, so the drops are already children of the object when the pool
    // component arrives. Keep this order if the pool is to find them as it starts.
    slot = pool->AddComponent<drennvale::DropsPool>();
}

// Builds the manager with its pools filled: 48 experience, 6 blueprint, 4 item and 12 heart drops,
// 70 objects in total. The drop templates must be registered by the time this runs.
GameObject* BuildDropManager() {
    GameObject* root = GameObject::Create(std::string(kDropManagerTemplate));
    auto* manager = root->AddComponent<drennvale::DropManager>();
    AddPool(root, "PoolXP", kDropXpTemplate, kXpDropPoolSize, manager->poolXP);
    AddPool(root, "PoolBlueprints", kDropBlueprintTemplate, kBlueprintDropPoolSize, manager->poolBlueprints);
    AddPool(root, "PoolItems", kDropItemTemplate, kItemDropPoolSize, manager->poolItems);
    AddPool(root, "PoolHearts", kDropHeartTemplate, kHeartDropPoolSize, manager->poolHearts);
    return root;
}

// A barrel stands on its base; shots and blasts find its solid collider.
GameObject* BuildBarrel() {
    GameObject* root = GameObject::Create(std::string(kBarrelTemplate));
    root->SetTag(std::string(Const::TAG_EXPLOSIVE_BARREL));
    root->AddComponent<drennvale::PoolItem>();
    auto* body = root->AddComponent<engine::CapsuleCollider>();
    // With height 1 and centre at 0.5, the capsule reaches from y = 0 to y = 1, which puts the
    // object's origin on the floor. Changing the height means moving the centre to half of it.
    body->SetCenter(Vector3(0, 0.5f, 0));
    body->SetRadius(0.35f);
    body->SetHeight(1.0f);
    root->AddComponent<drennvale::ExplosiveBarrelScript>();
    return root;
}

// A thin upright board with two clips, one for falling and one for rising. The script gets the
// clip player and the limits of the time spent down, 2 to 4 seconds.
GameObject* BuildTarget() {
    GameObject* root = GameObject::Create(std::string(kTargetTemplate));
    root->SetTag(std::string(Const::TAG_DUMMY_TARGET));
    root->AddComponent<drennvale::PoolItem>();
    root->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f, 1.6f, 0.1f));
    auto* clips = root->AddComponent<engine::Animation>();
    clips->AddClip(drennvale::TargetScript::kClipDown, kTargetClipLength);
    clips->AddClip(drennvale::TargetScript::kClipUp, kTargetClipLength);
    // Without this the board could start moving on its own; the clips are left for the script to
    // start.
    clips->SetPlayAutomatically(false);
    auto* target = root->AddComponent<drennvale::TargetScript>();
    target->animation = clips;
    target->minTime = kTargetMinDownTime;
    target->maxTime = kTargetMaxDownTime;
    return root;
}

// Builds a pool of eight copies of `item` under one root. Pool is the component type that manages
// them, so barrels and targets share this code. As in AddPool, the component goes on once the
// children exist.
template <class Pool>
GameObject* BuildPropPool(std::string_view name, std::string_view item) {
    GameObject* root = GameObject::Create(std::string(name));
    for (int i = 0; i < kStagePropPoolSize; ++i) engine::Instantiate(item, root->transform());
    root->AddComponent<Pool>();
    return root;
}

// Adds a text with the component's default settings; callers keep the pointer to fill a field.
engine::Text* AddText(const char* name, engine::Transform* parent) {
    return engine::RectTransform::Create(name, parent)->gameObject()->AddComponent<engine::Text>();
}

// The bar shows progress through a horizontally filled image, with one text for the caption and
// another for the number.
GameObject* BuildXPAndLevelBar() {
    // The object is named after the template path without its folder: substr(3) drops "UI/", so
    // "UI/XPAndLevelBar" gives "XPAndLevelBar". The other interface builders do the same, so their
    // paths must keep a three-character prefix.
    engine::RectTransform* root = engine::RectTransform::Create(std::string(kXPAndLevelBarTemplate.substr(3)));
    auto* fill = engine::RectTransform::Create("Fill", root)->gameObject()->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* bar = root->gameObject()->AddComponent<drennvale::UIXPAndLevelBar>();
    bar->fill = fill;
    bar->levelText = AddText("LevelText", root);
    bar->levelNumText = AddText("LevelNum", root);
    return root->gameObject();
}

// Builds the choice popup with three buttons. Each button knows its popup and its own index, so a
// click can be handled by the button's component.
GameObject* BuildLevelUpPopup() {
    engine::RectTransform* root = engine::RectTransform::Create(std::string(kLevelUpPopupTemplate.substr(3)));
    auto* popup = root->gameObject()->AddComponent<drennvale::UIPopupLevelUp>();
    popup->popupType = drennvale::PopupType::Levelup;
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* slot = engine::RectTransform::Create("Ability" + std::to_string(i + 1), root);
        slot->gameObject()->AddComponent<engine::Image>();
        auto* button = slot->gameObject()->AddComponent<engine::Button>();
        auto* choice = slot->gameObject()->AddComponent<drennvale::UIButtonAbility>();
        // Ids count from 0 while object names count from 1: the button named "Ability1" has id 0
        // and "Ability3" has id 2.
        choice->btnId = i;
        choice->btn = button;
        choice->levelupPopup = popup;
        choice->icon = engine::RectTransform::Create("Icon", slot)->gameObject()->AddComponent<engine::Image>();
        choice->text = AddText("Title", slot);
        // Captured in place of the raw pointer, so that the listener can tell whether the
        // component still exists when the click comes.
        engine::Ref<drennvale::UIButtonAbility> bound(choice);
        button->onClick.AddListener([bound] {
            if (drennvale::UIButtonAbility* live = bound.get()) live->OnClickAbility();
        });
    }
    // Switched off after the whole tree is wired, so instances start closed.
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

// The banner has two texts, the ability's name and its description. Its root is left active,
// unlike the popup's.
GameObject* BuildAbilityFeedback() {
    engine::RectTransform* root = engine::RectTransform::Create(std::string(kAbilityFeedbackTemplate.substr(3)));
    auto* banner = root->gameObject()->AddComponent<drennvale::UIHUDAbilityFeedback>();
    banner->abilityName = AddText("Name", root);
    banner->abilityDesc = AddText("Description", root);
    return root->gameObject();
}

// Lays out twelve slots for acquired abilities, each with an icon and a click handler. The slots
// are made up front, so the panel has a fixed capacity set by kAcquiredPanelItems.
GameObject* BuildAcquiredAbilities() {
    engine::RectTransform* root = engine::RectTransform::Create(std::string(kAcquiredAbilitiesTemplate.substr(3)));
    for (int i = 0; i < kAcquiredPanelItems; ++i) {
        engine::RectTransform* slot = engine::RectTransform::Create("Acquired" + std::to_string(i + 1), root);
        auto* item = slot->gameObject()->AddComponent<drennvale::UIAcquiredAbility>();
        item->img = engine::RectTransform::Create("Icon", slot)->gameObject()->AddComponent<engine::Image>();
        auto* button = slot->gameObject()->AddComponent<engine::Button>();
        engine::Ref<drennvale::UIAcquiredAbility> bound(item);
        button->onClick.AddListener([bound] {
            if (drennvale::UIAcquiredAbility* live = bound.get()) live->OnClickAbility();
        });
        // Slots start hidden, so an empty panel shows no blank icons.
        slot->gameObject()->SetActive(false);
    }
    // Added to the root after the slots, so they are in place below it when the component is
    // created.
    root->gameObject()->AddComponent<drennvale::UIAcquiredAbilities>();
    return root->gameObject();
}

}  // namespace

// The drop manager's path stands for the whole set: if it exists, nothing is registered again. A
// template added to this function is therefore covered by the same check and needs none of its
// own.
void RegisterStageRunTemplates() {
    if (engine::Templates::Exists(kDropManagerTemplate)) return;
    // Wrapped in a lambda because a registered builder takes no arguments, while BuildDrop needs a
    // name and a kind.
    engine::Templates::Register(std::string(kDropXpTemplate),
                                [] { return BuildDrop("DropXP", drennvale::DropType::xp); });
    engine::Templates::Register(std::string(kDropBlueprintTemplate),
                                [] { return BuildDrop("DropBlueprint", drennvale::DropType::blueprint); });
    engine::Templates::Register(std::string(kDropItemTemplate),
                                [] { return BuildDrop("DropItem", drennvale::DropType::item); });
    engine::Templates::Register(std::string(kDropHeartTemplate),
                                [] { return BuildDrop("DropHeart", drennvale::DropType::heart); });
    engine::Templates::Register(std::string(kDropManagerTemplate), BuildDropManager);
    engine::Templates::Register(std::string(kBarrelTemplate), BuildBarrel);
    engine::Templates::Register(std::string(kTargetTemplate), BuildTarget);
    // The lambda picks the pool type and item path. Swapping the item path would fill the pool
    // with the wrong props without a compile error, since both are string views.
    engine::Templates::Register(std::string(kBarrelsPoolTemplate), [] {
        return BuildPropPool<drennvale::BarrelsPool>(kBarrelsPoolTemplate, kBarrelTemplate);
    });
    engine::Templates::Register(std::string(kTargetsPoolTemplate), [] {
        return BuildPropPool<drennvale::TargetsPool>(kTargetsPoolTemplate, kTargetTemplate);
    });
    engine::Templates::Register(std::string(kXPAndLevelBarTemplate), BuildXPAndLevelBar);
    engine::Templates::Register(std::string(kLevelUpPopupTemplate), BuildLevelUpPopup);
    engine::Templates::Register(std::string(kAbilityFeedbackTemplate), BuildAbilityFeedback);
    engine::Templates::Register(std::string(kAcquiredAbilitiesTemplate), BuildAcquiredAbilities);
}

// Can be called for each stage scene: registration returns early after the first time, and the
// three objects are created anew on each call.
void BuildStageRunObjects() {
    RegisterStageRunTemplates();
    engine::Instantiate(kDropManagerTemplate);
    engine::Instantiate(kBarrelsPoolTemplate);
    engine::Instantiate(kTargetsPoolTemplate);
}

// Adds the interface in two places: the bar, banner and panel go under `canvas`, the ability
// choice under `popups`. The panel's template root is active, so the instance is hidden here,
// while the popup's template is already inactive.
void BuildRunLevelInterface(engine::Transform* canvas, engine::Transform* popups) {
    RegisterStageRunTemplates();
    engine::Instantiate(kXPAndLevelBarTemplate, canvas);
    engine::Instantiate(kAbilityFeedbackTemplate, canvas);
    // Hidden until the interface shows it.
    if (GameObject* panel = engine::Instantiate(kAcquiredAbilitiesTemplate, canvas)) panel->SetActive(false);
    engine::Instantiate(kLevelUpPopupTemplate, popups);
}

}  // namespace content
