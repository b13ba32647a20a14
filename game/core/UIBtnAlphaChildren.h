#pragma once
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

namespace drennvale {

// Dims every graphic of a button (its children included) to half alpha while it is not interactable.
class UIBtnAlphaChildren : public engine::Kestrane {
public:
    static constexpr float kDisabledAlpha = 0.5f;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Button> m_Button;
    std::vector<engine::Ref<engine::Graphic>> m_Graphics;
};

}  // namespace drennvale
