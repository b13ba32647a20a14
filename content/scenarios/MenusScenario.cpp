#include "content/scenarios/MenusScenario.h"

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/MenuScene.h"
#include "content/scenes/MenuTaps.h"
#include "content/scenes/StartupScene.h"
#include "content/templates/DataTemplates.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceDump.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SkillType.h"
#include "game/data/TitleData.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIPopupManagerMain.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/FakeBackendService.h"

namespace content {
namespace {

using drennvale::PopupType;

constexpr float kDt = 1.0f / 64.0f;
constexpr std::string_view kData = "Scenarios/Menus/";

class Walk;
// What a step does before its tap: script the backend's answers, press a key.
using Prepare = void (*)(Walk&);

// One step of the walk: `before` (when given), tap `tap` (a path under the menu root; none for no tap),
// let the menu settle for `settle` seconds, print the dump of `shown` under `heading` (nothing without a
// heading); then tap `close` when given (a popup's close button). A path's last part "#ID" is the item
// button among its parent's children that shows the owned item of instance id ID.
struct Step {
    std::string_view heading;
    std::string_view tap;
    std::string_view shown;
    std::string_view close;
    Prepare before = nullptr;
    float settle = 0.5f;
};

void QueueSkillPurchase(Walk& walk);
void PressBack(Walk&);
void QueueLoadoutSave(Walk& walk);
void QueueFusion(Walk& walk);

// The skill roll lasts 2.08 s from the click to the upgrade popup.
constexpr float kSkillRoll = 2.5f;

// The equipment steps: the details of the first inventory item (a third tech item while both tech slots
// are taken), its equip toggle opening the slot chooser, and the map, which saves the loadout.
constexpr std::string_view kFirstInventoryItem = "Screens/Equip/Inventory/Viewport/Content/UI_EquipGearButton";
// The first-run flag's answer and the loadout save's.
constexpr std::string_view kLoadoutSaved =
    R"([{}, {"equippedItems": ["inst-w1", "inst-a1", "inst-h1", "inst-b1", "inst-t1", "inst-t2"]}])";

// Later screens and popups add their steps here, in the order a player would reach them.
constexpr Step kWalk[] = {
    {"Maps screen", "BottomBar/Maps", "Screens/Maps", {}},
    {"Map select popup", "Screens/Maps/btnMap", "Popups/MapSelect", "Popups/MapSelect/panel/btnClose"},
    {"Store screen", "BottomBar/Store", "Screens/Store", {}},
    {"Equip screen", "BottomBar/Equip", "Screens/Equip", {}},
    {"Item details popup", kFirstInventoryItem, "Popups/EquipItemDetails", {}},
    {"Slot chooser", "Popups/EquipItemDetails/panel/btnEquip", "Screens/Equip/SlotSelector", "BottomBar/Maps",
     QueueLoadoutSave},
    {{}, "BottomBar/Equip", {}, {}},
    {"Fusion screen", "Screens/Equip/btnFuse", "Screens/Fuse", {}},
    {{}, "Screens/Fuse/Candidates/Viewport/Content/#inst-a2", {}, {}},
    {{}, "Screens/Fuse/Candidates/Viewport/Content/#inst-a3", {}, {}},
    {"Fusion screen with three items in place", "Screens/Fuse/Candidates/Viewport/Content/#inst-a4", "Screens/Fuse", {}},
    // The reveal takes about a second.
    {"Fusion reward popup", "Screens/Fuse/btnFuse", "Popups/FusionReward", "Popups/FusionReward/panel/btnClose",
     QueueFusion, 1.5f},
    {{}, "Screens/Fuse/btnBack", {}, {}},
    {"Skills screen", "BottomBar/Skills", "Screens/Skills", {}},
    {"Skill upgraded popup", "Screens/Skills/btnBuy", "Popups/SkillUpgraded", "Popups/SkillUpgraded/panel/btnClose",
     QueueSkillPurchase, kSkillRoll},
    {"Skills screen after the purchase", {}, "Screens/Skills", {}},
    {"Skill tooltip", "Screens/Skills/Cells/Protection", "Popups/PopupMini", {}},
    {"Settings screen", "BottomBar/Settings", "Screens/Settings", {}},
    {"Quit confirmation", {}, "Popups/QuitConfirmation", "Popups/QuitConfirmation/panel/btnCancel", PressBack},
    {"Store from the soft currency", "TopBar/SC", "Screens/Store", {}},
    {"Store from the hard currency", "TopBar/HC", "Screens/Store", {}},
    {"Energy purchase popup", "TopBar/Energy", "Popups/BuyEnergy", "Popups/BuyEnergy/panel/btnClose"},
    {"Level counter", "TopBar/Level", "TopBar", {}},
};

class Walk {
public:
    Walk(std::vector<std::string>& lines, platform::FakeBackendService& backend) : m_Lines(lines), m_Backend(backend) {}

    platform::FakeBackendService& backend() { return m_Backend; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Engine.Step(kDt);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    engine::GameObject* Root() const { return FindMenuRoot(); }
    engine::GameObject* Find(std::string_view path) {
        engine::GameObject* root = Root();
        if (path.empty()) return root;
        engine::Transform* found = nullptr;
        if (const std::size_t item = path.rfind("/#"); item != std::string_view::npos) {
            engine::Transform* parent = root ? root->transform()->Find(path.substr(0, item)) : nullptr;
            found = parent ? ItemButton(*parent, path.substr(item + 2)) : nullptr;
        } else {
            found = root ? root->transform()->Find(path) : nullptr;
        }
        if (!found) Fail("no object at " + std::string(path));
        return found ? found->gameObject() : nullptr;
    }
    static engine::Transform* ItemButton(engine::Transform& parent, std::string_view instanceId) {
        for (engine::Transform* child : parent.children()) {
            const auto* button = child->gameObject()->GetComponent<drennvale::UIEquipGearButton>();
            if (button && child->gameObject()->activeSelf() && button->item.instanceId == instanceId) return child;
        }
        return nullptr;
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
    void Say(const std::string& line) { m_Lines.push_back(line); }
    void Fail(const std::string& why) {
        m_Lines.push_back("FAILED: " + why);
        m_Ok = false;
    }
    bool ok() const { return m_Ok; }

private:
    engine::Engine m_Engine;
    std::vector<std::string>& m_Lines;
    platform::FakeBackendService& m_Backend;
    bool m_Ok = true;
};

// The server improves Protection, owned for the first time, and returns the totals after the price.
void QueueSkillPurchase(Walk& walk) {
    std::vector<int> skills = drennvale::PlayerProfile::skills;
    const auto protection = static_cast<size_t>(drennvale::SkillType::Protection);
    if (protection < skills.size()) ++skills[protection];
    const std::vector<int>& costs = drennvale::TitleData::skillsData.cost;
    const auto bought = static_cast<size_t>(drennvale::PlayerProfile::GetTotalSkills());
    if (bought >= costs.size()) {
        walk.Fail("the scenario's title data prices no further skill upgrade");
        return;
    }
    const int cost = costs[bought];
    walk.backend().QueueCloudScriptResult({{"skills", skills},
                                           {"virtualCurrency",
                                            {{"SC", drennvale::PlayerProfile::sc - cost},
                                             {"HC", drennvale::PlayerProfile::hc},
                                             {"SK", drennvale::PlayerProfile::silverKey},
                                             {"GK", drennvale::PlayerProfile::goldenKey}}},
                                           {"timeReward", {{"startTime", 0}, {"blueprintSeed", 0}}},
                                           {"success", true}});
}

// The back key with no popup open asks whether to quit.
void PressBack(Walk&) { engine::InputScript::KeyTap(engine::KeyCode::Escape); }

void QueueLoadoutSave(Walk& walk) {
    for (const engine::Json& answer : engine::Json::parse(kLoadoutSaved)) walk.backend().QueueCloudScriptResult(answer);
}

// The three vests make one of the next rarity, kept under the first one's instance id; the fusion costs
// nothing here, so the totals stay.
void QueueFusion(Walk& walk) {
    const auto& blueprints = drennvale::PlayerProfile::blueprints;
    walk.backend().QueueCloudScriptResult(
        {{"success", true},
         {"instanceId", "inst-a2"},
         {"itemId", "armor_vest"},
         {"itemClass", "armor"},
         {"rarity", 1},
         {"level", 1},
         {"revokedId", {"inst-a3", "inst-a4"}},
         {"virtualCurrency", {{"SC", drennvale::PlayerProfile::sc}, {"HC", drennvale::PlayerProfile::hc}}},
         {"blueprints",
          {{"weapon", blueprints.weapon},
           {"armor", blueprints.armor},
           {"helmet", blueprints.helmet},
           {"backpack", blueprints.backpack},
           {"tech", blueprints.tech}}}});
}

constexpr std::string_view kPages = "http://pages.menus/";
constexpr int kStartupFrames = 64 * 30;

// The scripted backend's answers, from the scenario's data files: the sign-in carries the title data
// and the account, the profile load gets the profile, the catalog its items. The connection pages
// answer that the servers are up and this version is current.
bool ScriptAnswers(Walk& walk, platform::FakeBackendService& backend, engine::ScriptedHttpTransport& pages) {
    auto signIn = engine::Resources::Load<platform::LoginResult>(std::string(kData) + "SignIn");
    auto titleJson = engine::Resources::LoadJson(std::string(kData) + "TitleData");
    auto profile = engine::Resources::LoadJson(std::string(kData) + "Profile");
    auto catalog = engine::Resources::Load<platform::GetCatalogItemsResult>(std::string(kData) + "Catalog");
    if (!signIn || !titleJson || !profile || !catalog || !signIn->InfoResultPayload || !titleJson->is_object()) {
        walk.Fail("the scenario's data files cannot be read");
        return false;
    }
    std::vector<platform::TitleDataEntry> title;
    for (auto it = titleJson->begin(); it != titleJson->end(); ++it)
        if (it.value().is_string()) title.push_back({it.key(), it.value().get<std::string>()});
    signIn->InfoResultPayload->TitleData = std::move(title);
    backend.loginWithAndroidDeviceID.defaultResult = *signIn;
    backend.QueueCloudScriptResult(*profile);
    // The clock's polls between the walk's own calls.
    backend.executeCloudScript.defaultResult.FunctionResult = {{"backendTime", profile->value("time", 0LL)}};
    backend.SetDefaultCatalog(*catalog);
    // The scripted client reads as signed in throughout (the catalog waits for it), so the first start
    // signs in as a restart does.
    backend.loggedIn = true;
    drennvale::MyProfile::restarting = true;
    pages.Answer("/status.html", 200, "ok");
    pages.Answer("/version2.html", 200, R"({"android": 1, "ios": 1})");
    return true;
}

// From the start-up scene to the menu scene, as the game starts.
bool StartUp(Walk& walk) {
    RegisterStartupScene({{std::string(kPages)}});
    engine::SceneManager::LoadScene(0);
    for (int frame = 0; frame < kStartupFrames && !FindMenuRoot(); ++frame) walk.Frames(1);
    if (!FindMenuRoot() || !drennvale::PlayerProfile::loaded) {
        walk.Fail("the start-up scene did not reach the menu signed in");
        return false;
    }
    walk.Say("start-up scene: connected, signed in, title data, profile and catalog loaded; the menu scene");
    return true;
}

}  // namespace

std::vector<std::string> RunMenusScenario(bool& ok) {
    std::vector<std::string> lines;
    engine::LogCapture log;
    {
        auto backend = std::make_shared<platform::FakeBackendService>();
        Walk walk(lines, *backend);
        platform::BackendService::Install(backend);
        auto pages = std::make_shared<engine::ScriptedHttpTransport>();
        engine::Http::SetTransport(pages);
        if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
        RegisterMenuScene();
        engine::SceneManager::Register(2, "game", [] {});
        engine::EventSystem::current().SetRoutesInput(false);
        if (ScriptAnswers(walk, *backend, *pages) && StartUp(walk)) {
            walk.Frames(2);
            walk.Print("Menu", "");
            for (const Step& step : kWalk) {
                if (step.before) step.before(walk);
                if (!step.tap.empty()) walk.Tap(step.tap);
                walk.Seconds(step.settle);
                if (!step.heading.empty()) walk.Print(step.heading, step.shown);
                if (!step.close.empty()) {
                    walk.Tap(step.close);
                    walk.Frames(2);
                }
            }
            // The offer the stage manager makes when the menu starts with a saved run.
            if (auto* popups = drennvale::UIPopupManagerMain::Instance()) popups->ShowPopup(PopupType::ResumeProgress);
            walk.Frames(2);
            walk.Print("Resume offer", "Popups/ResumeProgress");
            walk.Tap("Popups/ResumeProgress/panel/btnCancel");
            walk.Frames(2);
        }
        for (const std::string& error : log.Errors()) walk.Fail("error logged: " + error);
        ok = walk.ok();
        engine::SceneManager::ClearRegistry();
    }
    engine::Http::SetTransport(nullptr);
    platform::BackendService::Install(nullptr);
    return lines;
}

}  // namespace content
