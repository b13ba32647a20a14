/*
 * Builds the tooltip bubble as a template and attaches an instance to a popup manager. The body
 * rectangle is the parent of the border, header, texts and arrows, whose anchors tie them to its
 * edges, so they follow when it is resized. The shadow sits beside it under the root with a fixed
 * starting size.
 */
#include "content/templates/TooltipTemplates.h"

#include <string>

#include "content/templates/UiParts.h"
#include "engine/math/Color.h"
#include "engine/template/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UIPopupMini.h"

namespace content {
namespace {

using engine::RectTransform;
using engine::Vector2;
using ui_parts::Box;
using ui_parts::Rect;

// The bubble never takes taps: a press anywhere hides it and reaches what lies below.
engine::Image* Picture(RectTransform* rect, const std::string& sprite) { return ui_parts::Picture(rect, sprite); }
// Centred and empty, with taps passing through; the text is filled in later.
engine::Text* Label(RectTransform* rect, int size) { return ui_parts::Label(rect, size); }

// Where each arrow sits on the bubble's edge: on the top edge when the bubble hangs below its point, on
// the bottom edge when it stands above it, on a side when it is level with it.
struct ArrowPlace {
    Vector2 anchor;
    float angle;
};
// The index is the arrow number used by UIPopupMini, so the order must not change. Entries 0, 1
// and 5 lie on the top edge, 2, 3 and 4 on the bottom, 6 on the left and 7 on the right.
constexpr ArrowPlace kArrowPlaces[drennvale::UIPopupMini::kArrows] = {
    {{0.1f, 1}, 0},   {{0.9f, 1}, 0}, {{0.1f, 0}, 180}, {{0.9f, 0}, 180},
    {{0.5f, 0}, 180}, {{0.5f, 1}, 0}, {{0, 0.5f}, 90},  {{1, 0.5f}, -90},
};

engine::GameObject* MakePopupMini() {
    RectTransform* root = RectTransform::Create("PopupMini");
    root->SetSizeDelta({0, 0});
    auto* bubble = root->gameObject()->AddComponent<drennvale::UIPopupMini>();

    // The shadow is 16 larger than the body and shifted by (6, -6), so it shows 14 at the right
    // and bottom but 2 at the left and top.
    Picture(Box("shadow", root, {kPopupMiniWidth + 16, kPopupMiniHeight + 16}, {6, -6}), "tooltipShadow")
        ->SetColor({0, 0, 0, 0.3f});
    RectTransform* fitter = Box("textFitter", root, {kPopupMiniWidth, kPopupMiniHeight});
    bubble->textFitter = Label(fitter, 36);
    bubble->textFitter->SetColor(engine::Color::clear);  // only its rectangle counts
    // Stretched with 8 extra in each direction, so it sticks out 4 on each side of the body.
    bubble->border = Picture(Rect("border", fitter, {0, 0}, {1, 1}, {8, 8}), "tooltipBorder");
    bubble->bgContent = Picture(Rect("bgContent", fitter, {0, 0}, {1, 1}, {0, 0}), "tooltipBody");
    // Pinned to the top edge with height 70 and centre 35 below it, so the header fills the top 70
    // units. The divider below is centred on its lower edge.
    bubble->bgHeader = Picture(Rect("bgHeader", fitter, {0, 1}, {1, 1}, {0, 70}, {0, -35}), "tooltipHeader");
    Picture(Rect("divider", fitter, {0, 1}, {1, 1}, {0, 4}, {0, -70}), "tooltipDivider");
    RectTransform* titleFitter = Rect("titleFitter", fitter, {0, 1}, {1, 1}, {-30, 60}, {0, -35});
    bubble->titleFitter = Label(titleFitter, 40);
    bubble->titleFitter->SetColor(engine::Color::clear);
    bubble->textTitle = Label(Rect("textTitle", titleFitter, {0, 0}, {1, 1}, {0, 0}), 40);
    bubble->textContent = Label(Rect("textContent", fitter, {0, 0}, {1, 1}, {-30, -30}), 36);
    // Its place as tenth graphic comes from creation order, so adding a picture or label before it
    // would shift it.
    Picture(Rect("cornerBR", fitter, {1, 0}, {1, 0}, {4, 4}), "tooltipCorner")->SetColor(engine::Color::clear);
    RectTransform* arrows = Rect("arrows", fitter, {0, 0}, {1, 1}, {0, 0});
    for (int i = 0; i < drennvale::UIPopupMini::kArrows; ++i) {
        const ArrowPlace& place = kArrowPlaces[i];
        // Equal minimum and maximum anchors pin a 40 by 30 arrow to one point of the edge.
        RectTransform* arrow = Rect("arrow" + std::to_string(i), arrows, place.anchor, place.anchor, {40, 30});
        arrow->SetLocalEulerAngles({0, 0, place.angle});
        Picture(arrow, "tooltipArrow");
        arrow->gameObject()->SetActive(false);
        bubble->arrows[static_cast<size_t>(i)] = arrow->gameObject();
    }
    bubble->defaultColor = engine::Color::white;
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

}  // namespace

void RegisterTooltipTemplates() { engine::Templates::Register(std::string(kPopupMiniTemplate), MakePopupMini); }

// `manager` must not be null. The bubble's component is stored in it, replacing an earlier one.
void BuildPopupMini(drennvale::UIPopupManager* manager, engine::Transform* canvas) {
    RegisterTooltipTemplates();
    engine::GameObject* bubble = engine::Instantiate(kPopupMiniTemplate, canvas);
    manager->popupMini = bubble->GetComponent<drennvale::UIPopupMini>();
}

}  // namespace content
