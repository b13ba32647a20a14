#include "content/scenarios/MenusScenario.h"

#include <memory>
#include <sstream>
#include <string_view>

#include "content/scenes/MenuScene.h"
#include "content/scenes/MenuTaps.h"
#include "content/templates/DataTemplates.h"
#include "engine/core/Log.h"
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
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/popups/UIPopupInsufficientSC.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/FakeBackendService.h"

namespace content {
namespace {

constexpr float kDt = 1.0f / 64.0f;
constexpr std::string_view kData = "Scenarios/Menus/";

// Shows the soft-currency popup for 1,000 missing coins, as an upgrade short of coins would.
void OpenInsufficientSC() {
    if (auto* popups = drennvale::UIPopupManagerMain::Instance())
        if (auto* popup = popups->ShowPopup<drennvale::UIPopupInsufficientSC>(drennvale::PopupType::InsufficientSC))
            popup->Setup(1000, nullptr);
}

// One step of the walk: tap `tap` (a path under the menu root), or run `open` instead, let the menu settle
// for `settle` seconds, print the dump of `shown` under `heading`; then tap `close` when given (a popup's
// close button). `answer` names a data file queued as the backend's next cloud-function result first.
struct Step {
    std::string_view heading;
    std::string_view tap;
    std::string_view shown;
    std::string_view close;
    std::string_view answer = {};
    float settle = 0.5f;
    void (*open)() = nullptr;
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
    {"Crate opening popup", "Screens/Store/ScrollView/Viewport/Content/Crates/Silver/buyButton", "Popups/CrateReward",
     "Popups/CrateReward/bgButton", "OpenCrate", 4},
    {"Insufficient hard currency popup", "Screens/Store/ScrollView/Viewport/Content/Crates/Golden/buyButton",
     "Popups/InsufficientHC", "Popups/InsufficientHC/panel/btnClose"},
    {"Insufficient soft currency popup",
     {},
     "Popups/InsufficientSC",
     "Popups/InsufficientSC/panel/btnClose",
     {},
     0.5f,
     OpenInsufficientSC},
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
                if (!step.answer.empty()) {
                    if (auto answer = engine::Resources::LoadJson(std::string(kData) + std::string(step.answer)))
                        backend->QueueCloudScriptResult(*answer);
                    else
                        walk.Fail("no answer " + std::string(step.answer));
                }
                if (step.open)
                    step.open();
                else
                    walk.Tap(step.tap);
                walk.Seconds(step.settle);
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
