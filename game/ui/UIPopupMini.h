#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/ui/Pivot.h"

namespace drennvale {

// What a canvas's tooltip bubble is asked to show: the text and title at a world anchor (none keeps the
// bubble where it is), placed by the two pivots, for `time` seconds of real time.
struct PopupMiniRequest {
    std::string text;
    std::optional<engine::Vector3> center;
    float time = 0;
    Pivot x = Pivot::center;
    Pivot y = Pivot::middle;
    bool fadeout = false;
    std::string titleStr;
    bool border = false;
    bool putOnTop = false;
    bool fitInScreen = false;
};

// The tooltip bubble of a popup manager's canvas: a body text, an optional title and border, and an arrow
// pointing at what it explains. It stays for the asked time, then fades out (or vanishes), and any held
// press of the primary pointer hides it at once. Everything runs on unscaled time.
class UIPopupMini : public engine::Kestrane {
public:
    static constexpr int kArrows = 8;
    // Graphics before the corner element that the screen-edge correction reads.
    static constexpr size_t kCornerGraphic = 9;
    static constexpr float kScreenMargin = 20;

    engine::Ref<engine::Text> textContent;
    // Copy of the body text whose rectangle sizes and places the bubble.
    engine::Ref<engine::Text> textFitter;
    engine::Ref<engine::Text> textTitle;
    // Copy of the title sizing the header; its object shows only with a title.
    engine::Ref<engine::Text> titleFitter;
    std::array<engine::Ref<engine::GameObject>, kArrows> arrows;
    engine::Ref<engine::Image> border;
    engine::Ref<engine::Image> bgHeader;
    engine::Ref<engine::Image> bgContent;
    engine::Color borderColor = engine::Color::black;
    engine::Color bgHeaderColor = engine::Color::cyan;
    engine::Color bgContentColor = engine::Color::white;
    engine::Color textTitleColor = engine::Color::black;
    engine::Color textContentColor = engine::Color::black;
    // The arrow's colour without border and title.
    engine::Color defaultColor = engine::Color::white;
    bool fadeOut = false;
    bool repositionInScreen = false;
    std::vector<engine::Ref<engine::Graphic>> graphics;
    std::vector<engine::Color> colors;
    float fadeTime = 0;
    // Vertical gap between the anchor point and the bubble, in world units.
    float offset = 20;
    bool canFade = true;
    float maxTime = 0;
    // Seconds shown so far. Each bubble keeps its own, so a show on one canvas leaves the other's running.
    float timer = 0;

    void Awake() override;
    void Update() override;

    // Called by UIPopupManager::ShowPopupMini.
    void Show(const PopupMiniRequest& request);

    // The arrow, the text alignment and the fitter's pivot x a pair of pivots gives; none where the pair
    // names no arrow or keeps the current value.
    struct Placement {
        int arrow = -1;
        std::optional<engine::TextAnchor> alignment;
        std::optional<float> pivotX;
    };
    static Placement HorizontalPlacement(Pivot x, Pivot y);
    // Pivot y of the fitter (none keeps it) and the vertical offset of the bubble from its anchor.
    struct Vertical {
        std::optional<float> pivotY;
        float offset = 0;
    };
    Vertical VerticalPlacement(Pivot y) const;

private:
    void Hide();
    void RestoreColors();
    void ApplyPivots(Pivot x, Pivot y, bool colorArrow);
    void RepositionInScreen();

    engine::Ref<engine::RectTransform> _rtBottomRightCorner;
    float m_VerticalOffset = 0;
};

}  // namespace drennvale
