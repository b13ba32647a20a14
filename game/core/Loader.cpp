/*
 * Runs one routine that starts the scene load with activation held, then polls it once a frame
 * until the scene is in.
 */
#include "game/core/Loader.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void Loader::Start() { StartRoutine(LoadSceneAsync(kGameScene)); }

// The name is taken by value so that the routine owns it across its suspensions.
engine::Routine Loader::LoadSceneAsync(std::string sceneName) {
    engine::AsyncOperation* operation =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!operation) {
        engine::Log::Error("Loader: scene \"", sceneName, "\" is not in the build; the stage cannot load");
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    for (;;) {
        if (operation->isDone()) {
            gameObject()->SetActive(false);
            co_return;
        }
        // A progress of 0.45 gives a fill of 0.5, so the bar is full when activation is released
        // at 0.9.
        if (engine::Image* fill = loaderFill.get()) fill->SetFillAmount(operation->progress() / kHeldProgress);
        if (operation->progress() >= kHeldProgress) operation->SetAllowSceneActivation(true);
        co_await engine::NextFrame();
    }
}

}  // namespace drennvale
