/*
 * Moves one pooled drop from its spawn burst to the player and pays out its worth. DropManager
 * shows the drop, sets its kind, state and velocity, and from then on Update runs either the fall
 * or the flight, according to the state. The fall turns into the flight once the drop has rested
 * long enough and no enemy is left. Contact with the player during the flight collects the drop
 * and deactivates it, which also removes an item's model.
 */
#include "game/stage/Drop.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/template/Templates.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CombatFx.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/data/AssetManager.h"
#include "game/data/EnumNames.h"
#include "game/stage/DropManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"

namespace drennvale {
namespace {

using engine::Vector3;

constexpr float kPlayerAimHeight = 0.8f;  // drops fly to the player's chest
constexpr float kFlightSpeedFactor = 5.0f;
constexpr float kHeartVoiceInterval = 1.5f;
constexpr int kFloorMask = 1;  // the default layer

Vector3 PlayerTarget(const CPlayer& player) { return player.transform()->position() + Vector3::up * kPlayerAimHeight; }

}  // namespace

std::string ToString(DropType type) {
    static constexpr std::pair<DropType, std::string_view> names[] = {
        {DropType::None, "None"}, {DropType::xp, "xp"},       {DropType::blueprint, "blueprint"},
        {DropType::item, "item"}, {DropType::heart, "heart"},
    };
    return EnumName(type, names);
}

void Drop::Awake() {
    if (!trail) trail = GetComponentInChildren<engine::TrailRenderer>(true);
}

// Leaves a newly shown drop idle. The spawner therefore has to set Falling after showing it, not
// before.
void Drop::OnEnable() {
    state = DropState::None;
    onFloorTimer = 0;
}

// The pool uses this object again, so the model built for one item must go, or the next item would
// be shown on top of it.
void Drop::OnDisable() {
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    if (engine::GameObject* model = item.get()) engine::Object::Destroy(model);
    item.reset();
}

void Drop::ShowTrail(bool show) {
    engine::TrailRenderer* t = trail.get();
    if (!t) return;
    // Clearing here keeps the old streak from reappearing when the trail is next enabled.
    if (!show) t->Clear();
    t->SetEnabled(show);
}

void Drop::Update() {
    switch (state) {
        case DropState::None: ShowTrail(false); break;
        case DropState::Falling:
            ShowTrail(false);
            // Below normal time scale drops stand still instead of moving slowly, and the floor
            // timer stands still with them.
            if (engine::Time::timeScale() >= 1) Fall(engine::Time::deltaTime());
            break;
        case DropState::Attraction:
            ShowTrail(true);
            if (engine::Time::timeScale() >= 1) Fly(engine::Time::deltaTime());
            break;
    }
}

// Advances the speed before the position. With gravity -38, animSpeed 2.5 and a step of 0.02 s, an
// upward speed of 10 becomes 9.24 and the drop rises 9.24 × 0.05 = 0.462.
void Drop::Fall(float dt) {
    const DropManager* manager = DropManager::Instance();
    if (!manager) return;
    velocity.y += dt * manager->gravity;
    const Vector3 next = transform()->position() + velocity * (dt * manager->animSpeed);
    bool landed = next.y <= manager->floorY;
    engine::RaycastHit hit;
    // The ray starts one unit above the next position and reaches one unit below it, so ground the
    // drop would sink into during this step is still found. At or below floorY no ray is cast.
    const bool ground = !landed && engine::Physics::Raycast(next + Vector3::up, Vector3::down, hit, 2.0f, kFloorMask);
    if (!landed) landed = ground && next.y < hit.point.y;
    float height = next.y;
    if (landed) {
        height = ground ? hit.point.y : manager->floorY;
        // Stops the sideways slide as well. Gravity pulls again in the next step, which sinks the
        // drop slightly, lands it again and so keeps the timer running.
        velocity = Vector3::zero;
        onFloorTimer += dt;
    } else {
        // Only unbroken rest counts toward the wait.
        onFloorTimer = 0;
    }
    transform()->SetPosition(Vector3(next.x, height, next.z));
    const Game* game = Game::Current();
    // While enemies live the drop stays in Falling and repeats this check each step.
    if (onFloorTimer > manager->attractionWaitTime && game && game->EnemyCount <= 0) BeginFlight();
}

void Drop::BeginFlight() {
    const CPlayer* player = CPlayer::Instance();
    // Without a player the state stays Falling, so the start is tried again in the next step.
    if (!player) return;
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    state = DropState::Attraction;
    startTime = engine::Time::time();
    const Vector3 from = transform()->position();
    // The start distance is kept for the whole flight and sets how long Fly takes to turn the drop
    // fully.
    journeyLength = Vector3::Distance(from, player->transform()->position());
    const Vector3 d = Vector3::Normalize(PlayerTarget(*player) - from);
    const Vector3 r = engine::Random::insideUnitSphere();
    // The random part scatters the launch, always with an upward push: an r.y of -0.2 gives 0.3,
    // raised to 0.4, and 0.8 gives 1.2.
    velocity = d + Vector3(r.x, std::clamp(std::abs(r.y) * 1.5f, 0.4f, 1.5f), r.z);
}

// Bends the launch velocity toward the player's current position, more strongly as time passes.
// With a start distance of 6 and attractionSpeed 3 the blend is 0.5 after one second; from two
// seconds on the velocity is exactly the direction to the player, so a moving player is still
// reached.
void Drop::Fly(float dt) {
    const DropManager* manager = DropManager::Instance();
    const CPlayer* player = CPlayer::Instance();
    if (!manager || !player) return;
    const Vector3 d = Vector3::Normalize(PlayerTarget(*player) - transform()->position());
    // A drop right at the player turns at once.
    const float t =
        journeyLength > 0 ? (engine::Time::time() - startTime) * manager->attractionSpeed / journeyLength : 1.0f;
    velocity = Vector3::Lerp(velocity, d, engine::Mathf::Clamp01(t));
    transform()->SetPosition(transform()->position() + velocity * (dt * manager->animSpeed * kFlightSpeedFactor));
}

// Contact counts only in flight. Because this is the stay event, a drop already lying against the
// player is collected once its flight begins.
void Drop::OnTriggerStay(engine::Collider* other) {
    if (state != DropState::Attraction || !other || !other->GetComponentInParent<CPlayer>()) return;
    // Collected once: a second collider of the player in the same step finds the drop taken.
    state = DropState::None;
    Collect();
    SetActive(false);
}

void Drop::Collect() {
    CombatFx::PlayFlat(Sfx::DropCollect);
    DropManager* manager = DropManager::Instance();
    Game* game = Game::Current();
    switch (dropType) {
        case DropType::xp:
            // Each drop pays an equal share of one enemy's experience: with 4 drops and 20 per
            // enemy, each adds 5. The count check also prevents a division by zero.
            if (game && manager && manager->xpDropCount > 0)
                game->SetXp(game->xp() + game->XpPerEnemy() / static_cast<float>(manager->xpDropCount));
            break;
        case DropType::blueprint: {
            const int kind = static_cast<int>(blueprintType);
            // The kind is used as an index into the counters, so it is checked against their size
            // first.
            if (kind >= 0 && kind < static_cast<int>(GameProgress::BP.size()))
                GameProgress::BP[static_cast<size_t>(kind)] += 1;
            else
                engine::Log::Error("Drop> no blueprint kind ", kind);
            break;
        }
        case DropType::item: GameProgress::collectedItems.push_back(itemId); break;
        case DropType::heart: {
            // The time is shared by all drops: hearts collected within 1.5 s of the last voice
            // line heal without another one.
            if (engine::Time::time() > lastHealthTime + kHeartVoiceInterval) {
                CombatFx::PlayFlat(Sfx::VO_Health);
                lastHealthTime = engine::Time::time();
            }
            CPlayerHealth* player = game ? game->player.get() : CPlayerHealth::Instance();
            if (player && manager) {
                player->SetHp(player->hp() + manager->GetHeartHealAmount());
                player->ShowHealVfx();
            }
            // The heart is counted even when there was no player to heal.
            GameProgress::hearts += 1;
            break;
        }
        default: engine::Log::Error("undefined dropType ", ToString(dropType)); break;
    }
}

// Needs itemId to be set beforehand. With an unknown id the drop stays without a model and keeps
// its label, but it can still be collected.
void Drop::SetupItem() {
    auto definition = AssetManager::Instance()->GetItem<GameItemData>(itemId);
    if (!definition) return;
    if (definition->models.empty()) {
        engine::Log::Error("Drop> item \"", itemId, "\" has no model");
        return;
    }
    engine::Transform* pivot = nullptr;
    switch (definition->type) {
        case EquipType::Weapon: pivot = weaponPivot.get(); break;
        case EquipType::Armor: pivot = armorPivot.get(); break;
        case EquipType::Helmet: pivot = helmetPivot.get(); break;
        case EquipType::BackPack: pivot = backpackPivot.get(); break;
        default: break;
    }
    // A kind without a pivot, or one whose pivot is not set, hangs the model on the drop itself.
    engine::GameObject* model = engine::Instantiate(definition->models.front(), pivot ? pivot : transform());
    if (!model) return;
    if (definition->type == EquipType::Weapon) {
        // Only the model: no carried-weapon behaviour, no body, no pick-up collider.
        if (auto* weapon = model->GetComponent<InteractiveWeapon>()) engine::Object::DestroyImmediate(weapon);
        if (auto* body = model->GetComponent<engine::Rigidbody>()) engine::Object::DestroyImmediate(body);
        if (auto* collider = model->GetComponent<engine::Collider>()) engine::Object::DestroyImmediate(collider);
    }
    // Drops the model's own offset, rotation and scale, so that the pivot alone decides how it
    // sits.
    model->transform()->SetLocalPosition(Vector3::zero);
    model->transform()->SetLocalRotation(engine::Quaternion::identity);
    model->transform()->SetLocalScale(Vector3::one);
    // Remembered so that OnDisable can destroy it.
    item = model;
    if (engine::Text* label = text.get()) {
        std::string name = definition->Name();
        // std::toupper is undefined for negative values other than EOF, hence the unsigned char
        // parameter. It works byte by byte, so multi-byte letters are not converted as a whole.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        label->SetText(std::move(name));
    }
}

}  // namespace drennvale
