#pragma once
#include <vector>

#include "engine/routine/Task.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class GameObject;
}

namespace drennvale {

// The developers' cheats panel. Its listed objects are hidden when it wakes, so nothing of it shows
// until the scene opens it.
class UICheats : public engine::Kestrane {
public:
    std::vector<engine::Ref<engine::GameObject>> toDisable;

    void Awake() override;

    // Resets the player's profile on the server behind the wait overlay; on success the local
    // preferences are deleted and the game starts over.
    void RemoveProfile();
    void AddCurrency();
    void LevelUp();

private:
    static engine::Task<void> RemoveProfileAsync();
};

}  // namespace drennvale
