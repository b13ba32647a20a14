/*
 * Assembles the main menu in code and registers it as a scene, so that loading that scene runs
 * BuildMenuScene. Templates are registered and shared managers loaded first, because the widget
 * builders clone templates while they run. One canvas then receives the loader, the top bar, the
 * screens, the bottom bar, the popups and the currency animation, and the avatar preview is made
 * beside it. Constant tables decide which screens, bar buttons and popups exist and in what order
 * the managers' lists hold them. FindMenuRoot gets the finished root back by its name.
 */
#include "content/scenes/MenuScene.h"

#include <string>
#include <utility>

#include "content/scenes/MenuEquip.h"
#include "content/scenes/MenuFuse.h"
#include "content/scenes/MenuMaps.h"
#include "content/scenes/MenuSkills.h"
#include "content/scenes/MenuWidgets.h"
#include "content/templates/DataTemplates.h"
#include "content/templates/EquipTemplates.h"
#include "content/templates/FoundationTemplates.h"
#include "content/templates/MenuTemplates.h"
#include "content/templates/TooltipTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "game/core/Loader.h"
#include "game/core/sound/MixLevels.h"
#include "game/data/AssetManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/CTAManager.h"
#include "game/ui/PopupType.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIAlertItem.h"
#include "game/ui/UIBottomBar.h"
#include "game/ui/UIBottomBarButton.h"
#include "game/ui/UICurrencyAnimation.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "game/ui/UITopBarButton.h"
#include "game/ui/UITutorialCTA.h"
#include "game/ui/popups/UIPopupResumeProgress.h"
#include "game/ui/screens/UIScreenEquip.h"

namespace content {
namespace {

using drennvale::PopupType;
using drennvale::ScreenType;
using drennvale::TopBarButtonType;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// Everything that is built as a screen, in the order of screensList. Fuse and StageRewards have no
// entry in kBarButtons, so they have to be opened from elsewhere.
constexpr ScreenType kScreens[] = {ScreenType::Store,    ScreenType::Equip, ScreenType::Maps,        ScreenType::Skills,
                                   ScreenType::Settings, ScreenType::Fuse,  ScreenType::StageRewards};
constexpr ScreenType kBarButtons[] = {ScreenType::Store, ScreenType::Equip, ScreenType::Maps, ScreenType::Skills,
                                      ScreenType::Settings};
// A type listed here gets a popup even if no builder knows it: BuildMenuPopup falls back to a
// plain framed one.
constexpr PopupType kPopups[] = {PopupType::BuyEnergy,        PopupType::TimeRewards,   PopupType::InsufficientHC,
                                 PopupType::EquipItemDetails, PopupType::SkillUpgraded, PopupType::InsufficientSC,
                                 PopupType::CrateReward,      PopupType::FusionReward,  PopupType::ResumeProgress,
                                 PopupType::MapSelect,        PopupType::DailyRewards,  PopupType::GenericReward,
                                 PopupType::QuitConfirmation};
// The badge and the first-run marker of each bar button: what there is to collect or do behind it.
struct BarMarkers {
    ScreenType screen;
    // Both fields are sets of flags, joined with |, so one badge or marker can stand for several
    // reasons.
    drennvale::AlertType badge;
    drennvale::CTAType marker;
};
// Found by screen type, not by position. Settings has no row, so its button gets neither badge nor
// marker.
constexpr BarMarkers kBarMarkers[] = {
    {ScreenType::Store, drennvale::AlertType::hasCrate | drennvale::AlertType::dailyReward,
     drennvale::CTAType::silver_crate | drennvale::CTAType::golden_crate | drennvale::CTAType::bottom_bar},
    {ScreenType::Equip,
     drennvale::AlertType::canFuse | drennvale::AlertType::hasNewItem | drennvale::AlertType::canUpgrade,
     drennvale::CTAType::inventory | drennvale::CTAType::bottom_bar},
    {ScreenType::Maps, drennvale::AlertType::hasChapterReward | drennvale::AlertType::hasTimeReward,
     drennvale::CTAType::battle | drennvale::CTAType::bottom_bar},
    {ScreenType::Skills, drennvale::AlertType::canBuySkill,
     drennvale::CTAType::upgrade | drennvale::CTAType::bottom_bar},
};

constexpr TopBarButtonType kCounters[] = {TopBarButtonType::Level, TopBarButtonType::Energy, TopBarButtonType::SC,
                                          TopBarButtonType::HC};

// Lays the counters out as equal columns by their anchors, so they follow the bar's width. The bar
// hangs on the top edge with its centre half its height below, which puts it flush with the edge.
void BuildTopBar(Transform* root) {
    RectTransform* bar =
        Rect("TopBar", root, {0, 1}, {1, 1}, {0, menu_scene::kTopBarHeight}, {0, -menu_scene::kTopBarHeight / 2});
    auto* topBar = bar->gameObject()->AddComponent<drennvale::UITopBar>();
    // A share of the width as an anchor fraction: four counters give 0.25, so they start at 0,
    // 0.25, 0.5 and 0.75.
    const float step = 1.0f / static_cast<float>(std::size(kCounters));
    float left = 0;
    for (TopBarButtonType type : kCounters) {
        // The negative size insets the counter within its column: 20 units less in width and 40
        // less in height.
        RectTransform* rect = Rect(drennvale::ToString(type), bar, {left, 0}, {left + step, 1}, {-20, -40});
        left += step;
        auto* counter = rect->gameObject()->AddComponent<drennvale::UITopBarButton>();
        counter->btnType = type;
        Tappable(rect->gameObject(), counter, &drennvale::UITopBarButton::OnClickButton);
        // Indexed by the enum's value, not by the place in kCounters. Reordering the counters is
        // harmless, but a new type needs an icon at its own value or the read goes past the end.
        static constexpr const char* kIcons[] = {"iconLvl", "iconEnergy", "iconSC", "iconHC"};
        counter->icon = Picture(Rect("icon", rect, {0, 0.5f}, {0, 0.5f}, {90, 90}, {50, 0})->gameObject(),
                                kIcons[static_cast<int>(type)]);
        RectTransform* textRect = Full("btnText", rect);
        // Starts the text 100 units in, clear of the icon, which is 90 wide around x = 50 and so
        // ends at 95.
        textRect->SetOffsetMin({100, 0});
        counter->btnText = Label(textRect, "", 44);
        // Level and Energy alone get a fill bar, so fill is not set for the two currencies;
        // sndText below is for Energy only.
        if (type == TopBarButtonType::Level || type == TopBarButtonType::Energy) counter->fill = FillBar("fill", rect);
        if (type == TopBarButtonType::Energy) {
            counter->sndText = Label(Rect("sndText", rect, {0, 0}, {1, 0}, {0, 40}, {0, -24}), "", 30);
        }
        topBar->topButtonsList.emplace_back(counter);
    }
}

// Prepares an empty vertical scroll area for the store; the offers themselves are not added here.
GameObject* BuildStoreContent(GameObject* screen) {
    RectTransform* view = Full("ScrollView", screen->transform());
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    RectTransform* viewport = Full("Viewport", view);
    RectTransform* content = Rect("Content", viewport, {0, 1}, {1, 1}, {0, menu_scene::kStoreContentHeight});
    // With the pivot at the top edge and position zero, the content starts at its top and extends
    // downwards from there.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    return screen;
}

// Builds one button for each type in kBarButtons, in a centred row. Widths come from dividing the
// reference width by the number of buttons, so a sixth entry makes all of them narrower.
void BuildBottomBar(Transform* root) {
    RectTransform* barRect = Rect("BottomBar", root, {0, 0}, {1, 0}, {0, menu_scene::kBottomBarHeight},
                                  {0, menu_scene::kBottomBarHeight / 2});
    auto* layout = barRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // The layout group may position the buttons but not resize or stretch them, so the size set on
    // each rect below is the one that holds.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* bar = barRect->gameObject()->AddComponent<drennvale::UIBottomBar>();
    const float width = menu_scene::kWidth / static_cast<float>(std::size(kBarButtons));
    for (ScreenType type : kBarButtons) {
        // Made with Create instead of Rect, since the layout group decides the position and only a
        // size is needed.
        RectTransform* rect = RectTransform::Create(drennvale::ToString(type), barRect);
        rect->SetSizeDelta({width, menu_scene::kBottomBarHeight});
        auto* button = rect->gameObject()->AddComponent<drennvale::UIBottomBarButton>();
        button->screenType = type;
        Tappable(rect->gameObject(), button, &drennvale::UIBottomBarButton::OnClickButton);
        // The sprite name is put together from the type's name, as in "bar" + "Store", so a new
        // type needs a sprite named to match.
        button->btnIcon = Picture(Rect("btnIcon", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 20})->gameObject(),
                                  "bar" + drennvale::ToString(type));
        button->btnText = Label(Rect("btnText", rect, {0, 0}, {1, 0}, {0, 50}, {0, 30}), drennvale::ToString(type), 36);
        GameObject* lock = Rect("locked", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {40, 60})->gameObject();
        Picture(lock, "lock");
        // The lock starts hidden, so a button looks open until something shows it.
        lock->SetActive(false);
        button->locked = lock;
        for (const BarMarkers& markers : kBarMarkers) {
            // Passes over the rows for other screens. A second row for the same type would add a
            // second badge and marker to the button.
            if (markers.screen != type) continue;
            // The component sits on the button while the picture it controls is a child, so hiding
            // the picture leaves the component active.
            auto* badge = rect->gameObject()->AddComponent<drennvale::UIAlertItem>();
            badge->alert = Rect("alert", rect, {1, 1}, {1, 1}, {44, 44}, {-40, -30})->gameObject();
            Picture(badge->alert.get(), "badge");
            badge->alert->SetActive(false);
            badge->type = markers.badge;
            auto* cta = rect->gameObject()->AddComponent<drennvale::UITutorialCTA>();
            // Anchored to the button's top edge and 50 units above it, so the arrow stands over
            // the bar.
            cta->container = Rect("cta", rect, {0.5f, 1}, {0.5f, 1}, {80, 80}, {0, 50})->gameObject();
            Picture(cta->container.get(), "ctaArrow");
            cta->container->SetActive(false);
            cta->type = markers.marker;
        }
        bar->buttonsList.emplace_back(button);
    }
}

}  // namespace

// Makes one screen filling the Screens area and leaves exactly one builder to add its component.
// Maps and Fuse are complete when their builder returns. Equip gets its component first and its
// content last, because BuildEquipScreen works on the component.
GameObject* BuildMenuScreen(ScreenType type, Transform* screens) {
    GameObject* object = Full(drennvale::ToString(type), screens)->gameObject();
    auto* equip = type == ScreenType::Equip ? object->AddComponent<drennvale::UIScreenEquip>() : nullptr;
    drennvale::UIScreen* screen = equip                      ? equip
                                  : type == ScreenType::Maps ? BuildMapsScreen(object)
                                  : type == ScreenType::Fuse ? BuildFuseScreen(object)
                                                             : AddSkillsOrSettingsScreen(type, object);
    // Types that no builder claims, such as Store, get a plain UIScreen, so screen is never null
    // from here on.
    if (!screen) screen = object->AddComponent<drennvale::UIScreen>();
    // Set before BuildSkillsOrSettingsContent, which is called for every type and receives nothing
    // but the screen to tell them apart.
    screen->screenType = type;
    // Background sprite, object name and title all come from the type's name; for Store the sprite
    // is "bgStore".
    Picture(object, "bg" + drennvale::ToString(type), true);
    Label(Rect("title", object->transform(), {0, 1}, {1, 1}, {0, 100}, {0, -60}), drennvale::ToString(type), 60);
    if (type == ScreenType::Store) BuildStoreContent(object);
    BuildSkillsOrSettingsContent(screen);
    if (equip) BuildEquipScreen(equip);
    return object;
}

// Picks the builder by type and returns the popup's object, hidden. Types with a builder of their
// own leave the frame to it; the other branches call BuildPopupFrame here, and it has to precede
// any lookup of "panel".
GameObject* BuildMenuPopup(PopupType type, Transform* popups) {
    GameObject* object = Full(drennvale::ToString(type), popups)->gameObject();
    drennvale::UIPopup* popup = nullptr;
    if (type == PopupType::ResumeProgress) {
        // The typed pointer is kept beside popup because the taps are bound to methods of
        // UIPopupResumeProgress, which the base type does not offer.
        auto* resume = object->AddComponent<drennvale::UIPopupResumeProgress>();
        popup = resume;
        BuildPopupFrame(object, popup);
        Transform* panel = object->transform()->Find("panel");
        Label(Rect("message", panel, {0, 0.5f}, {1, 0.5f}, {-80, 200}, {0, 60}), "Continue your last run?", 52);
        GameObject* confirm = Rect("btnConfirm", panel, {0.5f, 0}, {0.5f, 0}, {360, 140}, {-200, 120})->gameObject();
        Tappable(confirm, resume, &drennvale::UIPopupResumeProgress::OnClickConfirm);
        Label(Full("btnText", confirm->transform()), "Resume", 48);
        GameObject* cancel = Rect("btnCancel", panel, {0.5f, 0}, {0.5f, 0}, {360, 140}, {200, 120})->gameObject();
        Tappable(cancel, resume, &drennvale::UIPopupResumeProgress::OnClickCancel);
        Label(Full("btnText", cancel->transform()), "Discard", 48);
    } else if (type == PopupType::MapSelect) {
        popup = BuildMapSelectPopup(object);
    } else if (type == PopupType::FusionReward) {
        popup = BuildFusionRewardPopup(object);
    } else if (type == PopupType::EquipItemDetails) {
        popup = BuildEquipItemDetailsPopup(object);
    } else if (type == PopupType::InsufficientSC) {
        popup = BuildInsufficientSCPopup(object);
    } else if ((popup = AddSkillsPopup(type, object))) {
        // Reached when AddSkillsPopup returned a component. The assignment inside the condition is
        // deliberate: a null result falls through to the plain popup.
        BuildPopupFrame(object, popup);
        BuildSkillsPopupContent(popup, object->transform()->Find("panel"));
    } else {
        popup = object->AddComponent<drennvale::UIPopup>();
        // The type is written here for the plain popup only, as its class is shared by several
        // types and cannot tell which one it stands for.
        popup->popupType = type;
        BuildPopupFrame(object, popup);
    }
    // Done last, after all content is in place, so every popup starts closed whichever branch
    // built it.
    object->SetActive(false);
    return object;
}

// The order matters: templates come before everything that looks them up, and each bar, manager
// and list is filled before the next part starts.
GameObject* BuildMenuScene() {
    RegisterFoundationTemplates();
    RegisterMenuTemplates();
    RegisterEquipTemplates();
    // Skipped when the asset manager's template is already there, so data templates registered
    // earlier are not registered a second time.
    if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
    // Loaded while the scene is built, not in the frame that first needs them.
    drennvale::MixLevels::Instance();
    drennvale::AssetManager::Instance();

    RectTransform* root = RectTransform::Create("MainMenu");
    auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(menu_scene::kSortingOrder);
    auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({menu_scene::kWidth, menu_scene::kHeight});
    // A match of 1 scales by height alone: the layout keeps its reference height on every display,
    // and a different aspect ratio shows as more or less width.
    scaler->SetMatchWidthOrHeight(1);
    auto* menu = root->gameObject()->AddComponent<drennvale::UIMainMenu>();

    GameObject* loaderObject = Rect("Loader", root, {0, 0}, {1, 0}, {0, 12}, {0, 6})->gameObject();
    auto* loader = loaderObject->AddComponent<drennvale::Loader>();
    loader->loaderFill = FillBar("loaderFill", loaderObject->transform());
    // Hidden at first; the menu reaches it through its loader field.
    loaderObject->SetActive(false);
    menu->loader = loader;

    BuildTopBar(root);

    RectTransform* screensRect = Full("Screens", root);
    // Insets the area by the height of both bars, so screens fill the space between them. The top
    // offset is negative because it is measured upwards from the top edge.
    screensRect->SetOffsetMin({0, menu_scene::kBottomBarHeight});
    screensRect->SetOffsetMax({0, -menu_scene::kTopBarHeight});
    auto* screens = screensRect->gameObject()->AddComponent<drennvale::UIScreenManager>();
    // Looks for the base class, which also finds the derived screen components, so one list holds
    // them all.
    for (ScreenType type : kScreens)
        screens->screensList.emplace_back(BuildMenuScreen(type, screensRect)->GetComponent<drennvale::UIScreen>());

    BuildBottomBar(root);

    // Popups get the full canvas, without the insets of the screens, so they can cover the bars
    // too.
    RectTransform* popupsRect = Full("Popups", root);
    auto* popups = popupsRect->gameObject()->AddComponent<drennvale::UIPopupManagerMain>();
    for (PopupType type : kPopups)
        popups->popupsList.emplace_back(BuildMenuPopup(type, popupsRect)->GetComponent<drennvale::UIPopup>());
    // Comes after the loop and takes the manager itself, since the mini popup has no type in
    // kPopups.
    BuildPopupMini(popups, popupsRect);

    auto* animation = Full("CurrencyAnimation", root)->gameObject()->AddComponent<drennvale::UICurrencyAnimation>();
    // Keeps the template itself, not a clone, so no currency icon exists until the animation makes
    // one.
    animation->imagePrefab = engine::Templates::Find(kCurrencyIconTemplate);

    // Takes no parent and so stays outside the canvas; the object it returns is not needed here.
    BuildAvatarPreview();
    return root->gameObject();
}

// Looks among the scene's root objects only. It gives null when the scene is not available or
// holds no object of that name, so callers have to test the result.
GameObject* FindMenuRoot() {
    engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(menu_scene::kBuildIndex);
    if (!scene) return nullptr;
    // Compares with the name BuildMenuScene gives its root, so the two strings have to change
    // together. The avatar preview is a root too, which is why the first object cannot simply be
    // taken.
    for (GameObject* object : scene->GetRootGameObjects())
        if (object->name() == "MainMenu") return object;
    return nullptr;
}

void RegisterMenuScene() {
    // Only stores the builder under the index and name; nothing is built until the scene manager
    // calls it. The lambda drops the root it gets back, and FindMenuRoot serves to find it later.
    engine::SceneManager::Register(menu_scene::kBuildIndex, std::string(menu_scene::kName), [] { BuildMenuScene(); });
}

}  // namespace content
