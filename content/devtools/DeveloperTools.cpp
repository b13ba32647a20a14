/*
 * Builds the developer controls in code as a "DevTools" subtree of the menu root or stage canvas,
 * plus free-standing objects for the screenshot and stats tools. The menu and stage builders share
 * the same debug overlay, and each finishes with an edge button that switches the overlay on; the
 * menu adds a cheats panel, the stage a frame-rate label. A component is created before the
 * buttons that call it, because they are bound to its pointer. The object names double as paths in
 * the walk table near the end, so the two must change together.
 */
#include "content/devtools/DeveloperTools.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/MenuWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/devtools/DebugHUD.h"
#include "game/devtools/FPSCounter.h"
#include "game/devtools/ScreenShotTaker.h"
#include "game/devtools/StatsTester.h"
#include "game/devtools/UICheats.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// Every tool sits on the left or right edge, at the height below, where the screens keep no controls.
constexpr float kEdgeButtonY = 300;
constexpr Vector2 kEdgeButtonSize{80, 80};
constexpr Vector2 kRowSize{400, 90};
constexpr float kRowStep = 100;
constexpr int kCaptionSize = 36;

// Passes one anchor as both the minimum and the maximum, which ties the rect to a single point of
// its parent instead of stretching it.
RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    return Rect(name, parent, anchor, anchor, size, position);
}

// A caption of its own on a child "label" of a button.
engine::Button* Captioned(engine::Button* button, const std::string& caption) {
    Label(Full("label", button->transform()), caption, kCaptionSize);
    return button;
}

// A button calling `onClick`.
engine::Button* DevButton(RectTransform* rect, const std::string& caption, std::function<void()> onClick) {
    Picture(rect->gameObject(), {}, true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    return Captioned(button, caption);
}

// A button calling a handler of `target` while it exists.
template <class T>
engine::Button* HandlerButton(RectTransform* rect, const std::string& caption, T* target, void (T::*handler)()) {
    return Captioned(Tappable(rect->gameObject(), target, handler), caption);
}

// One overlay button: object name, caption and the DebugHUD method it calls. The order of the
// table is the order down the panel.
struct OverlayRow {
    const char* name;
    const char* caption;
    void (drennvale::DebugHUD::*handler)();
};
constexpr OverlayRow kOverlayRows[] = {
    {"btnPrevStage", "PREV STAGE", &drennvale::DebugHUD::OnPrevStage},
    {"btnNextStage", "NEXT STAGE", &drennvale::DebugHUD::OnNextStage},
    {"btnKillAll", "KILL ALL", &drennvale::DebugHUD::OnKillAll},
    {"btnGodMode", "GOD MODE", &drennvale::DebugHUD::OnToggleGodMode},
    {"btnFps", "FPS", &drennvale::DebugHUD::OnCycleFps},
    {"btnInput", "INPUT", &drennvale::DebugHUD::ToggleInputMode},
};

// The overlay's show button and the overlay itself under `tools`; the overlay is returned.
drennvale::DebugHUD* BuildDebugOverlay(Transform* tools) {
    RectTransform* show = Place("showDebugBtn", tools, {0, 0.5f}, kEdgeButtonSize, {50, kEdgeButtonY});
    RectTransform* panel = Place("DebugHUD", tools, {0, 0.5f}, {440, 1100}, {240, 0});
    Picture(panel->gameObject(), {}, true);
    auto* hud = panel->gameObject()->AddComponent<drennvale::DebugHUD>();
    hud->showDebugBtn = HandlerButton(show, "DBG", hud, &drennvale::DebugHUD::OnToggleDebugButtons);
    // Rows run downwards from 500 in steps of 100: the hide button at 500, the two labels at 400
    // and 300, then the six table rows from 200 to -300. With centred rects the 1100-high panel
    // reaches -550, so two more rows fit, at -400 and -500, before it has to grow.
    float y = 500;
    hud->hideDebugBtn = HandlerButton(Place("hideDebugBtn", panel, {0.5f, 0.5f}, kRowSize, {0, y}), "HIDE", hud,
                                      &drennvale::DebugHUD::OnToggleDebugButtons);
    hud->godModeText = Label(Place("godModeText", panel, {0.5f, 0.5f}, kRowSize, {0, y -= kRowStep}), {}, kCaptionSize);
    hud->useOldInput = Label(Place("useOldInput", panel, {0.5f, 0.5f}, kRowSize, {0, y -= kRowStep}), {}, kCaptionSize);
    for (const OverlayRow& row : kOverlayRows)
        HandlerButton(Place(row.name, panel, {0.5f, 0.5f}, kRowSize, {0, y -= kRowStep}), row.caption, hud,
                      row.handler);
    return hud;
}

// The edge button that switches the given objects on and then hides itself.
void BuildSwitchOn(Transform* tools, std::vector<engine::Ref<GameObject>> objects) {
    // Same anchor, size and position as "showDebugBtn", so once this button hides itself that spot
    // is left to the overlay's own button.
    RectTransform* rect = Place("btnDevTools", tools, {0, 0.5f}, kEdgeButtonSize, {50, kEdgeButtonY});
    // The callback holds references that are looked up at the tap, so an object destroyed in the
    // meantime is skipped. It captures its own object too, in order to hide it after the others
    // are on.
    DevButton(rect, "DEV", [self = engine::Ref<GameObject>(rect->gameObject()), objects = std::move(objects)] {
        for (const engine::Ref<GameObject>& object : objects)
            if (GameObject* o = object.get()) o->SetActive(true);
        if (GameObject* o = self.get()) o->SetActive(false);
    });
}

void BuildCheats(Transform* tools) {
    // The centre lies at 300 - 250 = 50 and half the height is 250, so with a centred pivot the
    // top edge is at kEdgeButtonY.
    RectTransform* panel = Place("Cheats", tools, {1, 0.5f}, {440, 500}, {-240, kEdgeButtonY - 250});
    auto* cheats = panel->gameObject()->AddComponent<drennvale::UICheats>();
    // Three rows at 100, 0 and -100, each 90 high, span 145 to -145 and fit the height of 320.
    RectTransform* buttons = Place("buttons", panel, {0.5f, 0.5f}, {440, 320}, {0, -60});
    Picture(buttons->gameObject(), {}, true);
    HandlerButton(Place("btnRemoveProfile", buttons, {0.5f, 0.5f}, kRowSize, {0, kRowStep}), "RESET PROFILE", cheats,
                  &drennvale::UICheats::RemoveProfile);
    HandlerButton(Place("btnAddCurrency", buttons, {0.5f, 0.5f}, kRowSize, {0, 0}), "ADD CURRENCY", cheats,
                  &drennvale::UICheats::AddCurrency);
    HandlerButton(Place("btnLevelUp", buttons, {0.5f, 0.5f}, kRowSize, {0, -kRowStep}), "LEVEL UP", cheats,
                  &drennvale::UICheats::LevelUp);
    cheats->toDisable.emplace_back(buttons->gameObject());
    RectTransform* open = Place("btnCheats", panel, {1, 1}, kEdgeButtonSize, {-50, -40});
    // Toggles the inner list, not the panel: this button is a child of the panel and would vanish
    // with it. The list's own flag is read, so a hidden parent does not affect the toggle.
    DevButton(open, "CHT", [list = engine::Ref<GameObject>(buttons->gameObject())] {
        if (GameObject* o = list.get()) o->SetActive(!o->activeSelf());
    });
}

// The first step has no close path because its button hides itself when tapped. The cheats step
// names the same button twice, since a second tap closes the list.
constexpr DeveloperWalkStep kMenuWalk[] = {
    {"Developer tools", "DevTools/btnDevTools", "DevTools", {}},
    {"Debug overlay", "DevTools/showDebugBtn", "DevTools", "DevTools/DebugHUD/hideDebugBtn"},
    {"Cheats panel", "DevTools/Cheats/btnCheats", "DevTools/Cheats", "DevTools/Cheats/btnCheats"},
};

}  // namespace

void BuildStartupDeveloperTools() {
    GameObject::Create("ScreenShotTaker")->AddComponent<drennvale::Utils::ScreenShotTaker>();
}

void BuildMenuDeveloperTools(Transform* menuRoot) {
    RectTransform* tools = Full("DevTools", menuRoot);
    drennvale::DebugHUD* hud = BuildDebugOverlay(tools);
    BuildCheats(tools);
    // The cheats panel is not in this list, as it has its own button to open it.
    BuildSwitchOn(tools, {engine::Ref<GameObject>(hud->gameObject())});
}

void BuildStageDeveloperTools(Transform* canvas) {
    RectTransform* tools = Full("DevTools", canvas);
    drennvale::DebugHUD* hud = BuildDebugOverlay(tools);
    RectTransform* fps = Place("FPS", tools, {0, 1}, {320, 160}, {180, -300});
    // The label goes on first, so the object already has its text when the counter is added to it.
    Label(fps, {}, kCaptionSize);
    fps->gameObject()->AddComponent<drennvale::FPSCounter>();
    BuildSwitchOn(tools, {engine::Ref<GameObject>(hud->gameObject()), engine::Ref<GameObject>(fps->gameObject())});
    GameObject::Create("StatsTester")->AddComponent<drennvale::StatsTester>();
}

// The span views a constant array of static lifetime, so callers may keep it.
std::span<const DeveloperWalkStep> DeveloperMenuWalk() { return kMenuWalk; }

}  // namespace content
