/*
 * Keeps one instance across scene loads: another that wakes while it lives destroys its own game
 * object.
 */
#include "game/devtools/ScreenShotTaker.h"

#include "engine/world/GameObject.h"

namespace drennvale::Utils {

void ScreenShotTaker::Awake() {
    if (ScreenShotTaker* first = s_Instance.get(); first && first != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    s_Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

}  // namespace drennvale::Utils
