#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "game/core/pools/PoolItem.h"
#include "game/data/Enums.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Text;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace drennvale {

enum class DropType : int { None = -1, xp = 0, blueprint = 1, item = 2, heart = 3 };
enum class DropState : int { None = 0, Falling = 1, Attraction = 2 };

std::string ToString(DropType type);

// One pick-up of a defeated enemy: it flies up and out, falls to the floor and lies there until the stage
// is clear, then flies to the player and is collected on touch.
class Drop : public PoolItem {
public:
    DropType dropType = DropType::None;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderer;  // the blueprint's kind
    engine::Ref<engine::Transform> helmetPivot;
    engine::Ref<engine::Transform> weaponPivot;
    engine::Ref<engine::Transform> backpackPivot;
    engine::Ref<engine::Transform> armorPivot;
    engine::Ref<engine::Text> text;  // the item's name
    engine::Ref<engine::TrailRenderer> trail;
    float onFloorTimer = 0;
    DropState state = DropState::None;
    engine::Vector3 velocity;
    std::string itemId;
    BlueprintType blueprintType = BlueprintType::weapon;
    float startTime = 0;
    float journeyLength = 0;
    engine::Ref<engine::GameObject> item;  // the item drop's model
    // Game time of the last heart voice line.
    static inline float lastHealthTime = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerStay(engine::Collider* other) override;

    // Builds an item drop's look from its definition: the model under the pivot of its kind, the name.
    void SetupItem();

private:
    void Fall(float dt);
    void BeginFlight();
    void Fly(float dt);
    void Collect();
    void ShowTrail(bool show);
};

}  // namespace drennvale
