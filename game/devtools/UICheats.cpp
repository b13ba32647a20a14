/*
 * Hides the listed objects when the panel wakes and starts the profile operations as tasks that
 * the button handlers don't wait for.
 */
#include "game/devtools/UICheats.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/ui/UINetworkWait.h"

namespace drennvale {

void UICheats::Awake() {
    for (const engine::Ref<engine::GameObject>& object : toDisable)
        if (engine::GameObject* o = object.get()) o->SetActive(false);
}

void UICheats::RemoveProfile() { RemoveProfileAsync().Forget(); }

// Static: the restart after a reset may remove the panel while the call is still being answered.
engine::Task<void> UICheats::RemoveProfileAsync() {
    MyProfile* profile = MyProfile::Instance();
    // With no service the task ends before the overlay is raised, so there is nothing to lower
    // again.
    if (!profile) {
        engine::Log::Error("UICheats> no profile service to reset the profile with");
        co_return;
    }
    UINetworkWait::Instance()->Toggle(true);
    // Catching here keeps a failed reset from ending the coroutine early, so the overlay raised
    // above is lowered after success and failure alike.
    try {
        co_await profile->RemoveProfile();
    } catch (...) {
        engine::Log::Error("UICheats> the profile reset failed: ", engine::DescribeException(std::current_exception()));
    }
    UINetworkWait::Instance()->Toggle(false);
}

void UICheats::AddCurrency() { MyProfile::AddCurrency().Forget(); }

void UICheats::LevelUp() {}

}  // namespace drennvale
