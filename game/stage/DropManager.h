#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// The stage's drops of defeated enemies. Until the drop pools exist it keeps each requested burst, so the
// run (and its tests) can see what a death dropped.
class DropManager : public SceneInstance<DropManager> {
public:
    enum class DropKind { Xp, Blueprint, Item, Heart };
    struct Request {
        DropKind kind;
        engine::Vector3 position;
        float delay;
        int count;
    };

    int xpDropCount = 4;  // experience drops per enemy

    std::vector<Request> requests;

    // A burst of xpDropCount experience drops; `xp` is not used (each drop's worth is taken at pick-up).
    void OnStartSpawnXP(float xp, const engine::Vector3& position, float delay);
    // None for a loaded profile that owns no item (no blueprints before the first item).
    void OnSpawnBlueprint(const engine::Vector3& position, float delay);
    void OnSpawnWeapon(const engine::Vector3& position, float delay);
    void OnSpawnHeart(const engine::Vector3& position, float delay, bool isBoss);

    int Count(DropKind kind) const;
    // Takes every drop of the stage away (a run started or left).
    void HideAllDrops() { requests.clear(); }
};

}  // namespace drennvale
