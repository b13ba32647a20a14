#include "game/devtools/FPSCounter.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/stage/StageManager.h"

namespace drennvale {

void FPSCounter::Awake() {
    txt = GetComponent<engine::Text>();
    gameObject()->SetActive(false);
}

// The routine stops with the object; each time it is shown again it starts afresh.
void FPSCounter::OnEnable() { StartRoutine(Refresh()); }

void FPSCounter::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    // The refresh waits on the game's time, which stands still in a pause: the pause shows at once.
    if (engine::Time::timeScale() != 1.0f) ShowPause();
}

engine::Routine FPSCounter::Refresh() {
    for (;;) {
        if (engine::Time::timeScale() != 1.0f) {
            ShowPause();
        } else {
            co_await engine::Seconds(0.1f);
            ShowRate();
        }
        co_await engine::Seconds(0.5f);
    }
}

void FPSCounter::ShowPause() {
    engine::Text* label = txt.get();
    if (label && label->text() != "Pause") label->SetText("Pause");
}

void FPSCounter::ShowRate() {
    // No frame measured yet: 0 rather than a division by zero.
    count = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    const StageManager* stages = StageManager::Instance();
    char line[96];
    std::snprintf(line, sizeof line, "FPS :%d\nstage%02d\nVERSION: ", engine::Mathf::RoundToInt(count),
                  stages ? stages->currentStage : 0);
    if (engine::Text* label = txt.get()) label->SetText(line + engine::Application::version());
}

}  // namespace drennvale
