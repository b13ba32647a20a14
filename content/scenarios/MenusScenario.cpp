#include "content/scenarios/MenusScenario.h"

#include <memory>
#include <sstream>
#include <string_view>

#include "content/scenes/MenuScene.h"
#include "content/scenes/MenuTaps.h"
#include "content/templates/DataTemplates.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceDump.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/data/Catalog.h"
#include "game/data/JsonRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/PopupType.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/FakeBackendService.h"

namespace content {
namespace {

constexpr float kDt = 1.0f / 64.0f;
constexpr std::string_view kData = "Scenarios/Menus/";

// One step of the walk: tap `tap` (a path under the menu root), let the menu settle, print the dump of
// `shown` under `heading`; then tap `close` when given (a popup's close button).
struct Step {
    std::string_view heading;
    std::string_view tap;
    std::string_view shown;
    std::string_view close;
};

// Later screens and popups add their steps here, in the order a player would reach them.
constexpr Step kWalk[] = {
    {"Maps screen", "BottomBar/Maps", "Screens/Maps", {}},
    {"Store screen", "BottomBar/Store", "Screens/Store", {}},
    {"Equip screen", "BottomBar/Equip", "Screens/Equip", {}},
    {"Skills screen", "BottomBar/Skills", "Screens/Skills", {}},
    {"Settings screen", "BottomBar/Settings", "Screens/Settings", {}},
    {"Store from the soft currency", "TopBar/SC", "Screens/Store", {}},
    {"Store from the hard currency", "TopBar/HC", "Screens/Store", {}},
    {"Energy purchase popup", "TopBar/Energy", "Popups/BuyEnergy", "Popups/BuyEnergy/panel/btnClose"},
    {"Level counter", "TopBar/Level", "TopBar", {}},
};

// The reward screens and popups, walked after the rest: the reward announcement of the daily claim covers
// the menu for its two seconds. `prepare` does what the walk cannot tap (the server's answer, a clock at
// which the day is due) and opens what the map's buttons open; then `tap`, when given, is tapped.
struct RewardStep {
    std::string_view heading;
    void (*prepare)(platform::FakeBackendService& backend);
    std::string_view tap;
    std::string_view shown;
    std::string_view close;
};

void ShowMenuPopup(drennvale::PopupType type) {
    if (drennvale::UIPopupManagerMain* popups = drennvale::UIPopupManagerMain::Instance()) popups->ShowPopup(type);
}

constexpr RewardStep kRewardWalk[] = {
    {"Chapter rewards screen",
     [](platform::FakeBackendService&) {
         if (auto* screens = drennvale::UIScreenManager::Instance())
             screens->ShowScreen(drennvale::ScreenType::StageRewards);
     },
     {},
     "Screens/StageRewards",
     {}},
    {"Chapter rewards screen after the last claim",
     [](platform::FakeBackendService& backend) {
         backend.QueueCloudScriptResult(engine::Json{
             {"virtualCurrency", {{"HC", 2500}, {"SC", 38750}, {"SK", 5}, {"GK", 3}}},
             {"chapterRewards", engine::Json::array()},
             {"energyData",
              {{"energyTime", 4102444500000}, {"energy", 37}, {"maxEnergy", 30}, {"rechargeDuration", 300000}}}});
     },
     "Screens/StageRewards/claimButton",
     "Screens/StageRewards",
     {}},
    {"Map from the chapter rewards", nullptr, "Screens/StageRewards/btnBack", "Screens/Maps", {}},
    {"Timed rewards popup",
     [](platform::FakeBackendService&) { ShowMenuPopup(drennvale::PopupType::TimeRewards); },
     {},
     "Popups/TimeRewards",
     "Popups/TimeRewards/panel/btnClose"},
    {"Daily rewards popup",
     [](platform::FakeBackendService&) { ShowMenuPopup(drennvale::PopupType::DailyRewards); },
     {},
     "Popups/DailyRewards",
     "Popups/DailyRewards/panel/btnClose"},
    {"Reward announcement after the daily claim",
     [](platform::FakeBackendService& backend) {
         drennvale::MyProfile::SetBackendTimestamp(drennvale::PlayerProfile::dailyRewardController.nextClaim);
         backend.QueueCloudScriptResult(engine::Json{
             {"success", true},
             {"virtualCurrency", {{"HC", 2510}, {"SC", 38750}, {"SK", 5}, {"GK", 3}}},
             {"blueprints", {{"armor", 14}, {"weapon", 9}, {"helmet", 8}, {"backpack", 0}, {"tech", 6000000000}}},
             {"dailyRewardController",
              {{"nextClaim", drennvale::PlayerProfile::dailyRewardController.nextClaim + 86400000}, {"dayCount", 4}}},
             {"energyData",
              {{"energyTime", 4102444500000}, {"energy", 37}, {"maxEnergy", 30}, {"rechargeDuration", 300000}}}});
         ShowMenuPopup(drennvale::PopupType::DailyRewards);
     },
     "Popups/DailyRewards/panel/Days/Day4/btnClaim",
     "Popups/GenericReward",
     {}},
};

class Walk {
public:
    explicit Walk(std::vector<std::string>& lines) : m_Lines(lines) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Engine.Step(kDt);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    engine::GameObject* Root() const { return FindMenuRoot(); }
    engine::GameObject* Find(std::string_view path) {
        engine::GameObject* root = Root();
        if (path.empty()) return root;
        engine::Transform* found = root ? root->transform()->Find(path) : nullptr;
        if (!found) Fail("no object at " + std::string(path));
        return found ? found->gameObject() : nullptr;
    }
    void Tap(std::string_view path) {
        if (engine::GameObject* object = Find(path); object && !TapObject(object))
            Fail("could not tap " + std::string(path));
    }
    void Print(std::string_view heading, std::string_view path) {
        m_Lines.push_back("== " + std::string(heading) + " ==");
        engine::GameObject* object = Find(path);
        if (!object) return;
        std::istringstream dump(engine::DumpInterfaceTree(object));
        for (std::string line; std::getline(dump, line);) m_Lines.push_back(line);
    }
    void Fail(const std::string& why) {
        m_Lines.push_back("FAILED: " + why);
        m_Ok = false;
    }
    bool ok() const { return m_Ok; }

private:
    engine::Engine m_Engine;
    std::vector<std::string>& m_Lines;
    bool m_Ok = true;
};

// The answers of the backend, as the sign-in and the profile load would receive them.
bool SignIn(Walk& walk) {
    auto titleJson = engine::Resources::LoadJson(std::string(kData) + "TitleData");
    auto profile = engine::Resources::Load<drennvale::Json::PlayerProfile>(std::string(kData) + "Profile");
    auto catalog = engine::Resources::Load<platform::GetCatalogItemsResult>(std::string(kData) + "Catalog");
    if (!titleJson || !profile || !catalog) {
        walk.Fail("the scenario's data files cannot be read");
        return false;
    }
    drennvale::TitleData::TitleMap title;
    for (auto it = titleJson->begin(); it != titleJson->end(); ++it)
        if (it.value().is_string()) title[it.key()] = it.value().get<std::string>();
    if (!drennvale::TitleData::SetTitleData(title) || !drennvale::Catalog::Apply(*catalog) ||
        !drennvale::PlayerProfile::SetData(*profile)) {
        walk.Fail("the scenario's answers were refused");
        return false;
    }
    drennvale::Catalog::loaded = true;
    drennvale::MyProfile::SetBackendTimestamp(profile->time);
    return true;
}

}  // namespace

std::vector<std::string> RunMenusScenario(bool& ok) {
    std::vector<std::string> lines;
    engine::LogCapture log;
    {
        Walk walk(lines);
        auto backend = std::make_shared<platform::FakeBackendService>();
        platform::BackendService::Install(backend);
        if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
        RegisterMenuScene();
        engine::SceneManager::Register(2, "game", [] {});
        engine::EventSystem::current().SetRoutesInput(false);
        if (!drennvale::MyProfile::Instance())
            engine::GameObject::Create("MyProfile")->AddComponent<drennvale::MyProfile>();
        if (SignIn(walk)) {
            engine::SceneManager::LoadScene(menu_scene::kBuildIndex);
            walk.Frames(2);
            walk.Print("Menu", "");
            for (const Step& step : kWalk) {
                walk.Tap(step.tap);
                walk.Seconds(0.5f);
                walk.Print(step.heading, step.shown);
                if (!step.close.empty()) {
                    walk.Tap(step.close);
                    walk.Frames(2);
                }
            }
            for (const RewardStep& step : kRewardWalk) {
                if (step.prepare) step.prepare(*backend);
                walk.Frames(1);
                if (!step.tap.empty()) walk.Tap(step.tap);
                walk.Seconds(0.5f);
                walk.Print(step.heading, step.shown);
                if (!step.close.empty()) {
                    walk.Tap(step.close);
                    walk.Frames(2);
                }
            }
        }
        for (const std::string& error : log.Errors()) walk.Fail("error logged: " + error);
        ok = walk.ok();
    }
    return lines;
}

}  // namespace content
