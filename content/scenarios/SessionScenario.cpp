/*
 * Drives a whole play session through the menu and the stage, from the start-up scene to the quit,
 * and returns its printed lines with a verdict. Run sets up the assets, scenes and a logging
 * backend, then takes the steps of kSteps in order; each step taps real interface objects and
 * reports an Outcome. Time moves only through Session::Frame, which the waits, taps and runs all
 * go through, so the server clock, the scripted player and the watchers stay in step with the
 * engine. After the first failed step only the quit is still taken. At the end the captured log is
 * searched for secrets and errors before the verdict is written.
 */
#include "content/scenarios/SessionScenario.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/scenarios/BackendCallLog.h"
#include "content/scenarios/ChapterScenario.h"
#include "content/scenarios/InterfaceWatcher.h"
#include "content/scenarios/RunWatcher.h"
#include "content/scenarios/ScriptedPlayer.h"
#include "content/scenarios/StartupSteps.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/MenuTaps.h"
#include "content/scenes/StageScene.h"
#include "content/scenes/StartupScene.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Random.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceDump.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/AssetStore.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SkillType.h"
#include "game/data/TitleData.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/UIPopupAreaProgress.h"
#include "game/stage/UIPopupBackToMenu.h"
#include "game/stage/UIPopupPause.h"
#include "game/stage/UIPopupReachedStage.h"
#include "game/stage/hud/UIHUD.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "platform/device/DeviceBridge.h"

namespace content {
namespace {

using drennvale::PlayerProfile;

// A power of two, so the step is exact in binary and adding it up brings no rounding drift; half a
// second is exactly 32 frames.
constexpr float kDt = 1.0f / 64.0f;
// This limit and the other waits in seconds are measured by Until on the engine's real time, not
// in frames.
constexpr float kStartupSeconds = 60;
constexpr float kStageSceneSeconds = 10;  // the stage scene's background load and its start
// Turned into a count of frames in PlayRun, so the limit does not depend on how the game scales
// its time.
constexpr int kRunMinutes = 30;           // of game time, before a run is called stuck
constexpr float kResultsSeconds = 30;     // real time the result popups may take to allow closing
// 32 frames at the fixed step. Some waits use it doubled or four times over, which makes one or
// two seconds.
constexpr float kSettle = 0.5f;           // after a tap, before looking at what it did
constexpr float kPopupSeconds = 10;       // a popup's animation and its server call

// Where the menu's controls are, under its root.
constexpr std::string_view kPlayButton = "Screens/Maps/btnPlay";
constexpr std::string_view kDailyButton = "Screens/Maps/btnDailyRewards";
// The buttons on the map may be absent; OpenFromMap then shows the popup directly.
constexpr std::string_view kTimeButton = "Screens/Maps/btnTimeRewards";
// The parent of the day cells. Its presence also tells DailyReward whether the popup exists at
// all.
constexpr std::string_view kDailyDays = "Popups/DailyRewards/panel/Days";
constexpr std::string_view kTimeCollect = "Popups/TimeRewards/panel/collectButton";
// In milliseconds, like the server clock, so one minute.
constexpr std::int64_t kClockMargin = 60 * 1000;  // past the moment the timed reward is due
constexpr std::string_view kSilverCrate = "Screens/Store/ScrollView/Viewport/Content/Crates/Silver/buyButton";
// Shares its parent with the buy button; Crate taps this one instead while it is active.
constexpr std::string_view kSilverCrateFree = "Screens/Store/ScrollView/Viewport/Content/Crates/Silver/adButton";
constexpr std::string_view kInventory = "Screens/Equip/Inventory/Viewport/Content";
constexpr std::string_view kSkillBuy = "Screens/Skills/btnBuy";
constexpr std::string_view kSoundSwitch = "Screens/Settings/Sfx";
constexpr std::string_view kQuitConfirm = "Popups/QuitConfirmation/panel/btnConfirm";

// Indexed by slot number, with one entry for each of the profile's slots; the last two slots carry
// the same name.
const char* const kSlots[PlayerProfile::kSlotCount] = {"weapon", "armor", "helmet", "backpack", "tech", "tech"};
// Indexed in parallel with PlayerProfile::skills, so the order has to follow that list. A wrong
// order would print a level under another skill's name.
const char* const kSkills[] = {"Vitality",   "Lethal",    "Healer",   "Protection",     "Athletic",
                               "Regenerate", "Berserker", "Benefits", "Initial_Powerup"};

// "1,000": counts as the menus show them.
std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that earlier insertions do not move later positions. 1234567 has
    // seven digits: the first comma goes in at 4, the next at 1, giving 1,234,567. Stopping above
    // 0 keeps 123 from getting a comma in front.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return (value < 0 ? "-" : "") + digits;
}

// How a step ended: taken, not due for this player, not reachable yet (its feature is not built), or
// failed.
struct Outcome {
    // Done is the default, so a step that returns an empty Outcome has succeeded. NotDue and
    // NotBuilt leave the session's verdict alone; only Failed turns it and stops the later steps.
    enum Kind { Done, NotDue, NotBuilt, Failed } kind = Done;
    std::string why;
};

// Declared ahead so that Step can hold a pointer to one of its methods.
class Session;
// One step of the session, in the order a player takes them; each feature adds its step here.
struct Step {
    // Printed in the trace and in the list of steps not taken.
    const char* name;
    Outcome (Session::*take)();
};

// Holds everything one session shares between its steps: the engine, the trace, the clock jump and
// the player and watcher of the run in progress. Steps leave the game where the next one can go
// on, so they depend on the order of kSteps.
class Session {
public:
    Session(const SessionOptions& options, SessionRun& run)
        : m_Options(options), m_Run(run), m_Trace(run.lines), m_Interface(m_Trace) {}

    void Run();

    Outcome StartUp();
    Outcome Tutorial();
    Outcome PlayChapter();
    Outcome DailyReward();
    Outcome Crate();
    Outcome EquipAndUpgrade();
    Outcome Fusion();
    Outcome Skill();
    Outcome TimedReward();
    Outcome Settings();
    Outcome Quit();

private:
    // One frame: the server clock set, the answers of the last frame in, the player's move, the step,
    // then everything watched.
    void Frame();
    // The server's clock: the engine's real time from the session's start, plus the jumps made.
    void SetServerClock();
    void Seconds(float seconds);
    // Steps frames until `done` holds, at most `seconds` of real time; false when it never held.
    bool Until(const std::function<bool()>& done, float seconds);

    // A tap on the object as a finger would make it, then a frame; whether it reached a control that takes taps.
    bool Tap(engine::GameObject* object);
    // A tap on the object at `path` under the menu root, as a finger would make it; false (logged) when
    // the object is missing, hidden or covered.
    bool TapMenu(std::string_view path);
    // A tap on the child `child` of a stage popup.
    bool TapIn(engine::GameObject* popup, std::string_view child);
    // The object at `path` under the menu root, or null.
    static engine::GameObject* FindMenu(std::string_view path);
    // Asks only whether the object is in the menu's tree, not whether it is visible or can be
    // tapped. Steps use it to tell a screen that is not there from one that fails.
    static bool Exists(std::string_view path) { return FindMenu(path) != nullptr; }
    static drennvale::UIPopup* MenuPopup(drennvale::PopupType type);
    static bool MenuPopupShown(drennvale::PopupType type);
    // Opens a menu popup by its button on the map (shown as the button would while the map has none).
    bool OpenFromMap(std::string_view button, drennvale::PopupType type);
    // Taps the popup's close button until it is gone (closing may be refused for a while).
    bool CloseMenuPopup(drennvale::PopupType type);
    // Adds a line stamped with the game time; PrintDump and PrintProfile write to the run's lines
    // directly and carry no stamp.
    void Print(const std::string& line) { m_Trace.Log(line); }
    void PrintDump(const engine::GameObject* object);
    void PrintProfile(const char* heading);

    // A run from its first frame: the scripted player fights until `stop` holds or the run ends.
    bool PlayRun(ChapterRun& run, RunWatcher& watcher, const std::function<bool()>& stop);
    // After a match over: the results shown and tapped away, back to the menu.
    bool Results();
    bool MenuShown() const;

    // Options and run are held by reference, so both have to outlive the session.
    const SessionOptions& m_Options;
    SessionRun& m_Run;
    // Has to stay declared before m_Interface, which is constructed from it; members are built in
    // the order of their declaration.
    ScenarioTrace m_Trace;
    engine::Engine m_Engine;
    // Filled only while StartUp runs; Frame prints the steps reached as long as it holds a value.
    std::optional<StartupSteps> m_Startup;
    InterfaceWatcher m_Interface;
    // These two point at objects on the stack of PlayRun and its caller. They are set only while a
    // run is played, and Frame checks them for null.
    RunWatcher* m_Watcher = nullptr;
    ScriptedPlayer* m_Player = nullptr;
    // Kept apart from m_Player so that the player stops acting at the end of the run while the
    // results are still being closed.
    bool m_Fighting = false;
    // Only TimedReward adds to it, always a positive number of milliseconds, so the server clock
    // never goes back.
    std::int64_t m_ClockJump = 0;  // the server clock moved on beyond the engine's real time
    // Makes Run pass over the remaining steps except the quit.
    bool m_FailedBefore = false;
};

// The order matters: start-up has to bring up the menu before anything can be tapped, the tutorial
// waits for the stage scene loading beside it, and the later steps use what the run and the
// rewards have brought.
constexpr Step kSteps[] = {
    {"start-up", &Session::StartUp},
    {"first-run tutorial", &Session::Tutorial},
    {"chapter run", &Session::PlayChapter},
    {"daily reward", &Session::DailyReward},
    {"crate", &Session::Crate},
    {"equip and upgrade", &Session::EquipAndUpgrade},
    {"fusion", &Session::Fusion},
    {"skill", &Session::Skill},
    {"timed reward", &Session::TimedReward},
    {"settings", &Session::Settings},
    {"quit", &Session::Quit},
};

void Session::SetServerClock() {
    const double real = engine::Time::realtimeSinceStartupAsDouble();
    // The engine's seconds become milliseconds. After 12.5 s without a jump the clock stands 12500
    // past its start. The value is kept even when nobody takes the clock, because the summary
    // reads it at the end.
    m_Run.clockEnd = m_Options.clockStart + std::llround(real * 1000.0) + m_ClockJump;
    if (m_Options.setServerClock) m_Options.setServerClock(m_Run.clockEnd);
}

void Session::Frame() {
    // Set first, so that a call made during this frame meets a server that already has the frame's
    // time.
    SetServerClock();
    // Real answers arrive before simulated time moves on, so every run steps alike.
    engine::Http::WaitIdle(std::chrono::seconds(15));
    // Acts before the step, so the engine sees the button and camera changes within the same
    // frame.
    if (m_Player && m_Fighting) m_Player->Act(m_Trace);
    m_Engine.Step(kDt);
    if (m_Startup)
        for (const std::string& step : m_Startup->Reached()) Print("start-up: " + step);
    // Both watchers look after the step, when the frame's changes are complete.
    m_Interface.Observe();
    if (m_Watcher) m_Watcher->Observe();
}

void Session::Seconds(float seconds) {
    // Adding a half before the cut rounds to the nearest whole frame, so 0.5 s gives 32 frames and
    // not 31 through a small division error.
    for (int i = static_cast<int>(seconds / kDt + 0.5f); i > 0; --i) Frame();
}

// The condition is tested before the first frame, so one that already holds costs no time.
bool Session::Until(const std::function<bool()>& done, float seconds) {
    const double until = engine::Time::realtimeSinceStartupAsDouble() + seconds;
    // Tested again before the time limit, so a condition that comes true in the very last frame
    // still counts. The condition may step frames itself, as the one in CloseMenuPopup does.
    while (!done()) {
        if (engine::Time::realtimeSinceStartupAsDouble() >= until) return false;
        Frame();
    }
    return true;
}

bool Session::MenuShown() const {
    const drennvale::UIMainMenu* menu = drennvale::UIMainMenu::Instance();
    // Both are needed: the menu object can exist while a stage is being played in front of it.
    return menu && menu->shown();
}

bool Session::TapMenu(std::string_view path) {
    // A missing object and a tap that reached no control end in the same logged line, so the path
    // in the trace is the only hint to which control it was.
    if (engine::GameObject* found = FindMenu(path); found && Tap(found)) return true;
    Print("could not tap " + std::string(path));
    return false;
}

bool Session::Tap(engine::GameObject* object) {
    const bool reached = TapObject(object);
    // The frame is run even when the tap reached nothing, so time moves on and repeated tries
    // cannot loop for ever.
    Frame();  // what the tap did is seen as the frame ends
    return reached;
}

engine::GameObject* Session::FindMenu(std::string_view path) {
    engine::GameObject* root = FindMenuRoot();
    // Null at either level gives null, so callers can ask before the menu has been built.
    engine::Transform* found = root ? root->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

drennvale::UIPopup* Session::MenuPopup(drennvale::PopupType type) {
    const drennvale::UIPopupManagerMain* popups = drennvale::UIPopupManagerMain::Instance();
    // Null before the menu's popup manager exists as well as for a popup it does not give.
    return popups ? popups->GetPopup(type) : nullptr;
}

bool Session::MenuPopupShown(drennvale::PopupType type) {
    const drennvale::UIPopupManagerMain* popups = drennvale::UIPopupManagerMain::Instance();
    return popups && popups->IsShowing(type);
}

bool Session::CloseMenuPopup(drennvale::PopupType type) {
    // The path is built from the name of the popup type, so a popup can be closed here only when
    // its object carries that name and has its button under panel.
    const std::string close = "Popups/" + drennvale::ToString(type) + "/panel/btnClose";
    return Until(
        [&] {
            // Checked before the tap, so a popup already closed counts as success without touching
            // anything.
            if (!MenuPopupShown(type)) return true;
            if (engine::GameObject* button = FindMenu(close)) Tap(button);
            // Checked again because Tap has run a frame; a popup that refuses to close keeps the
            // loop tapping until the time is over.
            return !MenuPopupShown(type);
        },
        kPopupSeconds);
}

bool Session::OpenFromMap(std::string_view button, drennvale::PopupType type) {
    if (Exists(button)) {
        // A button that exists but cannot be tapped is a failure; showing the popup directly
        // stands in only for a button that is not there.
        if (!TapMenu(button)) return false;
    } else if (drennvale::UIPopupManagerMain* popups = drennvale::UIPopupManagerMain::Instance()) {
        // Without the map's button the popup is shown as the button shows it.
        Print("the map has no button for " + drennvale::ToString(type) + ": the popup is shown as the button would");
        // Unlike Tap, this call runs no frame of its own, so one follows.
        popups->ShowPopup(type);
        Frame();
    }
    // Two seconds for the popup to come up.
    return Until([type] { return MenuPopupShown(type); }, kSettle * 4);
}

bool Session::TapIn(engine::GameObject* popup, std::string_view child) {
    // The child is looked up relative to the popup, since the stage's popups are not under the
    // menu root.
    engine::Transform* found = popup ? popup->transform()->Find(child) : nullptr;
    if (found && Tap(found->gameObject())) return true;
    Print("could not tap " + std::string(child));
    return false;
}

void Session::PrintDump(const engine::GameObject* object) {
    std::istringstream dump(engine::DumpInterfaceTree(object));
    // The dump is one text with line breaks; it is split so that each row is a line of the run
    // with its own indent.
    for (std::string line; std::getline(dump, line);) m_Run.lines.push_back("    " + line);
}

void Session::PrintProfile(const char* heading) {
    std::vector<std::string>& lines = m_Run.lines;
    // The level is stored from zero and shown from one, as are item and skill levels below;
    // chapter and stage are printed as stored.
    lines.push_back(std::string(heading) + ": level " + std::to_string(PlayerProfile::level() + 1) + " (xp " +
                    Grouped(PlayerProfile::xp) + "), chapter " + std::to_string(PlayerProfile::chapter) + " stage " +
                    std::to_string(PlayerProfile::stage) + " reached, " + std::to_string(PlayerProfile::battles) +
                    " battles");
    lines.push_back("  currencies: SC " + Grouped(PlayerProfile::sc) + ", HC " + Grouped(PlayerProfile::hc) +
                    ", golden keys " + std::to_string(PlayerProfile::goldenKey) + ", silver keys " +
                    std::to_string(PlayerProfile::silverKey) + "; energy " +
                    std::to_string(PlayerProfile::energyData.energy) + "/" +
                    std::to_string(PlayerProfile::energyData.maxEnergy));
    // Items are joined with commas, and the separator is put in front of all but the first, so an
    // empty list leaves an empty text.
    std::string items;
    for (const PlayerProfile::PlayerItem& item : PlayerProfile::items)
        items += (items.empty() ? "" : ", ") + item.id + " rarity " + std::to_string(item.rarity) + " Lv." +
                 std::to_string(item.level + 1) + (item.Equipped() ? " (equipped)" : "");
    lines.push_back("  items " + std::to_string(PlayerProfile::items.size()) + (items.empty() ? "" : ": " + items));
    std::string equipped;
    // An empty slot prints a dash. A slot holding an instance whose item data has no id prints a
    // question mark, which shows a loadout pointing at an item the profile does not know.
    for (int slot = 0; slot < PlayerProfile::kSlotCount; ++slot) {
        const std::string& instance = PlayerProfile::equippedItems[static_cast<size_t>(slot)];
        const std::string id = instance.empty() ? std::string("-") : PlayerProfile::GetItemData(instance).id;
        equipped += std::string(slot ? ", " : "") + kSlots[slot] + " " + (id.empty() ? "?" : id);
    }
    lines.push_back("  equipped: " + equipped);
    std::string skills;
    // Stops at the shorter of the two lists. A negative level means the skill is not owned and is
    // left out, so a stored 0 prints as Lv.1.
    for (size_t i = 0; i < PlayerProfile::skills.size() && i < std::size(kSkills); ++i)
        if (PlayerProfile::skills[i] >= 0)
            skills += (skills.empty() ? "" : ", ") + std::string(kSkills[i]) + " Lv." +
                      std::to_string(PlayerProfile::skills[i] + 1);
    lines.push_back("  skills: " + (skills.empty() ? std::string("none") : skills));
    const drennvale::Json::Blueprints& b = PlayerProfile::blueprints;
    lines.push_back("  blueprints: weapon " + Grouped(b.weapon) + ", armor " + Grouped(b.armor) + ", helmet " +
                    Grouped(b.helmet) + ", backpack " + Grouped(b.backpack) + ", tech " + Grouped(b.tech));
}

Outcome Session::StartUp() {
    // Created before the scene is loaded so that no early step is missed. The function passed in
    // tells it when the menu root is there.
    m_Startup.emplace([] { return FindMenuRoot() != nullptr; });
    engine::SceneManager::LoadScene(0);
    const bool menu = Until(
        [this] {
            // Three signs have to hold at once: the steps' own end, the menu being shown, and the
            // map as its active screen. Later steps tap controls on the map and would fail on an
            // earlier one.
            const auto* screens = drennvale::UIScreenManager::Instance();
            return m_Startup->menuReached() && MenuShown() && screens &&
                   screens->GetActiveScreen() == drennvale::ScreenType::Maps;
        },
        kStartupSeconds);
    // Read before the reset, which destroys the tracker along with its list.
    std::vector<std::string> missing = m_Startup->Missing();
    m_Startup.reset();
    if (!menu) {
        // With no step missing the wait can only have failed on the menu or its screen, so the map
        // is named instead.
        std::string names;
        for (const std::string& step : missing) names += (names.empty() ? "" : ", ") + step;
        return {Outcome::Failed, "the menu was not reached (missing: " + (names.empty() ? "the map" : names) + ")"};
    }
    PrintProfile("profile at sign-in");
    return {};
}

// Returns true when the run stopped by the caller's condition, or ended in a match over whose
// results were closed with the menu back. The watcher is the caller's, who can still ask it
// afterwards how the run ended.
bool Session::PlayRun(ChapterRun& run, RunWatcher& watcher, const std::function<bool()>& stop) {
    // The first-run behaviour depends on the saved key of the drag step, so it is read anew for
    // each run: a player who did the drag in the tutorial no longer drags in the chapter run.
    ScriptedPlayer player(true, !drennvale::PrefsWrapper::HasKey(drennvale::PrefKeys::tutorialDrag));
    // Bound before the pointers are set, so an incomplete scene returns without leaving Frame
    // anything to call.
    if (!watcher.Bind() || !player.Bind()) {
        Print("the stage scene is incomplete");
        return false;
    }
    m_Watcher = &watcher;
    m_Player = &player;
    m_Fighting = true;
    // 30 minutes of 60 seconds at 64 frames make 115200 frames.
    const int maxFrames = kRunMinutes * 60 * 64;
    int frames = 0;
    for (; frames < maxFrames && !watcher.matchOver() && !stop(); ++frames) Frame();
    // The player stops acting but stays reachable, and its fire button is let go so that it does
    // not stay pressed into the menu or the next run.
    m_Fighting = false;
    player.Release();
    run.frames += frames;
    // Asked again instead of comparing the frame count, so a run that ends on the last allowed
    // frame is not called stuck.
    const bool ended = watcher.matchOver() || stop();
    if (!ended) Print("the run was stopped: it took too long");
    bool back = ended;
    // Skipped when the run was stopped from outside, since no result popups come then.
    if (watcher.matchOver()) {
        // The results: each popup's rewards are printed once it may close, then it is tapped away.
        const double until = engine::Time::realtimeSinceStartupAsDouble() + kResultsSeconds;
        auto* area = m_Engine.FindObjectOfType<drennvale::UIPopupAreaProgress>(true);
        auto* reached = m_Engine.FindObjectOfType<drennvale::UIPopupReachedStage>(true);
        bool areaShown = false, reachedShown = false;
        back = false;
        for (;;) {
            // Printed once, and before CloseResults below: both wait for the same CanClose, so the
            // other order would tap the popup away before its content was written.
            if (area && !areaShown && area->gameObject()->activeInHierarchy() && area->CanClose()) {
                areaShown = true;
                Print("area progress shown:");
                PrintDump(area->gameObject());
            }
            if (reached && !reachedShown && reached->gameObject()->activeInHierarchy() && reached->CanClose()) {
                reachedShown = true;
                Print("rewards shown:");
                PrintDump(reached->gameObject());
            }
            // Having no popup open is not enough, because that is also true before the first one
            // appears. The loop ends only when the menu is shown as well, and the assignment keeps
            // that answer for the return value.
            if (player.CloseResults(m_Trace) && (back = MenuShown())) break;
            if (engine::Time::realtimeSinceStartupAsDouble() >= until) {
                Print("the result popups did not close");
                break;
            }
            Frame();
        }
        // Gives the menu half a second to settle before the next step taps on it.
        Seconds(kSettle);
    }
    // The summary goes to the run's own lines, so it has to come before they are copied to the
    // session below.
    watcher.Summarise();
    // Cleared before returning, because the player dies with this method and the watcher with its
    // caller.
    m_Watcher = nullptr;
    m_Player = nullptr;
    for (const std::string& line : run.lines) m_Run.lines.push_back(line);
    run.lines.clear();
    return back;
}

Outcome Session::Tutorial() {
    // The stage manager begins it by itself once the stage scene has started beside the menu.
    const bool due = !drennvale::PrefsWrapper::HasKey(drennvale::PrefKeys::tutorial) && PlayerProfile::battles <= 0;
    // Waited for even when no tutorial is due, because the scene loads beside the menu for an old
    // player too and the later chapter run needs it.
    if (!Until([] { return drennvale::StageManager::Instance() != nullptr; }, kStageSceneSeconds))
        return {Outcome::Failed, "the stage scene did not load beside the menu"};
    if (!due) {
        Seconds(kSettle);  // the stage scene's start, which would offer a saved run
        return {Outcome::NotDue, "this player has played before"};
    }
    // Being in game is the sign that the tutorial began; nothing is tapped to start it.
    if (!Until([] { return drennvale::Utils::InGame(); }, kStageSceneSeconds))
        return {Outcome::Failed, "the first-run tutorial did not start"};
    ChapterRun run;
    RunWatcher watcher(run, m_Trace);
    const drennvale::StageManager* stages = drennvale::StageManager::Instance();
    // The number of stages in the loaded chapter, or 0 without a stage manager.
    run.stageCount = stages ? static_cast<int>(stages->stages.size()) : 0;
    // Its first stage, then the player leaves for the menu as soon as the next one has begun.
    const bool played = PlayRun(run, watcher, [stages] { return stages && stages->currentStage >= 1; });
    // Covers an incomplete scene, a run that took too long and results that did not close.
    if (!played) return {Outcome::Failed, "the tutorial's first stage was not played"};
    if (MenuShown()) return {};  // the run ended on its own (the player died)
    Print("the player leaves the run: pause, menu, confirm");
    auto* hud = drennvale::UIHUD::Instance();
    engine::Transform* pauseButton = hud ? hud->transform()->Find("PauseButton") : nullptr;
    if (!pauseButton || !Tap(pauseButton->gameObject())) return {Outcome::Failed, "no pause button to tap"};
    // Lets the popup open before it is searched. The same pause stands before the confirmation,
    // which the tap on BackToMenu brings up.
    Seconds(kSettle);
    auto* pause = m_Engine.FindObjectOfType<drennvale::UIPopupPause>(true);
    if (!pause || !TapIn(pause->gameObject(), "BackToMenu")) return {Outcome::Failed, "the pause popup did not open"};
    Seconds(kSettle);
    auto* confirm = m_Engine.FindObjectOfType<drennvale::UIPopupBackToMenu>(true);
    if (!confirm || !TapIn(confirm->gameObject(), "OK")) return {Outcome::Failed, "no confirmation to leave"};
    // The step succeeds only once the menu is back, since each later step starts from it.
    if (!Until([this] { return MenuShown(); }, kStageSceneSeconds)) return {Outcome::Failed, "the menu did not return"};
    Seconds(kSettle);
    return {};
}

Outcome Session::PlayChapter() {
    // Read before the tap, because starting the run changes the energy and the line below prints
    // both values.
    const int energy = PlayerProfile::energyData.energy;
    const int chapter = PlayerProfile::currentChapter();
    Print(std::string(Exists(kPlayButton) ? "the play button" : "the play action") + " on the map: chapter " +
          std::to_string(chapter) + ", energy " + std::to_string(energy) + "/" +
          std::to_string(PlayerProfile::energyData.maxEnergy));
    // A button that is there has to take the tap; the direct call is used only on a map without
    // one.
    if (Exists(kPlayButton)) {
        if (!TapMenu(kPlayButton)) return {Outcome::Failed, "the play button could not be tapped"};
    } else {
        // Without the map's play button the play action is the account's, as the button calls it.
        drennvale::MyProfile::EnterGame(true, false);
    }
    // The tap alone proves nothing, as the start may be refused. The reason carries the energy
    // left, which is the first thing to look at then.
    if (!Until([] { return drennvale::Utils::InGame(); }, kStageSceneSeconds))
        return {Outcome::Failed,
                "the run did not start (energy " + std::to_string(PlayerProfile::energyData.energy) + ")"};
    Print("energy spent: " + std::to_string(energy) + " -> " + std::to_string(PlayerProfile::energyData.energy));
    ChapterRun run;
    RunWatcher watcher(run, m_Trace);
    const drennvale::StageManager* stages = drennvale::StageManager::Instance();
    run.stageCount = stages ? static_cast<int>(stages->stages.size()) : 0;
    // The condition never holds, so this run ends by a match over or by the limit of frames.
    const bool back = PlayRun(run, watcher, [] { return false; });
    // Checked before the menu's return, so a stuck run is reported as such and not as results that
    // failed to close.
    if (!watcher.matchOver()) return {Outcome::Failed, "no match over"};
    // Printed even when the menu did not come back, so the trace still shows what the run brought.
    Print("game over reported: stage " + std::to_string(drennvale::GameResult::currentStage) + " -> " +
          std::to_string(drennvale::GameResult::newStage) + ", xp " + Grouped(drennvale::GameResult::currentXp) +
          " -> " + Grouped(drennvale::GameResult::newXp) + "; now chapter " + std::to_string(PlayerProfile::chapter) +
          " stage " + std::to_string(PlayerProfile::stage) + ", SC " + Grouped(PlayerProfile::sc) + ", HC " +
          Grouped(PlayerProfile::hc) + ", " + std::to_string(PlayerProfile::items.size()) + " items");
    if (!back) return {Outcome::Failed, "the menu did not return after the results"};
    return {};
}

Outcome Session::DailyReward() {
    // Asks for the day cells and not for the button on the map, since OpenFromMap can do without
    // the button.
    if (!Exists(kDailyDays)) return {Outcome::NotBuilt, "the daily rewards popup is not built yet"};
    if (!OpenFromMap(kDailyButton, drennvale::PopupType::DailyRewards))
        return {Outcome::Failed, "the daily rewards did not open"};
    // The next day's cell carries the claim button once it is due.
    const std::string day =
        std::string(kDailyDays) + "/Day" + std::to_string(PlayerProfile::dailyRewardController.dayCount + 1);
    // The cell is numbered one past the days already collected: with a dayCount of 3 it is Day4.
    engine::GameObject* claim = FindMenu(day + "/btnClaim");
    if (FindMenu(day)) PrintDump(FindMenu(day));
    // A hidden claim button means the day is not due. The calendar is closed first, as it would
    // otherwise cover the controls of the next steps.
    if (!claim || !claim->activeInHierarchy()) {
        CloseMenuPopup(drennvale::PopupType::DailyRewards);
        return {Outcome::NotDue, "the next daily reward is not due yet"};
    }
    // Copied before the claim, since the profile's own values change with the answer and the line
    // below prints both.
    const int sc = PlayerProfile::sc, hc = PlayerProfile::hc;
    if (!Tap(claim)) return {Outcome::Failed, "the claim button could not be tapped"};
    // The calendar closes itself with the answer; an announcement of what was won may follow.
    if (!Until([] { return !MenuPopupShown(drennvale::PopupType::DailyRewards); }, kPopupSeconds))
        return {Outcome::Failed, "the daily rewards did not close"};
    // The result is ignored on purpose: without an announcement the condition holds at once, and
    // one that stays is no failure of the reward.
    Until([] { return !MenuPopupShown(drennvale::PopupType::GenericReward); }, kPopupSeconds);
    Print("daily reward collected: SC " + Grouped(sc) + " -> " + Grouped(PlayerProfile::sc) + ", HC " + Grouped(hc) +
          " -> " + Grouped(PlayerProfile::hc) + ", day " +
          std::to_string(PlayerProfile::dailyRewardController.dayCount));
    return {};
}

Outcome Session::Crate() {
    if (!Exists(kSilverCrate)) return {Outcome::NotBuilt, "the store's crate offers are not built yet"};
    // A reward announcement still covering the menu takes the taps.
    Until([] { return !MenuPopupShown(drennvale::PopupType::GenericReward); }, kPopupSeconds);
    // The offers are on the store screen, so it has to be opened before either button can take a
    // tap.
    if (!TapMenu("BottomBar/Store")) return {Outcome::Failed, "the store button could not be tapped"};
    Seconds(kSettle);
    // The growth of this number is the proof that the crate gave an item.
    const size_t before = PlayerProfile::items.size();
    // Once its wait is over the silver crate is free for a rewarded video instead of a key or its price.
    engine::GameObject* free = FindMenu(kSilverCrateFree);
    // The object may exist while the offer is switched off, so it has to be active to be chosen.
    const bool video = free && free->activeInHierarchy();
    if (video) Print("the silver crate is free for a video");
    if (!TapMenu(video ? kSilverCrateFree : kSilverCrate))
        return {Outcome::Failed, "the silver crate's offer could not be tapped"};
    if (!Until([] { return MenuPopupShown(drennvale::PopupType::CrateReward); }, kPopupSeconds))
        return {Outcome::Failed, "the crate popup did not open"};
    // The crate shakes until the server's answer, then bursts and shows the item won.
    auto* popup = MenuPopup(drennvale::PopupType::CrateReward);
    // Waits for both the new item and the end of the animation: printing earlier would show the
    // popup without its prize. It also makes sure the popup is not null for the dump below.
    if (!Until([&] { return PlayerProfile::items.size() > before && popup && popup->CanClose(); }, kPopupSeconds))
        return {Outcome::Failed, "the crate did not open"};
    Print("crate opened:");
    PrintDump(popup->gameObject());
    if (!CloseMenuPopup(drennvale::PopupType::CrateReward)) return {Outcome::Failed, "the crate popup did not close"};
    return {};
}

Outcome Session::EquipAndUpgrade() {
    if (!Exists(kInventory)) return {Outcome::NotBuilt, "the equipment screen is not built yet"};
    // Decided from the profile before anything is tapped, so the menu stays on the screen it was
    // on.
    if (PlayerProfile::items.empty()) return {Outcome::NotDue, "no item owned"};
    if (!TapMenu("BottomBar/Equip")) return {Outcome::Failed, "the equipment button could not be tapped"};
    Seconds(kSettle);
    // The first item of the inventory: its details, then the equip toggle.
    engine::GameObject* content = FindMenu(kInventory);
    engine::Transform* first =
        content && content->transform()->childCount() > 0 ? content->transform()->GetChild(0) : nullptr;
    // Items are owned but the list shows none, which is taken as all of them being worn. The step
    // goes back to the map, so the next one starts from there.
    if (!first) {
        TapMenu("BottomBar/Maps");
        Seconds(kSettle);
        return {Outcome::NotDue, "every item is equipped already"};
    }
    if (!Tap(first->gameObject())) return {Outcome::Failed, "the inventory item could not be tapped"};
    if (!Until([] { return MenuPopupShown(drennvale::PopupType::EquipItemDetails); }, kSettle * 4))
        return {Outcome::Failed, "the item details did not open"};
    PrintDump(MenuPopup(drennvale::PopupType::EquipItemDetails)->gameObject());
    // The button is a toggle; the first inventory cell is used because its item is one not worn
    // yet, so the tap puts it on.
    if (!TapMenu("Popups/EquipItemDetails/panel/btnEquip")) return {Outcome::Failed, "the equip toggle"};
    Seconds(kSettle);
    // Counts the filled slots, whichever item is in them; an item equipped earlier counts too.
    int equipped = 0;
    for (const std::string& slot : PlayerProfile::equippedItems) equipped += slot.empty() ? 0 : 1;
    Print("items equipped: " + std::to_string(equipped));
    if (equipped == 0) return {Outcome::Failed, "nothing was equipped"};
    // The upgrade wants blueprints of the item's kind beside the soft currency.
    const PlayerProfile::PlayerItem item = PlayerProfile::items.front();
    std::string why;
    if (!item.CanUpgrade()) {
        // No failure: the text travels with Done and is printed in brackets behind the step's
        // name.
        why = "the upgrade is not due: too few blueprints for " + item.id;
    } else {
        // The equip tap may have closed the details, and the upgrade button is inside them, so
        // they are opened again when needed.
        if (!MenuPopupShown(drennvale::PopupType::EquipItemDetails)) Tap(first->gameObject());
        Seconds(kSettle);
        if (!TapMenu("Popups/EquipItemDetails/panel/btnUpgrade")) return {Outcome::Failed, "the upgrade button"};
        // The item is looked up by its instance id each time, which finds the fresh level after
        // the server's answer replaces the data.
        Until([&] { return PlayerProfile::GetItemData(item.instanceId).level > item.level; }, kPopupSeconds);
        Print("upgraded: " + item.id + " Lv." + std::to_string(PlayerProfile::GetItemData(item.instanceId).level + 1));
    }
    CloseMenuPopup(drennvale::PopupType::EquipItemDetails);
    // Leaving the screen saves the loadout on the server.
    if (!TapMenu("BottomBar/Maps")) return {Outcome::Failed, "the map button could not be tapped"};
    Seconds(kSettle);
    return {Outcome::Done, why};
}

Outcome Session::Fusion() {
    // Three alike items (same definition and rarity) are what a fusion takes.
    std::map<std::pair<std::string, int>, int> alike;
    // Holds the size of the largest group. Counters start at 0 on first use, so three items of one
    // id and rarity give 3, while the same id at another rarity is counted separately.
    int most = 0;
    for (const PlayerProfile::PlayerItem& item : PlayerProfile::items)
        most = std::max(most, ++alike[{item.id, item.rarity}]);
    // The screen is checked first, so without it the step reports that, however many items match.
    if (!Exists("Screens/Fuse/btnFuse")) return {Outcome::NotBuilt, "the fusion screen is not built yet"};
    if (most < 3) return {Outcome::NotDue, "no three alike items"};
    return {Outcome::NotBuilt, "the session does not script a fusion yet"};
}

Outcome Session::Skill() {
    if (!Exists(kSkillBuy)) return {Outcome::NotBuilt, "the skills screen is not built yet"};
    if (!TapMenu("BottomBar/Skills")) return {Outcome::Failed, "the skills button could not be tapped"};
    Seconds(kSettle);
    // The total before the purchase, printed beside the new one.
    const int before = PlayerProfile::GetTotalSkills();
    // A button that takes no tap is read as an offer that does not stand, not as a failure.
    if (!TapMenu(kSkillBuy)) return {Outcome::NotDue, "the buy button is not offered"};
    // The roll hops over the cells and lands on the server's choice.
    if (!Until([] { return MenuPopupShown(drennvale::PopupType::SkillUpgraded); }, kPopupSeconds))
        return {Outcome::Failed, "no skill was upgraded"};
    // The popup comes only after the roll, so the total read here already includes the new level.
    Print("skills improved: " + std::to_string(before) + " -> " + std::to_string(PlayerProfile::GetTotalSkills()));
    PrintDump(MenuPopup(drennvale::PopupType::SkillUpgraded)->gameObject());
    if (!CloseMenuPopup(drennvale::PopupType::SkillUpgraded)) return {Outcome::Failed, "the popup did not close"};
    if (!TapMenu("BottomBar/Maps")) return {Outcome::Failed, "the map button could not be tapped"};
    Seconds(kSettle);
    return {};
}

Outcome Session::TimedReward() {
    if (!Exists(kTimeCollect)) return {Outcome::NotBuilt, "the timed rewards popup is not built yet"};
    // A negative level means the skill is not owned.
    if (PlayerProfile::GetSkillLevel(drennvale::SkillType::Benefits) < 0)
        return {Outcome::NotDue, "without the Benefits skill there is no timed reward"};
    // The player puts the phone away until the reward is due; back in the game the clock is pulled again.
    const std::int64_t due = PlayerProfile::timeReward.startTime + drennvale::TitleData::timeRewardData.minTime;
    // The time left plus a minute of margin. With the reward due in 90 minutes the clock moves on
    // by 91, and the trace prints 91.
    const std::int64_t wait = due - drennvale::MyProfile::backendTimestamp() + kClockMargin;
    // Zero or less means the reward has been due for at least the margin already, and no absence
    // is needed.
    if (wait > 0) {
        // The pause comes before the jump and gets a frame of its own, so the game goes to the
        // background with the old time and finds the new one only when it returns.
        engine::Application::SimulatePause(true);
        Frame();
        m_ClockJump += wait;
        // Before the game comes back: its return may ask the server at once, outside a frame.
        SetServerClock();
        Print("the game is in the background for " + std::to_string(wait / 60000) + " minutes");
        engine::Application::SimulatePause(false);
        // A second of frames for the return to the foreground and the calls it makes, before the
        // popup is opened.
        Seconds(kSettle * 2);
    }
    if (!OpenFromMap(kTimeButton, drennvale::PopupType::TimeRewards))
        return {Outcome::Failed, "the timed rewards did not open"};
    PrintDump(MenuPopup(drennvale::PopupType::TimeRewards)->gameObject());
    // Copied before the tap for the same before and after line as in the daily reward.
    const int sc = PlayerProfile::sc, hc = PlayerProfile::hc;
    if (!TapMenu(kTimeCollect)) return {Outcome::Failed, "the collect button could not be tapped"};
    // The popup closing is the sign that the reward was collected; only then are the new balances
    // read.
    if (!Until([] { return !MenuPopupShown(drennvale::PopupType::TimeRewards); }, kPopupSeconds))
        return {Outcome::Failed, "the timed rewards did not close"};
    Print("timed reward collected: SC " + Grouped(sc) + " -> " + Grouped(PlayerProfile::sc) + ", HC " + Grouped(hc) +
          " -> " + Grouped(PlayerProfile::hc));
    return {};
}

Outcome Session::Settings() {
    if (!TapMenu("BottomBar/Settings")) return {Outcome::Failed, "the settings button could not be tapped"};
    Seconds(kSettle);
    std::string why;
    // The switch may be absent although the screen opens; the step then still visits the screen
    // and says so in its result.
    if (Exists(kSoundSwitch)) {
        // The sound switch off, then on again: each tap redraws it from the setting.
        for (int i = 0; i < 2; ++i) {
            if (!TapMenu(kSoundSwitch)) return {Outcome::Failed, "the sound switch could not be tapped"};
            Seconds(kSettle);
            Print("sound switch tapped:");
            // Looked up anew for each dump, so the printed state is that of the object now in the
            // tree.
            PrintDump(FindMenu(kSoundSwitch));
        }
    } else {
        why = "the settings screen was shown; its switches are not built yet";
    }
    if (!TapMenu("BottomBar/Maps")) return {Outcome::Failed, "the map button could not be tapped"};
    Seconds(kSettle);
    // An empty reason means that both taps were made; otherwise the step is listed as not reached,
    // which does not fail the session.
    return {why.empty() ? Outcome::Done : Outcome::NotBuilt, why};
}

Outcome Session::Quit() {
    // The back key on the map asks whether to quit.
    if (MenuShown()) {
        // Sent as a key, because the question comes from the back key and has no button on the
        // map.
        engine::InputScript::KeyTap(engine::KeyCode::Escape);
        if (!Until([] { return MenuPopupShown(drennvale::PopupType::QuitConfirmation); }, kSettle * 2))
            return {Outcome::Failed, "the back key opened no quit confirmation"};
        if (Exists(kQuitConfirm)) {
            if (!TapMenu(kQuitConfirm)) return {Outcome::Failed, "the quit could not be confirmed"};
            // One more frame, so that a request made after the tap's own frame is seen by the
            // check below.
            Frame();
            if (!engine::Application::quitRequested()) return {Outcome::Failed, "the confirmation did not quit"};
            Print("the quit is confirmed");
        } else {
            // Closed again, since it cannot be answered; the quit still goes on below.
            CloseMenuPopup(drennvale::PopupType::QuitConfirmation);
            Print("the quit confirmation has no confirm button yet: the game quits");
        }
    }
    // Reached also when the menu is not shown, as after an earlier failure, so the game's own work
    // on quitting is done in that case too. Only a failed confirmation returns before it.
    m_Engine.DispatchApplicationQuit();
    Print("quit");
    return {};
}

// Prepares the global services, takes the steps and writes the closing summary. Whatever it
// installs for the backend and registers as scenes is taken back at the end.
void Session::Run() {
    // Starts before anything else, so that errors logged while the assets load and the scenes are
    // registered count against the session as well.
    engine::LogCapture log;
    // Seeded before the first step, so that sessions with the same seed draw the same random
    // numbers.
    engine::Random::InitState(m_Options.seed);
    // Loaded and installed before any scene is registered or loaded, so the scenes find their
    // assets when they are built.
    auto assets = std::make_shared<drennvale::AssetManager>();
    assets->Load();
    drennvale::AssetStore::Install(assets);
    // Removes scenes registered by an earlier run. The start-up scene is registered first after
    // this, and StartUp loads the scene at index 0.
    engine::SceneManager::ClearRegistry();
    RegisterStartupScene({{m_Options.host}});
    RegisterMenuScene();
    RegisterStageScene();
    engine::EventSystem::current().SetRoutesInput(false);
    // Wraps the service already in place, so calls still reach it while they are counted and
    // printed. The callback holds this session, so the wrapper must not stay installed after it.
    auto calls = std::make_shared<BackendCallLog>(platform::BackendService::Current(),
                                                  [this](const std::string& line) { Print(line); });
    platform::BackendService::Install(calls);

    m_Run.lines.push_back("session");
    bool ok = true;
    std::vector<std::string> notTaken;
    for (const Step& step : kSteps) {
        // After a failure the menu may be in an unknown state, so the steps between are only
        // listed. The quit is still taken, to let the game finish and the summary be written.
        if (m_FailedBefore && step.take != &Session::Quit) {
            notTaken.push_back(std::string(step.name) + ": not taken after an earlier failure");
            continue;
        }
        const Outcome outcome = (this->*step.take)();
        switch (outcome.kind) {
            case Outcome::Done:
                Print(std::string("step taken: ") + step.name + (outcome.why.empty() ? "" : " (" + outcome.why + ")"));
                break;
            case Outcome::NotDue: Print(std::string("step not due: ") + step.name + " (" + outcome.why + ")"); break;
            // Counted among the steps not taken, but the verdict stays as it was.
            case Outcome::NotBuilt:
                Print(std::string("step not reached: ") + step.name + " (" + outcome.why + ")");
                notTaken.push_back(std::string(step.name) + ": " + outcome.why);
                break;
            case Outcome::Failed:
                Print(std::string("FAILED: ") + step.name + ": " + outcome.why);
                notTaken.push_back(std::string(step.name) + ": failed");
                ok = false;
                // From here only the quit is taken; a failure of the quit itself still turns the
                // verdict.
                m_FailedBefore = true;
                break;
        }
    }
    // Lets the last answers come in, so the profile and the numbers of calls below include them.
    engine::Http::WaitIdle(std::chrono::seconds(15));
    m_Run.simulatedSeconds = engine::Time::realtimeSinceStartupAsDouble();
    PrintProfile("profile at quit");
    char clock[96];
    // The second number is the whole distance of the server clock from its start, in seconds: the
    // simulated time plus the jumps. 200 s of play with a jump of 91 minutes give 5660.
    std::snprintf(clock, sizeof clock, "simulated time %.2f s, the server clock moved on %.0f s",
                  m_Run.simulatedSeconds, static_cast<double>(m_Run.clockEnd - m_Options.clockStart) / 1000.0);
    m_Run.lines.push_back(clock);
    m_Run.lines.push_back("server calls " + std::to_string(calls->calls()) + ", failed or refused " +
                          std::to_string(calls->failures()));
    // Repeated at the end so that the gaps can be read without going through the whole trace.
    for (const std::string& step : notTaken) m_Run.lines.push_back("not taken: " + step);

    // Nothing secret may have reached the log or the trace.
    std::vector<std::string> secrets = {
        drennvale::MyProfile::sessionTicket, platform::DeviceBridge::DeviceUniqueIdentifier(),
        drennvale::PrefsWrapper::GetString(drennvale::PrefKeys::deviceId, ""), drennvale::MyProfile::customLinkId};
    bool leaked = false;
    for (const std::string& secret : secrets) {
        // Values this short are passed over: an empty one is found in every line, and one of a few
        // characters could match ordinary text by chance.
        if (secret.size() < 4) continue;
        for (const std::string& line : m_Run.lines) leaked = leaked || line.find(secret) != std::string::npos;
        for (const engine::LogEntry& entry : log.entries())
            leaked = leaked || entry.text.find(secret) != std::string::npos;
    }
    // Says only that it happened; naming the value or the line would print the secret once more.
    if (leaked) m_Run.lines.push_back("FAILED: a secret reached the log");
    for (const std::string& error : log.Errors()) m_Run.lines.push_back("FAILED: error logged: " + error);
    // Passing takes three things: no failed step, no secret found and no error in the log, even
    // when every step went well.
    m_Run.ok = ok && !leaked && log.Errors().empty();
    m_Run.lines.push_back(m_Run.ok ? "session done" : "session failed");

    // Puts the service that was there before back in place. The wrapper's callback would otherwise
    // point at a session that no longer exists.
    platform::BackendService::Install(calls->inner());
    engine::SceneManager::ClearRegistry();
}

}  // namespace

// Runs one session from a clean process-wide state and leaves such a state behind, so that several
// can follow each other in one process.
SessionRun RunSessionScenario(const SessionOptions& options) {
    SessionRun run;
    ResetScenarioState();
    {
        // The block ends the session, and with it the engine and its objects, before the second
        // reset; otherwise their destruction could still write to state already cleared.
        Session session(options, run);
        session.Run();
    }
    ResetScenarioState();
    return run;
}

}  // namespace content
