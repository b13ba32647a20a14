/*
 * Assembles menu interface pieces from rectangles, images, labels and layout components, so that
 * the scene builders share one set of defaults. Rect is the base that Full, FillBar, GearGrid and
 * BuildPopupFrame build on, and Picture and Label add one graphic to an object that already
 * exists. Labels and pictures ignore raycasts unless asked, which leaves taps to the control
 * behind them.
 */
#include "content/scenes/MenuWidgets.h"

#include <utility>

#include "content/templates/EquipTemplates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIPopup.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// `sizeDelta` is added to the span between the anchors: anchors 0 to 1 with a delta of 0 fill the
// parent's width, while equal anchors make the delta the full size.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                    Vector2 position) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Full(const std::string& name, Transform* parent) { return Rect(name, parent, {0, 0}, {1, 1}); }

engine::Text* Label(RectTransform* rect, const std::string& text, int size) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Picture(GameObject* object, std::string sprite, bool raycast) {
    auto* image = object->AddComponent<engine::Image>();
    // An empty name leaves the sprite unset, which gives a plain rectangle to be tinted through
    // its colour.
    if (!sprite.empty()) image->SetSprite({std::move(sprite)});
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Image* FillBar(const std::string& name, Transform* parent) {
    // The offset of 7 is half the height of 14, so the bar's lower edge rests on the parent's.
    engine::Image* fill = Picture(Rect(name, parent, {0, 0}, {1, 0}, {0, 14}, {0, 7})->gameObject());
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    return fill;
}

RectTransform* GearGrid(RectTransform* view) {
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    RectTransform* viewport = Full("Viewport", view);
    // Fully transparent, yet a raycast target, so a drag that starts in a gap between buttons
    // still reaches the scroll view.
    Picture(viewport->gameObject(), {}, true)->SetColor({1, 1, 1, 0});
    RectTransform* content = Rect("Content", viewport, {0, 1}, {1, 1}, {0, 0});
    // With the pivot on the top edge, added rows extend the content downwards and the first row
    // stays in place. Seven items make two rows: two button heights plus one gap of 10.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({kGearButtonSize, kGearButtonSize});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(5);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    return content;
}

// The title is read from `component->popupType` here, so the type must be set before this call.
void BuildPopupFrame(GameObject* popup, drennvale::UIPopup* component) {
    Picture(popup, {}, true)->SetColor({0, 0, 0, 0.6f});
    RectTransform* panel = Rect("panel", popup->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1100});
    Picture(panel->gameObject(), {}, true);
    Label(Rect("title", panel, {0, 1}, {1, 1}, {0, 120}, {0, -80}), drennvale::ToString(component->popupType), 56);
    // The centre is 70 in from the panel's corner and half the size is 60, which leaves a margin
    // of 10.
    GameObject* close = Rect("btnClose", panel, {1, 1}, {1, 1}, {120, 120}, {-70, -70})->gameObject();
    Tappable(close, component, &drennvale::UIPopup::OnClickClose);
}

}  // namespace content
