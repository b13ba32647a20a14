#pragma once
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"

namespace drennvale {

// The start-up screen: a progress bar of a quarter per data set counted, and the switch to the menu scene
// once the title data, the profile and the catalog are loaded and no platform-account switch is pending.
class SplashLoader : public engine::Kestrane {
public:
    // ---- Scene settings ----
    int nextScene = 1;                    // build index of the scene loaded when start-up is complete
    engine::Ref<engine::Image> progress;  // the bar; may be absent

    // ---- State: the flags counted so far, never cleared ----
    bool connected = false;
    bool title = false;
    bool profile = false;
    bool catalog = false;
    float progressValue = 0;

    // Whether the menu scene has been asked for.
    bool sceneRequested() const { return m_SceneRequested; }

    void Update() override;

private:
    bool m_SceneRequested = false;
};

}  // namespace drennvale
