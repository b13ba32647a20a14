/*
 * Builds the first scene: a connection monitor with its message screens, the platform services
 * and, if the settings ask for them, the account services with a loading bar. BuildStartupScene
 * registers the component types, creates the monitor and hands it an overlay canvas with a list of
 * hidden screens. Button closures hold references that they test on each tap, so a tap after the
 * monitor or the dialog is gone does nothing. BuildAccountServices creates the data objects before
 * the loader that leads on to the menu. RegisterStartupScene keeps the settings for whenever the
 * scene is built.
 */
#include "content/scenes/StartupScene.h"

#include <utility>

#include "content/templates/ServiceTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/account/SplashLoader.h"
#include "game/core/utilities/ComponentTypes.h"
#include "game/data/Catalog.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/UIAccountExistPopup.h"

namespace content {
namespace {

using drennvale::ConnectionStatus;

constexpr int kOverlaySortingOrder = 1000;  // above every menu and stage canvas
// Must match the index the menu scene is registered under, because the loader goes there by
// number.
constexpr int kMenuSceneIndex = 1;

// Stretches over the parent with no extra size; callers that want less move the anchors
// afterwards. A null parent makes a top-level rectangle, as for the start-up screen.
engine::RectTransform* FullRect(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

engine::Text* Label(engine::Transform* parent, const std::string& text) {
    engine::Text* label = FullRect("Label", parent)->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(40);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);  // taps go to the screen's buttons
    return label;
}

// A screen's buttons share a strip along its bottom, side by side: `slot` of `slots`.
template <class F>
engine::Button* AddButton(engine::Transform* parent, const std::string& name, F onClick, int slot = 0, int slots = 1) {
    engine::RectTransform* rect = FullRect(name, parent);
    // Each button gets an equal share of the width, less 5% of that share at both ends. Slot 1 of
    // 2 has a width of 0.5 and runs from 0.525 to 0.975; a single button runs from 0.05 to 0.95.
    // `slots` must be at least 1 and `slot` below it.
    const float width = 1.0f / static_cast<float>(slots);
    rect->SetAnchorMin({width * static_cast<float>(slot) + 0.05f * width, 0.05f});
    rect->SetAnchorMax({width * static_cast<float>(slot + 1) - 0.05f * width, 0.2f});
    rect->gameObject()->AddComponent<engine::Image>();
    engine::Button* button = rect->gameObject()->AddComponent<engine::Button>();
    // The object's name doubles as the caption, so renaming a button changes what the player
    // reads.
    Label(rect, name);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// Screens start hidden; the monitor shows one at a time.
engine::GameObject* Screen(engine::Transform* overlay, const std::string& name) {
    // The overlay canvas starts inactive as well, so a screen appears only once both it and the
    // canvas are switched on.
    engine::GameObject* screen = FullRect(name, overlay)->gameObject();
    screen->SetActive(false);
    return screen;
}

}  // namespace

// The monitor's restart list names types as text, and those names are resolved through this
// registration, so a type added to that list must be added here too. Both RegisterStartupScene and
// BuildStartupScene call this, so registering a type twice must be harmless.
void RegisterGameComponentTypes() {
    drennvale::ComponentTypes::Register<drennvale::ConnectionStatus>();
    drennvale::ComponentTypes::Register<drennvale::MyProfile>();
    drennvale::ComponentTypes::Register<drennvale::TitleData>();
    drennvale::ComponentTypes::Register<drennvale::Catalog>();
    drennvale::ComponentTypes::Register<drennvale::GameServicesMgr>();
    drennvale::ComponentTypes::Register<drennvale::SplashLoader>();
}

ConnectionStatus* BuildStartupScene(const StartupSceneSettings& settings) {
    RegisterGameComponentTypes();

    engine::GameObject* root = engine::GameObject::Create("ConnectionStatus");
    auto* monitor = root->AddComponent<ConnectionStatus>();
    monitor->hosts = settings.hosts;
    // A restart signs in again and fetches the catalog again only through fresh services.
    monitor->classesToRemove = {"MyProfile", "Catalog"};
    // Copied into the button closures below in place of the raw pointer, so that they can notice
    // when the monitor is gone.
    engine::Ref<ConnectionStatus> self = monitor;

    // Placed under the monitor's object, so the overlay moves, persists and disappears together
    // with the monitor.
    engine::RectTransform* overlay = engine::RectTransform::Create("OverlayCanvas", root->transform());
    overlay->gameObject()->AddComponent<engine::Canvas>()->SetSortingOrder(kOverlaySortingOrder);
    overlay->gameObject()->SetActive(false);
    monitor->overlayCanvas = overlay->gameObject();

    engine::GameObject* newVersion = Screen(overlay, "NewVersion");
    Label(newVersion->transform(), "A new version of the game is available.\nUpdate it to keep playing.");
    AddButton(newVersion->transform(), "Update", [self] {
        if (self) self->OnClickStore();
    });

    // This screen, the maintenance screen and the ban screen have no button: the player can only
    // read them, and it is up to the monitor to take them down.
    engine::GameObject* notConnected = Screen(overlay, "NotConnected");
    Label(notConnected->transform(), "No connection to the servers.\nTrying again...");

    engine::GameObject* maintenance = Screen(overlay, "UnderMaintenance");
    Label(maintenance->transform(), "The servers are under maintenance.\nPlease come back later.");

    engine::GameObject* debug = Screen(overlay, "DebugPopup");
    // The one screen text the monitor keeps, because its words are known only at run time.
    monitor->debugText = Label(debug->transform(), "");
    AddButton(debug->transform(), "NoSpace", [self] {
        if (self) self->OnClickNoSpace();
    });

    engine::GameObject* otherLogin = Screen(overlay, "OtherLogin");
    Label(otherLogin->transform(), "This account is playing on another device.");
    AddButton(otherLogin->transform(), "Reload", [self] {
        if (self) self->OnClickOtherLogin();
    });

    engine::GameObject* accountExist = Screen(overlay, "AccountExist");
    auto* dialog = accountExist->AddComponent<drennvale::UIAccountExistPopup>();
    dialog->message = Label(accountExist->transform(), "");
    // These two buttons answer to the dialog and not to the monitor, so they hold a reference of
    // their own. The dialog sits on the screen object itself and keeps the message text it has to
    // fill.
    engine::Ref<drennvale::UIAccountExistPopup> popup = dialog;
    AddButton(
        accountExist->transform(), "Yes",
        [popup] {
            if (popup) popup->OnClickYesAnotherAccount();
        },
        0, 2);
    AddButton(
        accountExist->transform(), "No",
        [popup] {
            if (popup) popup->OnClickNoAnotherAccount();
        },
        1, 2);

    engine::GameObject* banned = Screen(overlay, "Banned");
    Label(banned->transform(), "This account has been banned.");

    // The list carries no kinds, so a screen can be told apart only by its position or its
    // object's name. Keep both unchanged when adding a screen.
    monitor->screens = {newVersion, notConnected, maintenance, debug, otherLogin, accountExist, banned};

    // The game-services sign-in, the local notifications and the rewarded videos.
    RegisterServiceTemplates();
    BuildPlatformServices();
    // The identity provider's token check sits beside the connection pages.
    drennvale::GameServicesMgr::tokenInfoHosts = settings.hosts;
    // Runs after the platform services are built and the token hosts are set, so the account
    // services start with both in place.
    if (settings.accountServices) BuildAccountServices();
    return monitor;
}

void BuildAccountServices() {
    // Each service has an object of its own, so the monitor's restart list can take MyProfile and
    // Catalog away and leave TitleData standing.
    engine::GameObject::Create("TitleData")->AddComponent<drennvale::TitleData>();
    engine::GameObject::Create("MyProfile")->AddComponent<drennvale::MyProfile>();
    engine::GameObject::Create("Catalog")->AddComponent<drennvale::Catalog>();

    // The start-up screen: a horizontal bar over the whole width, filled a quarter per data set.
    engine::RectTransform* screen = FullRect("StartupScreen", nullptr);
    screen->gameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* bar = engine::RectTransform::Create("Progress", screen);
    // Anchors from 0.1 to 0.9 leave a tenth of the screen free on both sides: on a screen 1080
    // wide the bar is 864 wide. Its height is 4% of the screen.
    bar->SetAnchorMin({0.1f, 0.1f});
    bar->SetAnchorMax({0.9f, 0.14f});
    bar->SetSizeDelta({0, 0});
    auto* fill = bar->gameObject()->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Starts empty, so no progress shows before the first data set has arrived.
    fill->SetFillAmount(0);
    auto* loader = screen->gameObject()->AddComponent<drennvale::SplashLoader>();
    loader->nextScene = kMenuSceneIndex;
    loader->progress = fill;
}

void RegisterStartupScene(StartupSceneSettings settings) {
    RegisterGameComponentTypes();
    // The settings move into the closure, which then owns them. They are not used up by a build,
    // so the scene can be built again after a restart with the same values.
    engine::SceneManager::Register(0, "Start", [settings = std::move(settings)] { BuildStartupScene(settings); });
}

}  // namespace content
