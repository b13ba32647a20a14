/*
 * Fills, places and times one tooltip bubble that is reused for each request. Awake records the
 * graphics and their resting colours; Show writes the texts, restores those colours, chooses arrow
 * and pivots, then moves and activates the bubble. From then on Update counts the time, corrects
 * the position at the screen edges if asked, and watches for a press. When the time is up the
 * bubble either vanishes or goes through a fade that ends with its object inactive.
 */
#include "game/ui/UIPopupMini.h"

#include <algorithm>
#include <cstddef>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"

namespace drennvale {

void UIPopupMini::Awake() {
    graphics.clear();
    for (engine::Graphic* graphic : GetComponentsInChildren<engine::Graphic>(true)) graphics.emplace_back(graphic);
    // The corner is found by its place in the collected list, so adding, removing or reordering
    // graphics can change which element is measured. With fewer than ten graphics it stays unset.
    if (graphics.size() > kCornerGraphic) _rtBottomRightCorner = graphics[kCornerGraphic]->rectTransform();
    if (engine::Image* image = bgHeader.get()) image->SetColor(bgHeaderColor);
    if (engine::Image* image = bgContent.get()) image->SetColor(bgContentColor);
    if (engine::Image* image = border.get()) image->SetColor(borderColor);
    if (engine::Text* label = textTitle.get()) label->SetColor(textTitleColor);
    if (engine::Text* label = textContent.get()) label->SetColor(textContentColor);
    colors.clear();
    // Recorded after the colours above are applied, since fading and restoring start from these
    // values. A missing graphic still gets an entry, which keeps colors[i] paired with
    // graphics[i].
    for (const engine::Ref<engine::Graphic>& graphic : graphics)
        colors.push_back(graphic ? graphic->color() : engine::Color::clear);
}

void UIPopupMini::Show(const PopupMiniRequest& request) {
    if (engine::Text* label = textContent.get()) label->SetText(request.text);
    if (engine::Text* label = textFitter.get()) label->SetText(request.text);
    maxTime = request.time;
    // Ends a fade still running from the previous request; otherwise Update would go on fading the
    // new text.
    fadeOut = false;
    if (engine::Image* image = border.get()) image->SetEnabled(request.border);

    if (engine::Text* fitter = titleFitter.get()) {
        if (request.titleStr.empty()) {
            fitter->gameObject()->SetActive(false);
        } else {
            if (engine::Text* label = textTitle.get()) label->SetText(request.titleStr);
            fitter->SetText(request.titleStr);
            fitter->gameObject()->SetActive(true);
        }
    }

    // Brings back the colours a fade may have changed. It must precede ApplyPivots, whose arrow
    // colour it could otherwise overwrite.
    RestoreColors();
    ApplyPivots(request.x, request.y, request.border || !request.titleStr.empty());

    if (request.center) {
        // Uses the offset that ApplyPivots has just stored, so the pivots must be applied before
        // the bubble is moved.
        transform()->SetPosition(*request.center + engine::Vector3(0, m_VerticalOffset, 0));
    } else if (engine::RectTransform* fitter = engine::RectTransform::Of(textFitter.get())) {
        fitter->SetAnchoredPosition({0, 0});
    }

    canFade = request.fadeout;
    fadeTime = 0;
    repositionInScreen = request.fitInScreen;
    timer = 0;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (request.putOnTop)
        transform()->SetAsLastSibling();
    else
        transform()->SetAsFirstSibling();
}

void UIPopupMini::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (fadeOut) {
        // Counts at double speed, so the fade lasts half a second: after 0.25 s t is 0.5. The
        // clamp covers the last frame, where the sum passes 1.
        fadeTime += dt * 2;
        const float t = engine::Mathf::Clamp01(fadeTime);
        const size_t n = std::min(graphics.size(), colors.size());
        for (size_t i = 0; i < n; ++i)
            if (engine::Graphic* graphic = graphics[i].get())
                graphic->SetColor(engine::Color::Lerp(colors[i], engine::Color::clear, t));
        if (fadeTime > 1) gameObject()->SetActive(false);
        // While fading, the bubble is neither fitted to the screen nor hidden by a press.
        return;
    }
    timer += dt;
    if (timer > maxTime) {
        Hide();
        // With fading allowed, Hide only sets the flag and the object stays active, so this frame
        // runs on and the fade begins with the next Update.
        if (!gameObject()->activeSelf()) return;
    }
    if (repositionInScreen) RepositionInScreen();
    if (engine::Input::GetButton("Fire1")) gameObject()->SetActive(false);
}

void UIPopupMini::Hide() {
    if (canFade)
        fadeOut = true;
    else
        gameObject()->SetActive(false);
}

void UIPopupMini::RestoreColors() {
    const size_t n = std::min(graphics.size(), colors.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::Graphic* graphic = graphics[i].get()) graphic->SetColor(colors[i]);
}

// Looks the pair up in the table first: right with up gives arrow 1, upper right alignment and
// pivot x 1. A pair without a row, such as center with middle, gets no arrow but is still aligned
// by its x. An x that is not a horizontal value gives an empty result, which leaves alignment and
// pivot x as they are.
UIPopupMini::Placement UIPopupMini::HorizontalPlacement(Pivot x, Pivot y) {
    using engine::TextAnchor;
    struct Row {
        Pivot x;
        Pivot y;
        // Index into `arrows`, so the order of that array must agree with this table.
        int arrow;
        TextAnchor alignment;
        float pivotX;
    };
    static constexpr Row kRows[] = {
        {Pivot::left, Pivot::up, 0, TextAnchor::UpperLeft, 0},
        {Pivot::right, Pivot::up, 1, TextAnchor::UpperRight, 1},
        {Pivot::left, Pivot::bottom, 2, TextAnchor::UpperLeft, 0},
        {Pivot::right, Pivot::bottom, 3, TextAnchor::UpperRight, 1},
        {Pivot::center, Pivot::bottom, 4, TextAnchor::UpperCenter, 0.5f},
        {Pivot::center, Pivot::up, 5, TextAnchor::UpperCenter, 0.5f},
        {Pivot::left, Pivot::middle, 6, TextAnchor::UpperLeft, 0},
        {Pivot::right, Pivot::middle, 7, TextAnchor::UpperRight, 1},
    };
    for (const Row& row : kRows)
        if (row.x == x && row.y == y) return {row.arrow, row.alignment, row.pivotX};
    switch (x) {
        case Pivot::right: return {-1, TextAnchor::UpperRight, 1.0f};
        case Pivot::center: return {-1, TextAnchor::UpperCenter, 0.5f};
        case Pivot::left: return {-1, TextAnchor::UpperLeft, 0.0f};
        default: return {};
    }
}

// Up hangs the bubble by its top edge below the anchor, and bottom stands it above. With an offset
// of 20 and an anchor at y = 300, up gives 280 and bottom gives 320.
UIPopupMini::Vertical UIPopupMini::VerticalPlacement(Pivot y) const {
    switch (y) {
        case Pivot::up: return {1.0f, -offset};
        case Pivot::middle: return {0.5f, 0};
        case Pivot::bottom: return {0.0f, offset};
        default: return {};
    }
}

void UIPopupMini::ApplyPivots(Pivot x, Pivot y, bool colorArrow) {
    const Placement placement = HorizontalPlacement(x, y);
    for (int i = 0; i < kArrows; ++i) {
        engine::GameObject* arrow = arrows[static_cast<size_t>(i)].get();
        if (!arrow) continue;
        // An arrow value of -1 matches no index, so all arrows are switched off.
        const bool chosen = i == placement.arrow;
        arrow->SetActive(chosen);
        if (!chosen) continue;
        if (auto* graphic = arrow->GetComponent<engine::Graphic>())
            graphic->SetColor(colorArrow ? borderColor : defaultColor);
    }
    if (placement.alignment) {
        if (engine::Text* label = textContent.get()) label->SetAlignment(*placement.alignment);
        if (engine::Text* label = textFitter.get()) label->SetAlignment(*placement.alignment);
    }
    const Vertical vertical = VerticalPlacement(y);
    m_VerticalOffset = vertical.offset;
    if (engine::RectTransform* fitter = engine::RectTransform::Of(textFitter.get())) {
        // Starts from the current pivot, so an axis without a new value keeps its old one.
        engine::Vector2 pivot = fitter->pivot();
        if (placement.pivotX) pivot.x = *placement.pivotX;
        if (vertical.pivotY) pivot.y = *vertical.pivotY;
        fitter->SetPivot(pivot);
    }
}

void UIPopupMini::RepositionInScreen() {
    engine::RectTransform* corner = _rtBottomRightCorner.get();
    if (!corner) {
        // A bubble authored without its corner element cannot be measured: keep it where it is.
        engine::Log::Error(gameObject()->name(), ": no corner element among the bubble's graphics; not fitted");
        repositionInScreen = false;
        return;
    }
    // These world positions are compared with pixels, which fits only a canvas whose world units
    // are screen pixels.
    const std::array<engine::Vector3, 4> corners = corner->worldCorners();
    const int screenWidth = engine::Screen::width();
    float shift = 0;
    // On a screen 1080 wide, a right edge at 1070 gives 1090 with the margin, so the bubble moves
    // 10 to the left. The right side is tested first and wins when the bubble is too wide for
    // both.
    const int right = static_cast<int>(corners[3].x + kScreenMargin);
    if (screenWidth < right) {
        shift = static_cast<float>(right - screenWidth);
    } else {
        const int left = static_cast<int>(corners[0].x - kScreenMargin);
        // The bubble fits, but the request stays set, so the check is repeated next frame until a
        // shift is made.
        if (left >= 0) return;
        // Negative, so subtracting it moves the bubble right: a left edge at 5 gives -15 and a
        // move of 15.
        shift = static_cast<float>(left);
    }
    engine::Vector3 position = transform()->position();
    position.x -= shift;
    transform()->SetPosition(position);
    repositionInScreen = false;
}

}  // namespace drennvale
