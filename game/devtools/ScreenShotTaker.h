#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale::Utils {

// A placeholder kept for the whole run where screenshot capture will hook in; one per process.
class ScreenShotTaker : public engine::Kestrane {
public:
    static ScreenShotTaker* Instance() { return s_Instance.get(); }

    void Awake() override;

private:
    static inline engine::Ref<ScreenShotTaker> s_Instance;
};

}  // namespace drennvale::Utils
