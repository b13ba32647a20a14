/*
 * Wakes small menu components one at a time and checks what they do to their objects. Widget makes
 * an inactive object under the menu root; a test adds the component, fills its fields and only
 * then activates the object, as the components act on waking. The fixture adds no SetUp of its
 * own, so each test signs in and loads the menu itself and can prepare the profile or the screen
 * before the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/data/AssetStore.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIColor.h"
#include "game/ui/UIDragDetect.h"
#include "game/ui/UIHC.h"
#include "game/ui/UITextUserId.h"
#include "game/ui/UITextVersion.h"
#include "game/ui/UITopBar.h"
#include "game/ui/UIWidthLimit.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::PlayerProfile;

class MenuWidgetsTest : public MenuFixture {
protected:
    // A full-size interface object under the menu root, inactive until `Wake`, so that its components wake
    // with their fields set.
    engine::GameObject* Widget(const char* name) {
        engine::RectTransform* rect = engine::RectTransform::Create(name, Root()->transform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->gameObject()->SetActive(false);
        return rect->gameObject();
    }
    static engine::Text* Label(engine::GameObject* object) { return object->AddComponent<engine::Text>(); }
};

TEST_F(MenuWidgetsTest, APaletteColourOrWhiteWithAnErrorForNone) {
    SignedIn();
    LoadMenu();
    struct Case {
        drennvale::ColorType type;
        engine::Color expected;
        bool error;
    };
    const auto& colors = *drennvale::AssetStore::Get().colors;
    const Case cases[] = {
        {drennvale::ColorType::IconHC, colors.iconHC, false},
        {drennvale::ColorType::Popup, colors.popup, false},
        {drennvale::ColorType::None, engine::Color::white, true},
        {static_cast<drennvale::ColorType>(7), engine::Color::white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::GameObject* object = Widget("Painted");
        auto* image = object->AddComponent<engine::Image>();
        // Starts as transparent black, so that the white of the error cases is seen to be written
        // and not left over.
        image->SetColor({0, 0, 0, 0});
        object->AddComponent<drennvale::UIColor>()->colorType = c.type;
        // The log keeps growing over the cases, so only the difference is compared.
        const std::size_t errors = log.Errors().size();
        object->SetActive(true);
        EXPECT_EQ(image->color(), c.expected);
        EXPECT_EQ(log.Errors().size(), errors + (c.error ? 1 : 0));
    }
    EXPECT_TRUE(log.ContainsError("invalid colorType None"));
    EXPECT_TRUE(log.ContainsError("invalid colorType 7"));
}

TEST_F(MenuWidgetsTest, TheWidthLimitCentresAWideSafeAreaAndKeepsANarrowOne) {
    struct Case {
        engine::Rect safeArea;
        bool centred;
        float width;
    };
    // The limit is 510. An area of 1080 is wider, so the panel gets 510 around the anchor 0.5; one
    // of 480 is narrower and is kept, with anchors at 300 / 1080 and (300 + 480) / 1080 = 780 /
    // 1080.
    for (const Case& c : {Case{{0, 0, 1080, 1920}, true, 510}, Case{{300, 0, 480, 1920}, false, 480}}) {
        SCOPED_TRACE(c.safeArea.width);
        SetUp();
        // Set before the menu loads and the panel wakes, so that both see this safe area.
        engine::Screen::Configure(1080, 1920, 420, c.safeArea);
        SignedIn();
        LoadMenu();
        engine::GameObject* object = Widget("Panel");
        auto* limit = object->AddComponent<drennvale::UIWidthLimit>();
        EXPECT_EQ(limit->maxWidth, 510);
        object->SetActive(true);
        Frames(1);
        engine::RectTransform* rect = engine::RectTransform::Of(object);
        EXPECT_FLOAT_EQ(rect->rect().width, c.width);
        if (c.centred) {
            EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.5f);
            EXPECT_FLOAT_EQ(rect->anchorMax().x, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(rect->anchorMin().x, 300.0f / 1080);
            EXPECT_FLOAT_EQ(rect->anchorMax().x, 780.0f / 1080);
        }
        TearDown();
    }
}

TEST_F(MenuWidgetsTest, TheHardCurrencyWidgetWritesPlainDigitsUnlikeTheTopBar) {
    SignedIn();
    // Set before the load, so the top bar's counter, which is not refreshed here, starts with the
    // same amount as the widget.
    PlayerProfile::hc = 12345;
    LoadMenu();
    engine::GameObject* object = Widget("HC");
    auto* widget = object->AddComponent<drennvale::UIHC>();
    widget->hcText = Label(object);
    object->SetActive(true);
    EXPECT_EQ(widget->hcText->text(), "12345");
    EXPECT_EQ(Get<engine::Text>("TopBar/HC/btnText")->text(), "12,345");
    PlayerProfile::hc = 7;
    // The widget takes the new amount through Reload; its object is not activated again.
    widget->Reload();
    EXPECT_EQ(widget->hcText->text(), "7");
}

TEST_F(MenuWidgetsTest, TheUserIdAndTheVersionAreWrittenWhenShown) {
    SignedIn();
    LoadMenu();
    // Set after the menu has loaded but before the label's object is activated, which is when the
    // text is written.
    PlayerProfile::id = "9F8E7D6C";
    engine::GameObject* idObject = Widget("UserId");
    auto* id = idObject->AddComponent<drennvale::UITextUserId>();
    id->userId = Label(idObject);
    engine::GameObject* versionObject = Widget("Version");
    auto* version = versionObject->AddComponent<drennvale::UITextVersion>();
    version->version = Label(versionObject);
    idObject->SetActive(true);
    versionObject->SetActive(true);
    EXPECT_EQ(id->userId->text(), "User ID: 9F8E7D6C");
    // Pins the version that the expected text below is built from.
    EXPECT_EQ(engine::Application::version(), "1.0.0");
    EXPECT_EQ(version->version->text(), "VERSION: v1.0.0");
}

TEST_F(MenuWidgetsTest, TheDragFlagIsClearedByAReEnableUntilTheNextPress) {
    SignedIn();
    LoadMenu();
    engine::GameObject* object = Widget("Scroll");
    // The object needs a raycast target for the pointer events below to land on it.
    object->AddComponent<engine::Image>()->SetRaycastTarget(true);
    auto* drag = object->AddComponent<drennvale::UIDragDetect>();
    object->SetActive(true);
    const engine::Vector2 at = CentreOf(object);
    engine::EventSystem& events = engine::EventSystem::current();
    EXPECT_FALSE(drag->dragging);
    events.PointerDown(0, at);
    // The press alone sets the flag, before any movement.
    EXPECT_TRUE(drag->dragging);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(drag->dragging) << "re-enabled while the pointer is still down";
    // With the flag cleared, moving the held pointer does not set it again; that takes a new
    // press, made below with pointer 1.
    events.PointerMove(0, at + engine::Vector2(0, 5));
    EXPECT_FALSE(drag->dragging);
    events.PointerUp(0, at);
    EXPECT_FALSE(drag->dragging);
    events.PointerDown(1, at);
    EXPECT_TRUE(drag->dragging);
    events.PointerUp(1, at);
    EXPECT_FALSE(drag->dragging);
}

}  // namespace
}  // namespace content
