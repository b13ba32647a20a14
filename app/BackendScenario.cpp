/*
 * Plays two scripted sessions against the installed backend client and records every step as a
 * line of text. Both sign in by device identifier, with frames stepped until each request's task
 * ends, and store the session ticket before making further calls. The first session stops at its
 * first failure. The second carries on after one: each answer updates a running set of totals, the
 * trace shows how they changed, and an outcome other than the planned one clears the success flag
 * for good. Its steps depend on the server state left by earlier ones, so they cannot be reordered
 * freely.
 */
#include "app/BackendScenario.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include "app/ScenarioStepper.h"

#include "app/ScenarioStepper.h"
#include "engine/net/Http.h"
#include "engine/world/Engine.h"
#include "game/account/MyProfile.h"
#include "game/backend/BackendUtils.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/JsonRecords.h"
#include "game/data/TitleData.h"
#include "platform/device/DeviceBridge.h"

namespace app {
namespace {

using drennvale::BackendUtils;

// Belongs to one scenario run. The labels live here, so two sign-ins show the same letter only if
// they go through the same object.
class Runner {
public:
    explicit Runner(engine::Engine& engine) : m_Stepper(engine) {}

    // Steps frames until the task ends; real requests get their answer before simulated time moves on.
    template <class T>
    std::optional<T> Await(engine::Task<T> task, std::string& failure) {
        // An empty result means the task failed; the reason comes back through `failure`, which
        // the callers print.
        return m_Stepper.Await(std::move(task), failure);
    }

    std::string Label(const std::string& playerId) {
        // The letter is built from the map's size before the insertion, so the first player gets
        // 'A' and the second 'B'. For a known id, emplace changes nothing and the earlier letter
        // is returned.
        auto [it, added] = m_Labels.emplace(playerId, std::string(1, static_cast<char>('A' + m_Labels.size())));
        return "account " + it->second;
    }

private:
    Stepper m_Stepper;
    std::map<std::string, std::string> m_Labels;
};

// Builds the same request on each call, so a repeated sign-in presents the same device.
// CreateAccount lets a device the server does not know yet get an account, and the info flags ask
// for the payload from which the title data is read.
platform::LoginWithAndroidDeviceIDRequest DeviceSignIn() {
    platform::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = platform::DeviceBridge::DeviceUniqueIdentifier();
    request.OS = "Android";
    request.CreateAccount = true;
    request.InfoRequestParameters = platform::PlayerInfoRequest{true, true, true, true, true};
    return request;
}

}  // namespace

std::vector<std::string> RunBackendScenario(bool& ok) {
    std::vector<std::string> trace;
    // Stays false until the last step has passed, so each early return reports a failure without
    // setting anything.
    ok = false;
    engine::Engine engine;
    auto assets = std::make_shared<drennvale::AssetManager>();
    assets->Load();
    drennvale::AssetStore::Install(assets);
    Runner runner(engine);
    std::string failure;
    // Returns a copy of the trace, so a step can end the scenario with `return fail(...)`. It
    // reads `failure` at the moment of the call, so the reason has to be there first.
    auto fail = [&](const std::string& step) {
        trace.push_back(step + ": failed (" + failure + ")");
        return trace;
    };

    trace.push_back("backend scenario");
    std::optional<platform::LoginResult> first =
        runner.Await(BackendUtils::LoginWithAndroidDeviceID(DeviceSignIn()), failure);
    if (!first) return fail("sign-in by device identifier");
    trace.push_back("sign-in by device identifier: " + runner.Label(first->PlayerId) +
                    (first->NewlyCreated ? ", newly created" : ", existing"));
    // The scenario signs in without the game's own profile code, so it has to store the ticket
    // itself, before the catalog and function requests.
    drennvale::MyProfile::sessionTicket = first->SessionTicket;

    // The payload and the title data inside it are both optional. The sign-in itself succeeded and
    // left no reason, so one is written by hand here.
    if (!first->InfoResultPayload || !first->InfoResultPayload->TitleData) {
        failure = "the answer has no title data";
        return fail("title data");
    }
    drennvale::TitleData::TitleMap titleData;
    // A key that occurs twice in the answer keeps its last value, and the entry count printed
    // below is then that of distinct keys.
    for (const auto& entry : *first->InfoResultPayload->TitleData) titleData[entry.Key] = entry.Value;
    if (!drennvale::TitleData::SetTitleData(titleData)) {
        failure = "not applied";
        return fail("title data");
    }
    // "first" follows the map's order of keys, not the order in which the server listed them.
    trace.push_back("title data: " + std::to_string(titleData.size()) + " entries applied, first \"" +
                    titleData.begin()->first + "\", cloud-function revision " +
                    std::to_string(drennvale::TitleData::cloudscriptVersion));

    // The catalog name carries the backend version: a version of 7 would ask for "All_7".
    const std::string version = "All_" + std::to_string(drennvale::Const::backendVersion);
    std::optional<platform::GetCatalogItemsResult> catalog =
        runner.Await(BackendUtils::GetCatalogItems({version}), failure);
    if (!catalog) return fail("catalog");
    // Apply gets the address of the same text that the sign-in and request steps use, so a reason
    // it writes there appears in the failure line.
    if (!drennvale::Catalog::Apply(*catalog, &failure)) return fail("catalog");
    trace.push_back("catalog " + version + ": " + std::to_string(catalog->Catalog.size()) + " entries, " +
                    std::to_string(drennvale::Catalog::scPacks.size()) + " currency packs");

    std::optional<drennvale::Json::PulledInfo> pulled =
        runner.Await(BackendUtils::ExecuteCloudscript<drennvale::Json::PulledInfo>("pullInfo"), failure);
    if (!pulled) return fail("pullInfo");
    // The clock's value differs from run to run, so only its presence is printed. A missing clock
    // shows in the trace but does not fail the scenario.
    trace.push_back(std::string("pullInfo: server clock ") + (pulled->backendTime > 0 ? "answered" : "missing"));

    // The same device signs in again. A repeated label shows that the same account was reached;
    // that, the creation flag and the last sign-in are only printed and do not affect `ok`.
    std::optional<platform::LoginResult> again =
        runner.Await(BackendUtils::LoginWithAndroidDeviceID(DeviceSignIn()), failure);
    if (!again) return fail("sign-in again");
    trace.push_back("sign-in again: " + runner.Label(again->PlayerId) +
                    (again->NewlyCreated ? ", newly created" : ", existing") +
                    (again->LastLoginTime ? ", last sign-in recorded" : ", no last sign-in"));
    trace.push_back("backend scenario done");
    ok = true;
    return trace;
}

namespace {

namespace cf = drennvale::CloudFunctions;
using Json = engine::Json;

// The player's totals as the answers carry them; ids stay inside.
class Totals {
public:
    // Takes every total the answer carries (absent records carry none).
    void Apply(const Json& answer) {
        // A currency missing from a present object is stored as 0, whereas a missing object leaves
        // the known currencies as they were.
        if (const Json* c = Object(answer, "virtualCurrency")) {
            for (const char* key : {"HC", "SC", "SK", "GK"}) Put(key, c->value(key, 0));
        }
        // These names count as totals only when energyData stands beside them. An answer holding
        // just "SC": 500 leaves the SC total alone; without that test it would overwrite the total
        // with 500.
        for (const char* key : {"HC", "SC", "SK", "GK", "xp", "stage", "chapter", "battles"}) {
            if (answer.contains(key) && answer[key].is_number_integer() && answer.contains("energyData")) {
                Put(key, answer[key].get<std::int64_t>());  // the whole profile
            }
        }
        // A record without a positive maximum is treated as unfilled and skipped; otherwise the
        // trace would show energy falling to 0.
        if (const Json* e = Object(answer, "energyData"); e && e->value("maxEnergy", 0) > 0) {
            Put("energy", e->value("energy", 0));
        }
        // All kinds are added into one number: counts of 2 and 3 give 5. An exchange between kinds
        // that keeps the sum therefore shows as no change.
        if (const Json* b = Object(answer, "blueprints")) {
            std::int64_t sum = 0;
            for (const auto& [kind, count] : b->items())
                sum += count.is_number_integer() ? count.get<std::int64_t>() : 0;
            Put("blueprints", sum);
        }
        if (const Json* stats = Object(answer, "newStats")) {
            for (const char* key : {"xp", "stage", "chapter", "battles"}) Put(key, stats->value(key, 0));
        }
        // Each entry adds its level plus one, so -1 adds nothing and 0 adds one: levels -1, 0 and
        // 2 give 0 + 1 + 3 = 4.
        if (answer.contains("skills") && answer["skills"].is_array()) {
            std::int64_t bought = 0;
            for (const Json& level : answer["skills"]) bought += level.get<int>() + 1;
            Put("skills bought", bought);
        }
        if (answer.contains("chapterRewards") && answer["chapterRewards"].is_array()) {
            Put("chapter rewards", static_cast<std::int64_t>(answer["chapterRewards"].size()));
        }
        if (const Json* daily = Object(answer, "dailyRewardController")) Put("daily day", daily->value("dayCount", 0));
        if (const Json* videos = Object(answer, "rewardedVideoData")) {
            Put("energy videos", videos->value("energyCount", 0));
        }
        // A full list replaces the known items, so it has to be handled before the branches below
        // that add or remove single ones.
        if (answer.contains("items") && answer["items"].is_array()) {  // the whole profile
            m_Items.clear();
            for (const Json& item : answer["items"]) m_Items.insert(item.value("instanceId", ""));
        }
        // A lone instanceId counts only when the call succeeded. The set ignores an id it already
        // holds, so an answer about an owned item does not raise the count.
        if (answer.value("success", false) && answer.contains("instanceId") && answer["instanceId"].is_string()) {
            m_Items.insert(answer["instanceId"].get<std::string>());
        }
        if (answer.contains("newItems") && answer["newItems"].is_array()) {
            for (const Json& item : answer["newItems"]) m_Items.insert(item.value("instanceId", ""));
        }
        // Removal comes last, so an id that one answer both adds and revokes ends up removed.
        if (answer.contains("revokedId") && answer["revokedId"].is_array()) {
            for (const Json& id : answer["revokedId"]) m_Items.erase(id.get<std::string>());
        }
        // Stored for every answer, even one without items, so the first answer applied always
        // introduces this total.
        Put("items", static_cast<std::int64_t>(m_Items.size()));
    }

    // "HC 100 -> 80, energy 30 -> 25" ("HC 100" for a total not known before), or "no change".
    std::string ChangesSince(const std::map<std::string, std::int64_t>& before) const {
        std::ostringstream out;
        const char* separator = "";
        // Runs in key order, so the capital-letter currencies come before the lower-case names
        // whatever the answer's order. Entries are never removed from the map, so a total cannot
        // silently vanish between two snapshots.
        for (const auto& [key, value] : m_Values) {
            const auto old = before.find(key);
            if (old != before.end() && old->second == value) continue;
            out << separator << key << " ";
            if (old != before.end()) out << old->second << " -> ";
            out << value;
            separator = ", ";
        }
        const std::string text = out.str();
        return text.empty() ? "no change" : text;
    }
    // Hands out the live map. A caller that compares later must copy it, as `const auto before`
    // does; a reference would follow each update and every comparison would give "no change".
    const std::map<std::string, std::int64_t>& values() const { return m_Values; }

private:
    // Gives null both for a missing key and for a value that is not an object, such as a JSON
    // null. The pointer leads into `answer` and is valid only as long as that is.
    static const Json* Object(const Json& answer, const char* key) {
        const auto found = answer.find(key);
        return found != answer.end() && found->is_object() ? &*found : nullptr;
    }
    void Put(const std::string& key, std::int64_t value) { m_Values[key] = value; }

    std::map<std::string, std::int64_t> m_Values;
    // Ids are held so that additions and removals can be matched; only their number reaches the
    // trace.
    std::set<std::string> m_Items;
};

// Whether an answer grants what was asked: `success`, else no `error` (a text, or true for a lookup).
bool Granted(const Json& answer) {
    // `success` decides alone when present, whatever `error` says. Without it, a missing, null or
    // false `error` grants, while true or any text, even an empty one, refuses.
    if (answer.contains("success")) return answer["success"].get<bool>();
    if (!answer.contains("error")) return true;
    const Json& error = answer["error"];
    return error.is_null() || (error.is_boolean() && !error.get<bool>());
}

// Keeps one set of totals across all calls, so each printed line shows the change since the
// answers before it. The runner and the trace are held by reference and must outlive this object.
class FunctionsRun {
public:
    FunctionsRun(Runner& runner, std::vector<std::string>& trace) : m_Runner(runner), m_Trace(trace) {}

    // Calls F through the catalogue and prints the outcome; the answer as JSON, null on a backend error.
    template <class F>
    Json Call(const typename F::Parameters& parameters = {}, const typename F::Analytics& analytics = {}) {
        // Await runs while the arguments are evaluated, so m_Failure is already filled when Print
        // reads it.
        return Print(std::string(F::name), m_Runner.Await(cf::Execute<F>(parameters, analytics), m_Failure));
    }
    // Separate from Call because the report also needs the key, iterations and seed that the
    // server gave out on entering the run.
    Json GameOver(const cf::GameOver::Parameters& gains, const drennvale::Json::GameSecurity& security) {
        cf::GameOver::Analytics analytics;
        analytics.kills = 12;
        analytics.killer_enemy = "Soldier";
        return Print("gameOver", m_Runner.Await(cf::ExecuteGameOver(gains, analytics, security.key, security.iterations,
                                                                    security.randomSeed),
                                                m_Failure));
    }
    // Calls F until it is refused, printing the successes as one line.
    template <class F>
    void UntilRefused(const typename F::Parameters& parameters = {}) {
        // Copied once before the loop, so the summary line covers all the successes together.
        const auto before = m_Totals.values();
        int granted = 0;
        // The bound turns a function that is never refused into a failure instead of an endless
        // loop.
        for (int i = 0; i < 50; ++i) {
            std::optional<typename F::Answer> answer = m_Runner.Await(cf::Execute<F>(parameters), m_Failure);
            if (!answer) break;
            const Json json = engine::to_json(*answer);
            if (!Granted(json)) {
                // Written before the refusing answer is applied, so the summary holds only what
                // the granted calls changed. If six calls pass and the seventh is refused, it
                // reads "success x6", and Print then adds a line for the refusal.
                m_Trace.push_back(std::string(F::name) + ": success x" + std::to_string(granted) + "; " +
                                  m_Totals.ChangesSince(before));
                Print(std::string(F::name), answer);
                return;
            }
            m_Totals.Apply(json);
            ++granted;
        }
        Fail(std::string(F::name) + " was never refused");
    }
    // The outcome must be what the scenario expects.
    void Expect(const Json& answer, bool granted, const std::string& what) {
        // A null answer stands for a backend error and fails either expectation, so an outage
        // cannot pass for a planned refusal.
        if (answer.is_null() || Granted(answer) != granted) Fail(what + " did not go as planned");
    }
    void Note(const std::string& line) { m_Trace.push_back(line); }
    bool ok() const { return m_Ok; }
    Totals& totals() { return m_Totals; }

private:
    template <class Answer>
    Json Print(const std::string& name, const std::optional<Answer>& answer) {
        // The null returned here is what Expect tests for; the error itself has been recorded by
        // then.
        if (!answer) {
            Fail(name + ": backend error (" + m_Failure + ")");
            return nullptr;
        }
        Json json = engine::to_json(*answer);
        // The copy has to be taken before Apply. Refused answers are applied too, so any totals
        // they carry are shown.
        const auto before = m_Totals.values();
        m_Totals.Apply(json);
        m_Trace.push_back(name + ": " + (Granted(json) ? "success" : "refused") + "; " + m_Totals.ChangesSince(before));
        return json;
    }
    // Records and carries on; nothing sets m_Ok back to true, so one failure decides the whole
    // run.
    void Fail(const std::string& why) {
        m_Trace.push_back("failed: " + why);
        m_Ok = false;
    }

    Runner& m_Runner;
    std::vector<std::string>& m_Trace;
    Totals m_Totals;
    std::string m_Failure;
    bool m_Ok = true;
};

// The amounts are the same for each report; only the stage and the items vary. Items are ids
// joined by commas, an id being repeated for several of a kind.
cf::GameOver::Parameters Gains(int stage, std::string items) {
    cf::GameOver::Parameters gains;
    gains.SC = 240;
    gains.HC = 5;
    gains.WB = 2;
    gains.xp = 100;
    gains.stage = stage;
    gains.chapter = 0;
    gains.collectedItems = std::move(items);
    return gains;
}

}  // namespace

// Only a failed sign-in returns early; later failures are recorded and the calls go on.
// `advanceClock` must hold a callable, since an empty std::function throws when called.
std::vector<std::string> RunCloudFunctionsScenario(bool& ok, const std::function<void(std::int64_t)>& advanceClock) {
    std::vector<std::string> trace;
    ok = false;
    engine::Engine engine;
    Runner runner(engine);
    std::string failure;
    trace.push_back("cloud-functions scenario");
    std::optional<platform::LoginResult> login =
        runner.Await(BackendUtils::LoginWithAndroidDeviceID(DeviceSignIn()), failure);
    if (!login) {
        trace.push_back("sign-in: failed (" + failure + ")");
        return trace;
    }
    trace.push_back("sign-in: " + runner.Label(login->PlayerId) + (login->NewlyCreated ? ", newly created" : ""));
    drennvale::MyProfile::sessionTicket = login->SessionTicket;
    // One object serves all the calls. The profile read that follows gives it the starting totals,
    // so later lines can show old and new values.
    FunctionsRun run(runner, trace);

    // The reads answer whatever the state: they have no refusal.
    run.Call<cf::GetAllUserData>();
    run.Call<cf::PullInfo>();
    run.Call<cf::GetEnergy>();
    run.Note("getAllUserData, pullInfo, getEnergy: nothing refuses them");

    // Skills first: the server's first draw picks the skill.
    run.Expect(run.Call<cf::BuySkill>(), true, "the first skill");
    run.Expect(run.Call<cf::BuySkill>(), false, "a skill above the player's level");

    run.Expect(run.Call<cf::GetPlayerInfoSmall>({login->PlayerId}), true, "the own card");
    run.Expect(run.Call<cf::GetPlayerInfoSmall>({"0000000000000000"}), false, "an unknown player's card");
    run.Expect(run.Call<cf::FtueCheck>({"meta_battle"}), true, "a first-run flag");
    run.Expect(run.Call<cf::FtueCheck>({""}), false, "an empty flag");
    run.Expect(run.Call<cf::ChangePlayerName>({"ScoutUS"}), true, "a name");
    // Differs from the accepted name only in the case of its last two letters, so the country code
    // has to be in capitals.
    run.Expect(run.Call<cf::ChangePlayerName>({"Scoutus"}), false, "a name without a country code");

    // Energy and hard currency spent down to their refusals.
    run.UntilRefused<cf::EnterGame>();
    // Follows the entries that used up the energy. What is bought here, and what the video adds
    // below, is there for the run entered later.
    run.UntilRefused<cf::BuyEnergy>();

    run.Expect(run.Call<cf::CollectDailyReward>(), true, "the first daily reward");
    run.Expect(run.Call<cf::CollectDailyReward>(), false, "a second daily reward on one day");
    run.Expect(run.Call<cf::CollectTimeReward>(), false, "a timed reward before its minimum");
    // Two hours in milliseconds, 7,200,000. This moves the server's clock without simulating
    // frames, and must come after the refusal above, which relies on too little time having
    // passed.
    advanceClock(2LL * 3600 * 1000);
    run.Note("clock: two hours later");
    run.Expect(run.Call<cf::CollectTimeReward>(), true, "a timed reward after two hours");
    run.Expect(run.Call<cf::ConvertSCtoHC>({500}), true, "soft currency for hard");
    run.Expect(run.Call<cf::ConvertSCtoHC>({0}), false, "no soft currency");
    run.Expect(run.Call<cf::OnRewaredVideo>({"energy"}), true, "an energy video");
    run.Expect(run.Call<cf::OnRewaredVideo>({"coins"}), false, "a video for something else");
    run.Expect(run.Call<cf::OpenCrate>({"silver", 0, true}), true, "a crate for a video");
    // Repeats the request above with no clock step between them, so it falls within the wait.
    run.Expect(run.Call<cf::OpenCrate>({"silver", 0, true}), false, "a second crate video before its wait");

    // A run: entry, a revive, the report.
    const Json entered = run.Call<cf::EnterGame>({}, {0});
    run.Expect(entered, true, "a run");
    // Keeps its defaults if the entry brought no security record; the report is then sent with
    // those, and the scenario still continues.
    drennvale::Json::GameSecurity security;
    if (entered.contains("security") && entered["security"].is_object()) engine::decode(entered["security"], security);
    run.Expect(run.Call<cf::Revive>({true}, {4, 0}), true, "a revive for a video");
    run.Expect(run.Call<cf::Revive>({false}, {6, 0}), false, "a second revive");
    const Json report = run.GameOver(Gains(10, "weapon_ak47,armor_vest,armor_vest,armor_vest"), security);
    run.Expect(report, true, "the report");
    // Reuses the security data of the run already reported, so the expected refusal shows that one
    // entry pays for one report.
    run.Expect(run.GameOver(Gains(10, ""), security), false, "the same report again");

    run.Expect(run.Call<cf::CollectChapterReward>({0, 0}), true, "the chapter reward");
    run.Expect(run.Call<cf::CollectChapterReward>({0, 0}), false, "the chapter reward again");

    // The run's items: upgrade the weapon, equip it, fuse the three vests.
    std::string weapon;
    std::vector<std::string> vests;
    // After a backend error the report is null and both lists stay empty; the calls below still
    // run and record their own outcomes.
    if (report.contains("newItems") && report["newItems"].is_array()) {
        for (const Json& item : report["newItems"]) {
            const std::string id = item.value("instanceId", "");
            // Anything that is not the weapon is taken for a vest, which fits because the report
            // collected only these two kinds.
            if (item.value("id", "") == "weapon_ak47") {
                weapon = id;
            } else {
                vests.push_back(id);
            }
        }
    }
    run.Expect(run.Call<cf::UpgradeItem>({weapon}), true, "an upgrade");
    run.Expect(run.Call<cf::UpgradeItem>({"not-an-item"}), false, "an upgrade of nothing");
    // front() on an empty vector is undefined, so an empty id stands in when no vest was granted.
    const std::string firstVest = vests.empty() ? std::string() : vests.front();
    // Six positions, one per slot, with the weapon first and the armor second; nullopt names no
    // item. The next call puts the vest first to provoke the refusal.
    run.Expect(run.Call<cf::EquipItems>({{weapon, firstVest, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}),
               true, "a loadout");
    run.Expect(
        run.Call<cf::EquipItems>({{firstVest, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}),
        false, "armor in the weapon slot");
    // Has to come after the loadout calls, because firstVest is among the items fused. Sending the
    // same ids again then names items already used up.
    run.Expect(run.Call<cf::FuseItems>({vests}), true, "a fusion");
    run.Expect(run.Call<cf::FuseItems>({vests}), false, "a fusion of consumed items");

    // Comes last among the changes, since it discards the progress the steps above rely on.
    run.Expect(run.Call<cf::ResetProfile>(), true, "a reset");
    run.Note("resetProfile: nothing refuses it");
    run.Call<cf::GetAllUserData>();  // the new player's totals again
    trace.push_back("cloud-functions scenario done");
    // The closing trace line is written either way; this flag and the "failed:" lines tell whether
    // all went as planned.
    ok = run.ok();
    return trace;
}

}  // namespace app
