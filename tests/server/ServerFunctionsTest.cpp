// Every cloud function against the in-process server: one table of cases per function, each case on a
// fresh account. A refused case must leave the stored record exactly as it was and answer the current
// values; every claim the client makes is checked or capped.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/backend/CloudFunctions.h"
#include "game/backend/CurrencyConversion.h"
#include "game/backend/GameOverHash.h"
#include "game/backend/TimeRewardCalculator.h"
#include "game/data/TitleData.h"
#include "tests/server/FunctionsFixture.h"

namespace drennvale {
namespace {

using testing::FunctionsTest;
using Json = engine::Json;

// One row of a function's table. An empty setup leaves the new account as it is, empty params send
// an empty object, and an empty check leaves just the general checks of RunCases.
struct Case {
    const char* name;
    std::function<void()> setup;  // on the fresh account, before the call
    // Called after setup, so the parameters can depend on what the setup stored.
    std::function<Json()> params;
    // The verdict expected from the predicate given to RunCases. False also demands an unchanged
    // record.
    bool accepted;
    // The answer, the stored record before the call (after the setup) and after it.
    std::function<void(const Json& answer, const Json& before, const Json& after)> check;
};

// Adds a table runner and shortcuts for writing an account's stored record straight into the state
// a case needs, without playing up to it. Report is the one path that signs its parameters, as
// gameOver demands.
class ServerFunctionsTest : public FunctionsTest {
protected:
    // `send` replaces the plain call (the report carries its hash).
    void RunCases(const char* function, const std::vector<Case>& cases,
                  const std::function<bool(const Json&)>& accepted, const std::function<Json(Json)>& send = nullptr) {
        // The clock and the account are renewed for every row, so rows can't influence each other
        // and may be reordered. A failed ASSERT inside the loop leaves RunCases and skips the rest
        // of this table, while the tables after it still run.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(function) + ": " + c.name);
            now = kStart;
            NewPlayer();
            if (c.setup) c.setup();
            // Taken after the setup, so the changes made by the setup don't count as changes made
            // by the call.
            const Json before = Record();
            Json params = c.params ? c.params() : Json::object();
            const Json answer = send ? send(std::move(params)) : Call(function, std::move(params));
            ASSERT_FALSE(answer.is_null());
            const Json after = Record();
            // Functions signal a refusal in different ways: a success flag, an error text, or a
            // field that is absent. The caller's predicate turns that into one yes or no.
            EXPECT_EQ(accepted(answer), c.accepted) << answer.dump();
            if (!c.accepted) {
                // The whole record is compared, so a refused call may not store even a refilled
                // energy bar or a moved timer.
                EXPECT_EQ(after, before) << "a refusal changed the record";
            }
            if (c.check) c.check(answer, before, after);
        }
    }

    // An answer without the flag counts as refused.
    static bool Succeeded(const Json& answer) { return answer.value("success", false); }
    // An error that is absent and one that is null both mean success.
    static bool NoError(const Json& answer) { return !answer.contains("error") || answer["error"].is_null(); }

    // Writes the stored value directly, so a case can create states that the game's rules would
    // not allow. The assignment through the pointer also creates a member that was missing.
    void Set(const Json::json_pointer& at, Json value) {
        Edit([&](Json& record) { record[at] = value; });
    }
    // Appends to whatever the account owns already. Nothing checks the values, so the caller must
    // give each item an instance id of its own.
    void AddItem(const std::string& instanceId, const std::string& id, const std::string& type, int rarity = 0,
                 int level = 0) {
        Edit([&](Json& record) {
            record["items"].push_back(
                {{"type", type}, {"rarity", rarity}, {"level", level}, {"id", id}, {"instanceId", instanceId}});
        });
    }
    // Enters a run and reports it with `gains`; the hash is the client's.
    Json Report(Json gains, std::optional<std::string> hash = std::nullopt, Json security = nullptr) {
        // Nothing here calls enterGame, so a case that needs an open run opens it in its setup.
        // The kills and powerups go along as the second part of the common parameters.
        Json params = WithCommon(std::move(gains), Json{{"kills", 3}, {"powerups", Json::array()}});
        // By default the hash uses the security data now stored for the player. A case can pass
        // older data to act as a client that missed a later run.
        if (security.is_null()) security = Record()["security"];
        // The right side is evaluated before the left one adds its key, so the hash is computed
        // over a report that has no hash entry yet.
        params["hash"] =
            hash ? *hash
                 : GameOverHash::Compute(params, security["key"].get<std::string>(), security["iterations"].get<int>(),
                                         security["randomSeed"].get<std::int64_t>());
        return Call("gameOver", params);
    }
    // A report that claims nothing but a stage. Cases raise single fields from here, so a changed
    // balance can be traced to the field they set. Several items are given as one text with commas
    // between them.
    static Json Gains(int stage, int chapter = 0, const std::string& items = "") {
        return {{"SC", 0},
                {"xp", 0},
                {"HC", 0},
                {"WB", 0},
                {"AB", 0},
                {"HB", 0},
                {"BB", 0},
                {"TB", 0},
                {"stage", stage},
                {"chapter", chapter},
                {"collectedItems", items}};
    }
};

const Json::json_pointer kEnergy("/energyData/energy");
const Json::json_pointer kEnergyTime("/energyData/energyTime");

TEST_F(ServerFunctionsTest, TheProfileAndTheClockAnswerWithEnergyBroughtUpToDate) {
    // Five minutes in milliseconds, the time in which one point of energy returns.
    constexpr std::int64_t kStep = 300000;
    RunCases("getAllUserData",
             {{"the whole record at the server clock, refilled by whole steps",
               [&] {
                   Set(kEnergy, 10);
                   // Three and a half steps have passed since the timer. Three points are paid, 10
                   // to 13, and the timer moves on by three steps, so the remaining half step of
                   // 150,000 ms is not lost.
                   Set(kEnergyTime, kStart - 3 * kStep - kStep / 2);
               },
               nullptr, true,
               [&](const Json& answer, const Json&, const Json&) {
                   EXPECT_EQ(answer["time"], kStart);
                   EXPECT_EQ(answer["energyData"]["energy"], 13);
                   EXPECT_EQ(answer["energyData"]["energyTime"], kStart - kStep / 2);
                   EXPECT_EQ(answer["HC"], 100);
                   EXPECT_EQ(answer["SC"], 1000);
                   EXPECT_EQ(answer["equippedItems"], Json(std::vector<Json>(6, nullptr)));
                   // The stored record keeps its run state under this key, and the profile sent to
                   // the client must not carry it.
                   EXPECT_FALSE(answer.contains("server"));
               }}},
             [](const Json& answer) { return answer.contains("time"); });
    RunCases("getEnergy",
             {{"whole steps only", [&] { Set(kEnergy, 10), Set(kEnergyTime, kStart - 2 * kStep + 1); }, nullptr, true,
               [&](const Json& answer, const Json&, const Json&) {
                   EXPECT_EQ(answer["time"], kStart);
                   // One millisecond is missing from the second step: 599,999 ms hold one whole
                   // step, which gives 11. The timer advances by that step and keeps the other
                   // 299,999 ms.
                   EXPECT_EQ(answer["energyData"]["energy"], 11);
                   EXPECT_EQ(answer["energyData"]["energyTime"], kStart - kStep + 1);
               }},
              {"up to the maximum, the timer then counts from now",
               [&] { Set(kEnergy, 28), Set(kEnergyTime, kStart - 10 * kStep); }, nullptr, true,
               [&](const Json& answer, const Json&, const Json&) {
                   // Ten steps would bring 28 to 38, but the bar stops at 30. The timer is then
                   // set to now instead of keeping the unused eight steps, which would otherwise
                   // be paid out after the next spending.
                   EXPECT_EQ(answer["energyData"]["energy"], 30);
                   EXPECT_EQ(answer["energyData"]["maxEnergy"], 30);
                   EXPECT_EQ(answer["energyData"]["energyTime"], kStart);
               }},
              {"a clock behind the timer gives nothing", [&] { Set(kEnergy, 10), Set(kEnergyTime, kStart + 5000); },
               nullptr, true,
               [&](const Json& answer, const Json&, const Json&) {
                   // The timer lies five seconds in the future. The negative time must neither
                   // take energy away nor move the timer.
                   EXPECT_EQ(answer["energyData"]["energy"], 10);
                   EXPECT_EQ(answer["energyData"]["energyTime"], kStart + 5000);
               }}},
             [](const Json& answer) { return answer.contains("energyData"); });
    RunCases("pullInfo",
             {{"the server clock", [&] { now = kStart + 1234; }, nullptr, true,
               [&](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["backendTime"], kStart + 1234); }}},
             [](const Json& answer) { return answer.contains("backendTime"); });
}

TEST_F(ServerFunctionsTest, AnotherPlayersCard) {
    NewPlayer();
    // Copied because RunCases signs in a new player for each row, and playerId then names that
    // one.
    const std::string other = playerId;
    Edit([](Json& record) {
        record["name"] = "Ana";
        record["country"] = "PT";
        // The card shows a level and not the experience itself; 350 must come out as level 2.
        record["xp"] = 350;
    });
    // The predicate for this table reads a missing error field as an error, so an answer has to
    // say explicitly that there was none.
    RunCases(
        "getPlayerInfoSmall",
        {{"name, country and level", nullptr,
          [&] {
              return Json{{"userId", other}};
          },
          true,
          [](const Json& answer, const Json&, const Json&) {
              EXPECT_EQ(answer["name"], "Ana");
              EXPECT_EQ(answer["country"], "PT");
              EXPECT_EQ(answer["level"], 2);
              EXPECT_EQ(answer["accountDontExist"], false);
          }},
         {"no such player", nullptr,
          [] {
              return Json{{"userId", "0000000000000000"}};
          },
          false, [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["accountDontExist"], true); }},
         {"no id", nullptr,
          [] {
              // An id that is no text is refused without claiming that the account doesn't exist.
              // The row above, with a well-formed but unknown id, is the one that sets that flag.
              return Json{{"userId", 42}};
          },
          false, [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["accountDontExist"], false); }}},
        [](const Json& answer) { return !answer.value("error", true); });
}

TEST_F(ServerFunctionsTest, ResetFirstRunFlagsAndName) {
    RunCases("resetProfile",
             {{"back to a new player's data, identities and run gone",
               [&] {
                   Set(Json::json_pointer("/HC"), 5);
                   Set(Json::json_pointer("/xp"), 900);
                   // Opens a run so that there is one for the reset to close.
                   Call("enterGame");
               },
               nullptr, true,
               [&](const Json&, const Json& before, const Json& after) {
                   EXPECT_EQ(after["HC"], 100);
                   EXPECT_EQ(after["xp"], 0);
                   EXPECT_EQ(after["id"], before["id"]);
                   EXPECT_FALSE(after["server"]["run"]["open"].get<bool>());
                   // A revive needs an open run, so its refusal shows from the outside that the
                   // reset closed it. The call comes after both records were read and can't
                   // disturb their comparison.
                   EXPECT_FALSE(Call("revive", {{"ads", true}})["success"].get<bool>());
               }}},
             Succeeded);
    std::string longKey(65, 'k');
    RunCases("ftueCheck",
             {{"a flag set", nullptr,
               [] {
                   return Json{{"key", "meta_battle"}};
               },
               true,
               [](const Json&, const Json&, const Json& after) {
                   // The flags are stored as a JSON text inside the record, so they are parsed
                   // before the comparison and their formatting doesn't matter.
                   EXPECT_EQ(Json::parse(after["ftueCheck"].get<std::string>()), (Json{{"meta_battle", true}}));
               }},
              {"an empty key", nullptr,
               [] {
                   return Json{{"key", ""}};
               },
               false, nullptr},
              {"a key too long", nullptr,
               [&] {
                   return Json{{"key", longKey}};
               },
               false, nullptr},
              {"a full set of flags takes no new one",
               [&] {
                   Json flags = Json::object();
                   // With 256 flags stored, one more key is refused. This bounds how far a client
                   // can make the record grow.
                   for (int i = 0; i < 256; ++i) flags["k" + std::to_string(i)] = true;
                   Set(Json::json_pointer("/ftueCheck"), flags.dump());
               },
               [] {
                   return Json{{"key", "another"}};
               },
               false, nullptr}},
             Succeeded);
    RunCases("changePlayerName",
             {{"the name with its code", nullptr,
               [] {
                   // The last two letters are the country code and the rest is the name. The
                   // answer repeats the text as it was sent, while the record stores "Sam" and
                   // "US" apart.
                   return Json{{"name", "SamUS"}};
               },
               true,
               [](const Json& answer, const Json&, const Json& after) {
                   EXPECT_EQ(answer["status"], "SamUS");
                   EXPECT_EQ(after["name"], "Sam");
                   EXPECT_EQ(after["country"], "US");
               }},
              {"a code in lower case", nullptr,
               [] {
                   return Json{{"name", "Samus"}};
               },
               false, nullptr},
              {"no name before the code", nullptr,
               [] {
                   // Two letters are all code, which leaves an empty name.
                   return Json{{"name", "US"}};
               },
               false, nullptr},
              {"a name too long", nullptr,
               [] {
                   // Twenty-one letters remain once the code is cut off, so the length that is
                   // refused is that of the name alone.
                   return Json{{"name", std::string(21, 'a') + "US"}};
               },
               false, nullptr},
              {"a control character", nullptr,
               [] {
                   return Json{{"name", "Sa\nmUS"}};
               },
               false, nullptr}},
             Succeeded);
}

TEST_F(ServerFunctionsTest, EnteringAGame) {
    RunCases(
        "enterGame",
        {{"a full bar pays 5 and counts from now", nullptr, nullptr, true,
          [&](const Json& answer, const Json&, const Json& after) {
              EXPECT_EQ(answer["energyData"]["energy"], 25);
              // The bar was full, so no refill was running and the timer starts with this payment.
              EXPECT_EQ(answer["energyData"]["energyTime"], kStart);
              const Json& security = answer["security"];
              EXPECT_EQ(security["time"], kStart);
              EXPECT_FALSE(security["key"].get<std::string>().empty());
              EXPECT_GE(security["iterations"].get<int>(), 2);
              EXPECT_GE(security["randomSeed"].get<std::int64_t>(), 0);
              EXPECT_EQ(security["revives"], 1);
              EXPECT_EQ(security["canReviveForAds"], true);
              // The record must hold exactly what the client was given, because the server later
              // checks the report's hash against its stored copy.
              EXPECT_EQ(after["security"], security);
              EXPECT_EQ(after["server"]["run"], (Json{{"open", true}, {"chapter", 0}}));
          }},
         {"5 energy is enough and the timer runs on", [&] { Set(kEnergy, 5), Set(kEnergyTime, kStart - 1000); },
          nullptr, true,
          [&](const Json& answer, const Json&, const Json&) {
              EXPECT_EQ(answer["energyData"]["energy"], 0);
              // The bar was already below its maximum and a refill was under way. Paying must not
              // restart it, or the second already waited would be lost.
              EXPECT_EQ(answer["energyData"]["energyTime"], kStart - 1000);
          }},
         {"4 energy is refused with the current energy", [&] { Set(kEnergy, 4), Set(kEnergyTime, kStart); }, nullptr,
          false, [&](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["energyData"]["energy"], 4); }}},
        Succeeded);
    // The chapter comes from the analytics when the player has reached it.
    for (const auto& [asked, expected] : std::vector<std::pair<Json, int>>{{0, 0}, {1, 1}, {3, 1}, {-1, 1}, {"x", 1}}) {
        NewPlayer();
        // With chapter 1 reached, asking for 0 or 1 is honoured. A chapter not reached yet, a
        // negative one and a text all fall back to the player's own chapter, 1.
        Set(Json::json_pointer("/chapter"), 1);
        Call("enterGame", Json::object(), Json{{"chapter", asked}});
        EXPECT_EQ(Record()["server"]["run"]["chapter"], expected) << asked;
    }
}

TEST_F(ServerFunctionsTest, Reviving) {
    const auto inRun = [&] { Call("enterGame"); };
    // Builds a check on the hard currency alone, which fits refusals as well as the free revive by
    // video, where the balance must not move.
    const auto hc = [](int value) {
        return [value](const Json& answer, const Json&, const Json&) {
            EXPECT_EQ(answer["virtualCurrency"]["HC"], value);
        };
    };
    RunCases(
        "revive",
        {{"paid with hard currency", inRun,
          [] {
              return Json{{"ads", false}};
          },
          true,
          [](const Json& answer, const Json&, const Json& after) {
              // The price is 30. Paying with hard currency also uses up the run's one revive and
              // with it the option to revive by video.
              EXPECT_EQ(answer["virtualCurrency"]["HC"], 70);
              EXPECT_EQ(after["security"]["revives"], 0);
              EXPECT_EQ(after["security"]["canReviveForAds"], false);
          }},
         {"paid with a video", inRun,
          [] {
              return Json{{"ads", true}};
          },
          true, hc(100)},
         {"no run under way", nullptr,
          [] {
              return Json{{"ads", false}};
          },
          false, hc(100)},
         {"a second revive",
          [&] {
              // The video spends the single revive of the run, so the second request is refused
              // even though 100 hard currency would cover it.
              inRun(), Call("revive", {{"ads", true}});
          },
          [] {
              return Json{{"ads", false}};
          },
          false, hc(100)},
         {"a video when not allowed", [&] { inRun(), Set(Json::json_pointer("/security/canReviveForAds"), false); },
          [] {
              return Json{{"ads", true}};
          },
          false, hc(100)},
         {"29 hard currency", [&] { inRun(), Set(Json::json_pointer("/HC"), 29); },
          [] {
              // One short of the price of 30.
              return Json{{"ads", false}};
          },
          false, hc(29)},
         {"no flag", inRun, nullptr, false, hc(100)}},
        Succeeded);
}

TEST_F(ServerFunctionsTest, ReportingAGame) {
    const auto inRun = [&] { Call("enterGame"); };
    RunCases("gameOver",
             {{"gains, experience of the chapter, a level and its reward", inRun,
               [&] {
                   Json gains = Gains(5, 0, "weapon_ak47");
                   // The claim of 9,999 experience is deliberately absurd. The answer below
                   // credits 100, which shows that the server sets experience itself and ignores
                   // this number.
                   gains["SC"] = 300, gains["HC"] = 10, gains["WB"] = 2, gains["xp"] = 9999;
                   return gains;
               },
               true,
               [](const Json& answer, const Json&, const Json& after) {
                   EXPECT_EQ(answer["virtualCurrency"]["SC"], 1300);
                   EXPECT_EQ(answer["virtualCurrency"]["HC"], 100 + 10 + 150);  // level 1 pays 150
                   EXPECT_EQ(answer["blueprints"]["weapon"], 2);
                   EXPECT_EQ(answer["newStats"], (Json{{"stage", 5}, {"chapter", 0}, {"xp", 100}, {"battles", 1}}));
                   EXPECT_EQ(answer["levelUpData"], (Json{{"levelUp", true}, {"reward", 150}, {"level", 1}}));
                   // The account starts at stage 0, so reaching stage 5 is progress.
                   EXPECT_EQ(answer["stageUp"], true);
                   ASSERT_EQ(answer["newItems"].size(), 1u);
                   EXPECT_EQ(answer["newItems"][0]["id"], "weapon_ak47");
                   EXPECT_EQ(answer["newItems"][0]["rarity"], 0);
                   EXPECT_EQ(answer["newItems"][0]["level"], 0);
                   EXPECT_EQ(answer["newItems"][0]["type"], "weapon");
                   EXPECT_EQ(after["items"].size(), 1u);
                   EXPECT_FALSE(answer.contains("error"));
                   EXPECT_FALSE(after["server"]["run"]["open"].get<bool>());
               }},
              {"claims above the caps, a stage past the chapter", inRun,
               [&] {
                   Json gains = Gains(99, 0, "armor_vest,armor_vest,helmet_combat");
                   // Each of these claims lies above what the stages reached can pay, so the check
                   // below sees the caps and not the claims.
                   gains["SC"] = 999999999, gains["HC"] = 999999, gains["TB"] = 5000;
                   return gains;
               },
               true,
               [](const Json& answer, const Json&, const Json& after) {
                   // Stage clamped to 30: 31 stages reached.
                   EXPECT_EQ(answer["virtualCurrency"]["SC"], 1000 + 31 * 1000);
                   // The caps work per stage: 31 stages at 50 hard currency allow 1,550, and the
                   // level reward of 150 comes on top of the starting 100, which makes 1,800. Soft
                   // currency is capped at 1,000 a stage and blueprints at 20, so 620 are paid of
                   // the 5,000 claimed.
                   EXPECT_EQ(answer["virtualCurrency"]["HC"], 100 + 31 * 50 + 150);
                   EXPECT_EQ(answer["blueprints"]["tech"], 31 * 20);
                   // Three items pass because 31 stages allow that many. The next row claims two
                   // at stage 0, where one stage has been reached, and gets one.
                   EXPECT_EQ(answer["newItems"].size(), 3u);
                   EXPECT_EQ(answer["newStats"]["chapter"], 1);  // the chapter completed
                   EXPECT_EQ(answer["newStats"]["stage"], 0);
                   EXPECT_EQ(
                       answer["chapterRewards"],
                       (Json{{{"chapter", 0}, {"id", 0}}, {{"chapter", 0}, {"id", 1}}, {{"chapter", 0}, {"id", 2}}}));
                   EXPECT_EQ(after["chapterRewards"], answer["chapterRewards"]);
               }},
              {"one item per stage reached", inRun, [] { return Gains(0, 0, "armor_vest,armor_vest"); }, true,
               [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["newItems"].size(), 1u); }},
              {"no progress below the player's stage", [&] { Set(Json::json_pointer("/stage"), 8), inRun(); },
               [] { return Gains(5); }, true,
               [](const Json& answer, const Json&, const Json& after) {
                   // A replay of lower stages still pays and counts as a battle, but the best
                   // stage stays at 8.
                   EXPECT_EQ(answer["stageUp"], false);
                   EXPECT_EQ(after["stage"], 8);
                   EXPECT_EQ(after["battles"], 1);
               }}},
             NoError, [&](Json gains) { return Report(std::move(gains)); });

    // Refusals go through Report so that the hash is right unless the case says otherwise.
    struct Refused {
        // Here report makes the whole call instead of just supplying parameters, because several
        // rows vary the hash or the security data itself.
        const char* name;
        std::function<void()> setup;
        std::function<Json()> report;
    };
    Json dropped;  // the first run's data, as a client that missed the second entry holds it
    // Unless a row is about the hash, it is correct, so the refusal has to come from the rule the
    // row names. For example, the report sent twice is hashed with valid data and fails because
    // the first one closed the run.
    const std::vector<Refused> refused = {
        {"a wrong hash", inRun, [&] { return Report(Gains(3), std::string(64, '0')); }},
        {"no run", nullptr, [&] { return Report(Gains(3)); }},
        {"sent twice", [&] { inRun(), Report(Gains(3)); }, [&] { return Report(Gains(4)); }},
        {"another chapter", [&] { Set(Json::json_pointer("/chapter"), 1), inRun(); },
         [&] { return Report(Gains(3, 0)); }},
        {"an unknown item", inRun, [&] { return Report(Gains(3, 0, "weapon_laser")); }},
        {"a tech item", inRun, [&] { return Report(Gains(3, 0, "tech_radar")); }},
        {"a negative gain", inRun,
         [&] {
             Json gains = Gains(3);
             gains["SC"] = -5;
             return Report(gains);
         }},
        {"a gain changed after the hash", inRun,
         [&] {
             Json params = WithCommon(Gains(3), Json{{"kills", 3}, {"powerups", Json::array()}});
             const Json security = Record()["security"];
             params["hash"] =
                 GameOverHash::Compute(params, security["key"].get<std::string>(), security["iterations"].get<int>(),
                                       security["randomSeed"].get<std::int64_t>());
             // The hash was computed with SC at 0. Raising it to 900 afterwards must break the
             // match.
             params["SC"] = 900;
             return Call("gameOver", params);
         }},
        {"the report of a dropped run",
         [&] {
             // Entering a second time replaces the stored security data. The data copied between
             // the two calls then belongs to a run that no longer exists, and a hash made from it
             // must not be accepted.
             inRun();
             dropped = Record()["security"];
             inRun();
         },
         [&] { return Report(Gains(3), std::nullopt, dropped); }},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(std::string("gameOver: ") + c.name);
        now = kStart;
        NewPlayer();
        if (c.setup) c.setup();
        const Json before = Record();
        const Json answer = c.report();
        // The presence test comes first because reading a missing key of a constant object is not
        // allowed.
        EXPECT_TRUE(answer.contains("error") && answer["error"].is_string()) << answer.dump();
        // A refused answer still carries the player's real balances and statistics, so the client
        // can correct what it shows.
        EXPECT_EQ(answer["virtualCurrency"]["HC"], before["HC"]);
        EXPECT_EQ(answer["newStats"]["battles"], before["battles"]);
        EXPECT_EQ(Record(), before);
    }
}

TEST_F(ServerFunctionsTest, ChapterRewardsAreEarnedOnceAndCollectedOnce) {
    NewPlayer();
    // Each game costs 5 energy. The test plays four on one account, which the starting 30 and the
    // 10 from the collected reward cover.
    const auto play = [&](int stage) {
        Call("enterGame");
        return Report(Gains(stage));
    };
    // Stage 12 is far enough for the first reward of the chapter but not for the second, which
    // stage 20 earns below.
    EXPECT_EQ(play(12)["chapterRewards"], (Json{{{"chapter", 0}, {"id", 0}}}));
    const Json collected = Call("collectChapterReward", {{"chapter", 0}, {"id", 0}});
    EXPECT_FALSE(collected.contains("error"));
    EXPECT_EQ(collected["chapterRewards"], Json::array());
    EXPECT_EQ(collected["virtualCurrency"]["SK"], 1);
    // The reward's 10 energy goes on top of the 25 left after entering, and the result of 35 may
    // exceed the maximum of 30.
    EXPECT_EQ(collected["energyData"]["energy"], 30 - 5 + 10);
    EXPECT_EQ(play(15)["chapterRewards"], Json::array());  // never again after it was collected
    EXPECT_EQ(play(12)["chapterRewards"], Json::array());
    EXPECT_EQ(play(20)["chapterRewards"], (Json{{{"chapter", 0}, {"id", 1}}}));
    // The entry left the pending list when it was collected, so a second request finds nothing to
    // pay.
    EXPECT_TRUE(Call("collectChapterReward", {{"chapter", 0}, {"id", 0}}).contains("error"));
}

TEST_F(ServerFunctionsTest, CollectingChapterRewards) {
    // The inner function copies the list, because it runs as a setup after the outer parameter has
    // gone.
    const auto pending = [&](Json list) { return [this, list] { Set(Json::json_pointer("/chapterRewards"), list); }; };
    RunCases(
        "collectChapterReward",
        {{"energy, keys and hard currency of a pending reward",
          pending(Json{{{"chapter", 0}, {"id", 2}}, {{"chapter", 1}, {"id", 0}}}),
          [] {
              return Json{{"chapter", 0}, {"id", 2}};
          },
          true,
          [](const Json& answer, const Json&, const Json&) {
              EXPECT_EQ(answer["virtualCurrency"]["HC"], 150);
              EXPECT_EQ(answer["virtualCurrency"]["GK"], 1);
              EXPECT_EQ(answer["energyData"]["energy"], 50);
              // Collecting removes the matching entry and leaves the other one pending.
              EXPECT_EQ(answer["chapterRewards"], (Json{{{"chapter", 1}, {"id", 0}}}));
          }},
         {"a reward not earned", nullptr,
          [] {
              return Json{{"chapter", 0}, {"id", 0}};
          },
          false, [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["virtualCurrency"]["HC"], 100); }},
         {"a reward outside the table", pending(Json{{{"chapter", 7}, {"id", 0}}}),
          [] {
              // The entry is in the pending list, but there is no such chapter to take a reward
              // from. The request is refused and the entry stays.
              return Json{{"chapter", 7}, {"id", 0}};
          },
          false, [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["chapterRewards"].size(), 1u); }},
         {"no id", nullptr,
          [] {
              return Json{{"chapter", 0}};
          },
          false, nullptr}},
        NoError);
}

TEST_F(ServerFunctionsTest, OpeningCrates) {
    // Checks the three balances in every case and the new item when the opening succeeded, so the
    // same check serves paid and refused rows. The item in the answer must be the very one that
    // was stored.
    const auto paid = [](int hc, int sk, int gk) {
        return [=](const Json& answer, const Json&, const Json& after) {
            EXPECT_EQ(answer["virtualCurrency"]["HC"], hc);
            EXPECT_EQ(answer["virtualCurrency"]["SK"], sk);
            EXPECT_EQ(answer["virtualCurrency"]["GK"], gk);
            if (answer.value("success", false)) {
                ASSERT_EQ(after["items"].size(), 1u);
                const Json& item = after["items"][0];
                EXPECT_EQ(answer["instanceId"], item["instanceId"]);
                EXPECT_EQ(answer["itemId"], item["id"]);
                EXPECT_EQ(answer["itemClass"], item["type"]);
                EXPECT_EQ(answer["rarity"], item["rarity"]);
                EXPECT_EQ(answer["level"], 0);
                EXPECT_LT(item["rarity"].get<int>(), 3);  // silver: 70/25/5
            }
        };
    };
    const auto crate = [](const char* kind, int count, bool video) {
        return [=] { return Json{{"crateType", kind}, {"openCount", count}, {"isRewardedVideo", video}}; };
    };
    const Json::json_pointer silverReset("/rewardedVideoData/silverCrateResetTime");
    // The silver rows fix the price ladder: an open count of 1 takes 40 of the 100 hard currency,
    // and a count of 9 takes 80, the last price in the list. At count 0 a balance of 19 is not
    // enough. A silver key is used before any currency.
    RunCases(
        "openCrate",
        {{"a silver key first", [&] { Set(Json::json_pointer("/SK"), 1); }, crate("silver", 0, false), true,
          paid(100, 0, 0)},
         {"an open count of 9 pays the last of three prices", nullptr, crate("silver", 9, false), true, paid(20, 0, 0)},
         {"the second price", nullptr, crate("silver", 1, false), true, paid(60, 0, 0)},
         {"a golden crate with silver keys pays hard currency", [&] { Set(Json::json_pointer("/SK"), 2); },
          crate("golden", 0, false), true,
          [&](const Json& answer, const Json& before, const Json& after) {
              // The golden crate costs 60 and must not accept silver keys, so both of them are
              // still there afterwards.
              EXPECT_EQ(answer["virtualCurrency"]["HC"], 40);
              EXPECT_EQ(answer["virtualCurrency"]["SK"], 2);
              EXPECT_GE(after["items"][0]["rarity"].get<int>(), 1);
              (void)before;
          }},
         {"a video once the crate's wait is over", [&] { Set(silverReset, kStart); }, crate("silver", 0, true), true,
          [&](const Json& answer, const Json&, const Json&) {
              // A video costs nothing. It pushes the next free opening one hour ahead, and it is
              // allowed at the exact millisecond of the reset time.
              EXPECT_EQ(answer["virtualCurrency"]["HC"], 100);
              EXPECT_EQ(answer["rewardedVideoData"]["silverCrateResetTime"], kStart + 3600000);
          }},
         {"a video before the crate's reset time", [&] { Set(silverReset, kStart + 1); }, crate("silver", 0, true),
          false,
          [&](const Json& answer, const Json&, const Json&) {
              // One millisecond too early is already refused, and the wait does not start again.
              EXPECT_EQ(answer["rewardedVideoData"]["silverCrateResetTime"], kStart + 1);
              EXPECT_EQ(answer["virtualCurrency"]["HC"], 100);
          }},
         {"too little hard currency", [&] { Set(Json::json_pointer("/HC"), 19); }, crate("silver", 0, false), false,
          paid(19, 0, 0)},
         {"an unknown crate", nullptr, crate("bronze", 0, false), false, paid(100, 0, 0)},
         {"a negative open count", nullptr, crate("silver", -1, false), false, nullptr},
         {"no video flag", nullptr,
          [] {
              return Json{{"crateType", "silver"}, {"openCount", 0}};
          },
          false, nullptr}},
        Succeeded);
}

TEST_F(ServerFunctionsTest, TwoCrateOpeningsAtOnceSpendOneKeyOnce) {
    NewPlayer();
    // One key and no hard currency leave just one way to pay, so a second success would mean that
    // the key was spent twice.
    Edit([](Json& record) {
        record["SK"] = 1;
        record["HC"] = 0;
    });
    const std::string body = engine::DumpJson(Json{
        {"FunctionName", "openCrate"},
        {"FunctionParameter", WithCommon({{"crateType", "silver"}, {"openCount", 0}, {"isRewardedVideo", false}})}});
    Json answers[2];
    // Each thread writes to its own slot of answers, and the joins come before the slots are read,
    // so the test itself needs no lock. Both requests use the same ticket and body.
    std::thread first([&] { answers[0] = Json::parse(backend->Handle("/cloudscript", ticket, body, "a").body); });
    std::thread second([&] { answers[1] = Json::parse(backend->Handle("/cloudscript", ticket, body, "b").body); });
    first.join();
    second.join();
    int opened = 0;
    // Which thread wins is left open. The sum must be one, and the record must show a single item
    // and no key.
    for (const Json& answer : answers) opened += answer["data"]["FunctionResult"]["success"].get<bool>() ? 1 : 0;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Record()["SK"], 0);
    EXPECT_EQ(Record()["items"].size(), 1u);
}

TEST_F(ServerFunctionsTest, BuyingSoftCurrencyVideosAndEnergy) {
    const auto benefits = [&](int level) { return [this, level] { Set(Json::json_pointer("/skills/7"), level); }; };
    // Works out the expected price with the conversion code the game itself uses. The packs and
    // the skill values written here have to match the server's title data, or the comparison
    // fails.
    const auto price = [](int amount, int level) {
        std::vector<CurrencyConversion::CurrencyPack> packs = {
            {10, 100, "scpack_small"}, {80, 1000, "scpack_medium"}, {300, 5000, "scpack_large"}};
        TitleData::SkillsData skills;
        // Benefits is skill 7, so the table needs at least eight rows for its values to be found.
        // All rows are alike.
        skills.stats.assign(8, {1, 2, 3, 4, 5});
        return CurrencyConversion::ConvertSCtoHC(
            CurrencyConversion::UserSCPacks(packs, CurrencyConversion::BenefitsStat(skills, level)), amount);
    };
    RunCases(
        "convertSCtoHC",
        {{"the shared price", benefits(0),
          [] {
              return Json{{"amount", 6000}};
          },
          true,
          [&](const Json& answer, const Json&, const Json&) {
              // Pins the shared function to a literal price. Without it, an error in the shared
              // code would change both sides of the other comparisons and go unnoticed.
              EXPECT_EQ(price(6000, 0), 10);
              EXPECT_EQ(answer["virtualCurrency"]["HC"], 100 - 10);
              EXPECT_EQ(answer["virtualCurrency"]["SC"], 7000);
          }},
         {"between two packs", benefits(1),
          [] {
              return Json{{"amount", 20000}};
          },
          true,
          [&](const Json& answer, const Json&, const Json&) {
              EXPECT_EQ(answer["virtualCurrency"]["HC"], 100 - price(20000, 1));
          }},
         {"too little hard currency", [&] { benefits(0)(), Set(Json::json_pointer("/HC"), 9); },
          [] {
              // The price is 10 and the account has 9.
              return Json{{"amount", 6000}};
          },
          false, [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["virtualCurrency"]["HC"], 9); }},
         {"nothing", nullptr,
          [] {
              return Json{{"amount", 0}};
          },
          false, nullptr},
         {"above the cap", nullptr,
          [] {
              return Json{{"amount", 1000001}};
          },
          false, nullptr},
         {"not a number", nullptr,
          [] {
              // A number sent as text is refused, not converted.
              return Json{{"amount", "5"}};
          },
          false, nullptr}},
        Succeeded);
    const Json::json_pointer count("/rewardedVideoData/energyCount");
    const Json::json_pointer reset("/rewardedVideoData/energyResetTime");
    // Fourteen hours after the start comes midnight in UTC, so the tests begin at ten in the
    // morning.
    const std::int64_t midnight = kStart + 14 * 3600 * 1000;
    RunCases("onRewaredVideo",
             {{"a new video day gives the cap back", [&] { Set(kEnergy, 20), Set(kEnergyTime, kStart); },
               [] {
                   return Json{{"type", "energy"}};
               },
               true,
               [&](const Json& answer, const Json&, const Json&) {
                   // One video gives 10 energy, and 4 more remain for the day.
                   EXPECT_EQ(answer["energyData"]["energy"], 30);
                   EXPECT_EQ(answer["rewardedVideoData"]["energyCount"], 4);
                   EXPECT_EQ(answer["rewardedVideoData"]["energyResetTime"], midnight);
                   EXPECT_EQ(answer["rewardedVideoData"]["lastVideoTime"], kStart);
               }},
              {"no video left today", [&] { Set(count, 0), Set(reset, midnight); },
               [] {
                   return Json{{"type", "energy"}};
               },
               false,
               [](const Json& answer, const Json&, const Json&) {
                   // The count is spent and its reset time is still ahead, so the call is refused
                   // although the request itself is valid.
                   EXPECT_EQ(answer["rewardedVideoData"]["energyCount"], 0);
                   EXPECT_EQ(answer["energyData"]["energy"], 30);
               }},
              {"the day turns at UTC midnight", [&] { Set(count, 0), Set(reset, midnight), now = midnight; },
               [] {
                   return Json{{"type", "energy"}};
               },
               true,
               [&](const Json& answer, const Json&, const Json&) {
                   // At exactly midnight the new day has begun: the count is restored before this
                   // video is taken from it, and the next reset lies one day further on.
                   EXPECT_EQ(answer["rewardedVideoData"]["energyCount"], 4);
                   EXPECT_EQ(answer["rewardedVideoData"]["energyResetTime"], midnight + kDay);
               }},
              {"another reward", nullptr,
               [] {
                   return Json{{"type", "coins"}};
               },
               false, nullptr}},
             Succeeded);
    RunCases("buyEnergy",
             {{"a refill", [&] { Set(kEnergy, 0), Set(kEnergyTime, kStart); }, nullptr, true,
               [&](const Json& answer, const Json&, const Json&) {
                   // A refill costs 20 and adds 30 energy. Starting from an empty bar brings it to
                   // the maximum, with the timer at now.
                   EXPECT_EQ(answer["virtualCurrency"]["HC"], 80);
                   EXPECT_EQ(answer["energyData"]["energy"], 30);
                   EXPECT_EQ(answer["energyData"]["energyTime"], kStart);
               }},
              {"too little hard currency", [&] { Set(Json::json_pointer("/HC"), 19); }, nullptr, false,
               [](const Json& answer, const Json&, const Json&) {
                   EXPECT_EQ(answer["virtualCurrency"]["HC"], 19);
                   EXPECT_EQ(answer["energyData"]["energy"], 30);
               }}},
             Succeeded);
}

TEST_F(ServerFunctionsTest, UpgradingEquippingAndFusing) {
    // Gives the account one weapon of the wanted rarity and level and a single weapon blueprint.
    // The rows vary one of these at a time to reach each limit.
    const auto weapon = [&](int rarity, int level) {
        return [this, rarity, level] {
            AddItem("w1", "weapon_ak47", "weapon", rarity, level);
            Set(Json::json_pointer("/blueprints/weapon"), 1);
        };
    };
    const auto upgrade = [] { return Json{{"instanceId", "w1"}}; };
    RunCases("upgradeItem",
             {{"one level for its costs", weapon(0, 0), upgrade, true,
               [](const Json& answer, const Json&, const Json& after) {
                   EXPECT_EQ(answer["level"], 1);
                   EXPECT_EQ(answer["instanceId"], "w1");
                   EXPECT_EQ(answer["itemClass"], "weapon");
                   // The first level costs 100 soft currency and one blueprint. The row with 99 is
                   // one short of that, and the row at level 1 fails because its next level needs
                   // more than the one blueprint.
                   EXPECT_EQ(answer["virtualCurrency"]["SC"], 900);
                   EXPECT_EQ(answer["blueprints"]["weapon"], 0);
                   EXPECT_EQ(after["items"][0]["level"], 1);
               }},
              {"at its rarity's highest level", weapon(0, 9), upgrade, false, nullptr},
              {"too few blueprints", weapon(0, 1), upgrade, false, nullptr},
              {"too little soft currency", [&] { weapon(0, 0)(), Set(Json::json_pointer("/SC"), 99); }, upgrade, false,
               [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["virtualCurrency"]["SC"], 99); }},
              {"not owned", nullptr, upgrade, false, nullptr}},
             Succeeded);

    // One weapon, one armor and two tech items. Both tech slots can then be filled by different
    // items, while the refused rows break a single rule each.
    const auto owned = [&] {
        AddItem("w1", "weapon_ak47", "weapon");
        AddItem("a1", "armor_vest", "armor");
        AddItem("t1", "tech_radar", "tech");
        AddItem("t2", "tech_blade", "tech");
    };
    // The list is always sent whole, because one request sets all six slots. An empty slot may be
    // sent as null or as an empty text.
    const auto slots = [](Json list) { return [list] { return Json{{"equippedItems", list}}; }; };
    RunCases(
        "equipItems",
        {{"each slot its kind", owned, slots(Json{"w1", "a1", nullptr, nullptr, "t1", "t2"}), true,
          [](const Json& answer, const Json&, const Json& after) {
              EXPECT_EQ(answer["equippedItems"], (Json{"w1", "a1", nullptr, nullptr, "t1", "t2"}));
              EXPECT_EQ(after["equippedItems"], answer["equippedItems"]);
          }},
         {"all empty", owned, slots(Json{nullptr, nullptr, nullptr, nullptr, nullptr, ""}), true, nullptr},
         {"a weapon in the armor slot", owned, slots(Json{nullptr, "w1", nullptr, nullptr, nullptr, nullptr}), false,
          [](const Json& answer, const Json&, const Json&) {
              // The answer shows the stored slots, all still empty, and not the ones that were
              // asked for.
              EXPECT_EQ(answer["equippedItems"], Json(std::vector<Json>(6, nullptr)));
          }},
         {"one item twice", owned, slots(Json{nullptr, nullptr, nullptr, nullptr, "t1", "t1"}), false, nullptr},
         {"an item not owned", owned, slots(Json{"w9", nullptr, nullptr, nullptr, nullptr, nullptr}), false, nullptr},
         {"five slots", owned, slots(Json{"w1", nullptr, nullptr, nullptr, nullptr}), false, nullptr}},
        NoError);

    // The levels differ on purpose, which shows that alike means the same item and rarity. x2 is
    // equipped so that the test can see what becomes of a slot whose item is used up.
    const auto alike = [&] {
        AddItem("x1", "armor_vest", "armor", 0, 3);
        AddItem("x2", "armor_vest", "armor", 0, 7);
        AddItem("x3", "armor_vest", "armor", 0, 0);
        Set(Json::json_pointer("/equippedItems/1"), "x2");
    };
    const auto fuse = [](Json ids) { return [ids] { return Json{{"instanceIds", ids}}; }; };
    RunCases("fuseItems",
             {{"the first rises a rarity, the others are revoked", alike, fuse(Json{"x1", "x2", "x3"}), true,
               [](const Json& answer, const Json&, const Json& after) {
                   EXPECT_EQ(answer["instanceId"], "x1");
                   EXPECT_EQ(answer["rarity"], 1);
                   // The fused item keeps level 3 of the first one given, not the highest level,
                   // 7, of the three.
                   EXPECT_EQ(answer["level"], 3);
                   EXPECT_EQ(answer["revokedId"], (Json{"x2", "x3"}));
                   ASSERT_EQ(after["items"].size(), 1u);
                   // x2 no longer exists, so its slot must be emptied instead of pointing to a
                   // missing item.
                   EXPECT_EQ(after["equippedItems"][1], nullptr);
               }},
              {"not alike", [&] { alike(), AddItem("y1", "armor_kevlar", "armor"); }, fuse(Json{"x1", "x2", "y1"}),
               false, [](const Json& answer, const Json&, const Json&) { EXPECT_TRUE(answer["error"].is_string()); }},
              {"one item twice", alike, fuse(Json{"x1", "x1", "x3"}), false, nullptr},
              {"at the highest rarity",
               [&] {
                   for (const char* id : {"z1", "z2", "z3"}) AddItem(id, "armor_vest", "armor", 5, 0);
               },
               fuse(Json{"z1", "z2", "z3"}), false, nullptr},
              {"two items", alike, fuse(Json{"x1", "x2"}), false, nullptr}},
             Succeeded);
}

TEST_F(ServerFunctionsTest, BuyingSkills) {
    RunCases("buySkill",
             {{"the first upgrade", nullptr, nullptr, true,
               [](const Json& answer, const Json&, const Json& after) {
                   EXPECT_EQ(answer["virtualCurrency"]["SC"], 500);
                   int bought = 0;
                   // A skill not owned is stored as -1 and its first level as 0, so level plus one
                   // is the number of upgrades bought. The sum over all skills must be one,
                   // whichever skill was drawn.
                   for (const Json& level : answer["skills"]) bought += level.get<int>() + 1;
                   EXPECT_EQ(bought, 1);
                   EXPECT_EQ(after["skills"], answer["skills"]);
               }},
              {"a level too low for the second", [&] { Set(Json::json_pointer("/skills/0"), 0); }, nullptr, false,
               [](const Json& answer, const Json&, const Json&) {
                   EXPECT_TRUE(answer["errorCode"].is_string());
                   EXPECT_EQ(answer["virtualCurrency"]["SC"], 1000);
               }},
              {"too little soft currency", [&] { Set(Json::json_pointer("/SC"), 499); }, nullptr, false, nullptr},
              {"past the tables",
               [&] {
                   // These levels add up to 24 upgrades. The high experience makes sure that the
                   // player's level is not what stands in the way.
                   Set(Json::json_pointer("/skills"), Json{4, 4, 3, 3, 3, 1, -1, -1, -1});
                   Set(Json::json_pointer("/xp"), 100000);
               },
               nullptr, false, nullptr}},
             Succeeded);

    // Owning Benefits starts the timed reward; other purchases answer a start time of 0.
    NewPlayer();
    // Enough currency and experience for many purchases in a row, so the loop can't be stopped by
    // a refusal.
    Edit([](Json& record) {
        record["SC"] = 10000000;
        record["xp"] = 100000;
    });
    bool sawBenefits = false;
    for (int i = 0; i < 20 && !sawBenefits; ++i) {
        // Each purchase happens at a minute of its own, so the start time below can be matched to
        // the purchase that brought Benefits.
        now = kStart + i * kMinute;
        const Json answer = Call("buySkill");
        ASSERT_TRUE(answer["success"].get<bool>());
        // The request names no skill, so the test buys until skill 7 appears at its first level.
        sawBenefits = answer["skills"][7] == 0;
        if (sawBenefits) {
            EXPECT_EQ(answer["timeReward"]["startTime"], now.load());
            EXPECT_EQ(Record()["timeReward"], answer["timeReward"]);
        } else {
            EXPECT_EQ(answer["timeReward"]["startTime"], 0);
        }
    }
    // Without this the test would also pass if Benefits had never been drawn and its start time
    // never checked.
    EXPECT_TRUE(sawBenefits);
}

TEST_F(ServerFunctionsTest, DailyRewards) {
    const std::int64_t midnight = kStart + 14 * 3600 * 1000;
    // Sets which day of the cycle the next claim pays, counted from 0, so a row doesn't have to
    // claim all the days before it.
    const auto day = [&](int index) {
        return [this, index] { Set(Json::json_pointer("/dailyRewardController/dayCount"), index); };
    };
    RunCases("collectDailyReward",
             {{"the first day", nullptr, nullptr, true,
               [&](const Json& answer, const Json&, const Json& after) {
                   EXPECT_EQ(answer["virtualCurrency"]["HC"], 110);
                   EXPECT_EQ(answer["dailyRewardController"], (Json{{"nextClaim", midnight}, {"dayCount", 1}}));
                   EXPECT_EQ(after["dailyRewardController"], answer["dailyRewardController"]);
               }},
              {"energy", day(1), nullptr, true,
               [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["energyData"]["energy"], 50); }},
              {"blueprints of a kind the server draws", day(3), nullptr, true,
               [](const Json& answer, const Json&, const Json&) {
                   std::int64_t total = 0;
                   // The kind is not known in advance. A new account has no blueprints, so the sum
                   // over all kinds must equal the 5 that the day gives.
                   for (const auto& [kind, count] : answer["blueprints"].items()) total += count.get<std::int64_t>();
                   EXPECT_EQ(total, 5);
               }},
              {"an item of the day's rarity, and day 0 after the last", day(6), nullptr, true,
               [](const Json& answer, const Json&, const Json& after) {
                   EXPECT_EQ(answer["rarity"], 2);
                   EXPECT_EQ(answer["level"], 0);
                   EXPECT_EQ(after["items"][0]["instanceId"], answer["instanceId"]);
                   // Day 6 is the seventh and last of the cycle, and the claim after it starts
                   // again at 0.
                   EXPECT_EQ(answer["dailyRewardController"]["dayCount"], 0);
               }},
              {"before the next claim", [&] { Set(Json::json_pointer("/dailyRewardController/nextClaim"), midnight); },
               nullptr, false,
               [&](const Json& answer, const Json&, const Json&) {
                   EXPECT_EQ(answer["dailyRewardController"]["nextClaim"], midnight);
                   EXPECT_EQ(answer["virtualCurrency"]["HC"], 100);
               }}},
             Succeeded);

    // The day turns at UTC midnight: a claim one minute before it, then one at midnight.
    NewPlayer();
    // The two successful claims are one minute apart. That is enough because the calendar day
    // decides, not a wait of 24 hours, and the claim between them is refused on the same day.
    now = midnight - kMinute;
    EXPECT_TRUE(Call("collectDailyReward")["success"].get<bool>());
    EXPECT_FALSE(Call("collectDailyReward")["success"].get<bool>());
    now = midnight;
    const Json next = Call("collectDailyReward");
    EXPECT_TRUE(next["success"].get<bool>());
    // The next claim is set to the following midnight, and the second claimed day raises the count
    // to 2.
    EXPECT_EQ(next["dailyRewardController"], (Json{{"nextClaim", midnight + kDay}, {"dayCount", 2}}));
}

TEST_F(ServerFunctionsTest, TimedRewardsEqualTheSharedFunctionsResult) {
    constexpr std::int64_t kHour = 3600LL * 1000;
    // Builds an account whose reward has been running for the given time. The seed is fixed, so
    // the blueprint split can be worked out again by the check.
    const auto accrued = [&](std::int64_t since, std::int64_t seed) {
        return [this, since, seed] {
            Set(Json::json_pointer("/skills/7"), 1);  // Benefits: 2 per minute
            Set(Json::json_pointer("/timeReward"), Json{{"startTime", kStart - since}, {"blueprintSeed", seed}});
        };
    };
    // capped is the time that should be paid, which differs from the time that has passed when the
    // maximum is reached: 20 hours are paid as 8. One millisecond less than an hour is refused
    // outright.
    const auto award = [&](std::int64_t capped, std::int64_t seed) {
        return [=](const Json& answer, const Json&, const Json& after) {
            const auto counts = TimeRewardCalculator::CalculateBlueprints(capped, seed, 1800);
            EXPECT_EQ(answer["virtualCurrency"]["SC"], 1000 + TimeRewardCalculator::CalculateSC(capped, 2));
            EXPECT_EQ(answer["blueprints"]["weapon"], counts[0]);
            EXPECT_EQ(answer["blueprints"]["armor"], counts[1]);
            EXPECT_EQ(answer["blueprints"]["helmet"], counts[2]);
            EXPECT_EQ(answer["blueprints"]["backpack"], counts[3]);
            EXPECT_EQ(answer["blueprints"]["tech"], counts[4]);
            EXPECT_EQ(answer["timeReward"]["startTime"], kStart);
            // A new seed is stored with every payout, so the next reward does not repeat the same
            // split. The timer starts again at now.
            EXPECT_NE(answer["timeReward"]["blueprintSeed"], seed);
            EXPECT_EQ(after["timeReward"], answer["timeReward"]);
        };
    };
    RunCases("collectTimeReward",
             {{"two hours", accrued(2 * kHour, 777), nullptr, true, award(2 * kHour, 777)},
              {"capped at the maximum", accrued(20 * kHour, 31), nullptr, true, award(8 * kHour, 31)},
              {"before the minimum", accrued(kHour - 1, 5), nullptr, false,
               [](const Json& answer, const Json&, const Json&) { EXPECT_EQ(answer["virtualCurrency"]["SC"], 1000); }},
              {"without Benefits", [&] { Set(Json::json_pointer("/timeReward/startTime"), kStart - 5 * kHour); },
               nullptr, false, nullptr}},
             Succeeded);
}

// Every key the server answers is one the function's answer record reads, to the same value.
template <class Answer>
void ExpectTheRecordReadsIt(const std::string& function, const Json& answer) {
    SCOPED_TRACE(function + " " + answer.dump());
    Answer record{};
    ASSERT_TRUE(engine::decode(answer, record));
    // Reading the answer into the record and writing it out again shows what the client keeps of
    // it. A field that was misnamed, dropped or converted no longer matches what was sent.
    Json back = engine::to_json(record);
    Json sent = answer;
    if (sent.contains("equippedItems") && back.contains("equippedItems") && back["equippedItems"].is_array()) {
        for (Json& slot : back["equippedItems"]) {
            if (slot == "") slot = nullptr;  // the profile reads an empty slot as an empty text
        }
    }
    // Goes through the keys the server sent. The record may have further ones, such as those
    // filled by a different kind of answer.
    for (const auto& [key, value] : sent.items()) {
        ASSERT_TRUE(back.contains(key)) << "the record has no key " << key;
        EXPECT_EQ(back[key], value) << key;
    }
}

TEST_F(ServerFunctionsTest, EveryAnswerIsReadByItsRecord) {
    NewPlayer();
    // Gathers several answers under each name, so that successes and refusals, which can carry
    // different keys, are both read by the record.
    std::map<std::string, std::vector<Json>> answers;
    const auto call = [&](const std::string& name, Json params = Json::object()) {
        answers[name].push_back(Call(name, std::move(params)));
    };
    // The order matters. The repeated names are there to get a refusal after a success, and
    // resetProfile comes last to give the calls below a new player's balances again.
    for (const char* name : {"getAllUserData", "pullInfo", "getEnergy", "buySkill", "buySkill", "collectDailyReward",
                             "collectDailyReward", "collectTimeReward", "buyEnergy", "resetProfile"}) {
        call(name);
    }
    call("getPlayerInfoSmall", {{"userId", playerId}});
    call("getPlayerInfoSmall", {{"userId", "nobody"}});
    call("ftueCheck", {{"key", "meta_battle"}});
    call("changePlayerName", {{"name", "SamUS"}});
    call("changePlayerName", {{"name", "x"}});
    call("convertSCtoHC", {{"amount", 0}});
    call("onRewaredVideo", {{"type", "energy"}});
    call("openCrate", {{"crateType", "silver"}, {"openCount", 0}, {"isRewardedVideo", false}});
    call("openCrate", {{"crateType", "bronze"}, {"openCount", 0}, {"isRewardedVideo", false}});
    // Needs the item from the first crate, so it has to follow the crate openings.
    call("upgradeItem", {{"instanceId", answers["openCrate"][0]["instanceId"]}});
    call("upgradeItem", {{"instanceId", "nothing"}});
    call("equipItems", {{"equippedItems", Json::array()}});
    call("fuseItems", {{"instanceIds", Json::array()}});
    call("revive", {{"ads", true}});
    call("enterGame");
    // The same request was refused before the run was entered, so both kinds of answer are now
    // collected.
    call("revive", {{"ads", true}});
    // Stage 12 earns the chapter reward that is collected next. The second report finds the run
    // closed and supplies the refused answer.
    answers["gameOver"].push_back(Report(Gains(12, 0, "armor_vest")));
    answers["gameOver"].push_back(Report(Gains(12)));
    call("collectChapterReward", {{"chapter", 0}, {"id", 0}});
    call("collectChapterReward", {{"chapter", 0}, {"id", 0}});
    call("getAllUserData");

    std::size_t checked = 0;
    // The record type is known at compile time but the answers are stored by name, so the check
    // runs over the catalogue's types and looks each name up. The return inside leaves just the
    // one function it is at.
    std::apply(
        [&](auto... function) {
            (
                [&] {
                    using F = decltype(function);
                    const auto found = answers.find(std::string(F::name));
                    if (found == answers.end()) return;
                    for (const Json& answer : found->second)
                        ExpectTheRecordReadsIt<typename F::Answer>(found->first, answer);
                    ++checked;
                }(),
                ...);
        },
        CloudFunctions::Catalogue{});
    // A name called above that the catalogue lacks would leave checked below the number of names.
    // The next check works the other way and fails when a catalogue function was never called.
    EXPECT_EQ(checked, answers.size()) << "every function called is in the catalogue";
    EXPECT_EQ(checked, std::tuple_size_v<CloudFunctions::Catalogue>);
}

// A second server over the same content with one title-data table changed.
class ChangedRulesTest : public FunctionsTest {
protected:
    // Tests call it before NewPlayer, so their account is created under the changed rules. edit
    // receives one table of the title data; the others are copied as they are.
    void Restart(const std::string& key, const std::function<void(Json&)>& edit) {
        // The first server must let go of the database before the second one opens the same file.
        backend.reset();
        const std::filesystem::path seed = dir / "seed";
        std::filesystem::create_directories(seed);
        const std::filesystem::path source = std::filesystem::path(DRENN_CONTENT_DIR) / "backend";
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            std::filesystem::copy_file(entry.path(), seed / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::ifstream in(seed / "title_data.json");
        engine::OrderedJson titleData = engine::OrderedJson::parse(in);
        // The file is kept in its original key order, while the editing function takes the sorted
        // type. Passing the table through text converts it between the two.
        Json table = Json::parse(titleData[key].dump());
        edit(table);
        titleData[key] = engine::OrderedJson::parse(table.dump());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the new server reads it.
        std::ofstream(seed / "title_data.json") << titleData.dump(2);
        server::Settings settings;
        // A fixed seed makes the server's random draws the same in every run.
        settings.functions.seed = 1;
        backend = std::make_unique<server::Backend>(dir / "backend.sqlite", seed, settings);
        // The new server does not know the test's clock yet. Without this it would run on real
        // time, and times set relative to kStart would be wrong.
        backend->SetClock([this] { return now.load(); });
    }
};

TEST_F(ChangedRulesTest, ABlueprintTimeOfZeroGivesSoftCurrencyAlone) {
    Restart("timeRewardData_1", [](Json& table) { table["blueprintMaxTime"] = 0; });
    NewPlayer();
    Edit([](Json& record) {
        // Benefits at its first level pays 1 soft currency a minute, so the two hours set below
        // give 120.
        record["skills"][7] = 0;
        record["timeReward"] = {{"startTime", kStart - 2 * 3600 * 1000}, {"blueprintSeed", 9}};
    });
    const Json answer = Call("collectTimeReward");
    EXPECT_TRUE(answer["success"].get<bool>());
    EXPECT_EQ(answer["virtualCurrency"]["SC"], 1000 + 120);
    // All five kinds are still answered, with 0 each, so a blueprint time of zero must not cause a
    // division or a missing field.
    EXPECT_EQ(answer["blueprints"], (Json{{"armor", 0}, {"weapon", 0}, {"helmet", 0}, {"backpack", 0}, {"tech", 0}}));
}

TEST_F(ChangedRulesTest, AFunctionFailingInsideTheServerIsRolledBack) {
    // With every chance at zero no rarity can be drawn. The opening then fails inside the
    // function, after a request that passes all the ordinary checks.
    Restart("crateData_1", [](Json& table) { table["silver"]["rarityChance"] = Json{0, 0, 0, 0, 0, 0}; });
    NewPlayer();
    // The key makes the crate affordable, so the function gets as far as the draw.
    Edit([](Json& record) { record["SK"] = 1; });
    const Json before = Record();
    // Goes to the server directly, because the test needs the envelope around the result, where
    // the error is reported.
    const server::Reply reply = backend->Handle(
        "/cloudscript", ticket,
        engine::DumpJson(Json{{"FunctionName", "openCrate"},
                              {"FunctionParameter",
                               WithCommon({{"crateType", "silver"}, {"openCount", 0}, {"isRewardedVideo", false}})}}),
        "127.0.0.1");
    const Json data = Json::parse(reply.body)["data"];
    EXPECT_TRUE(data["FunctionResult"].is_null());
    EXPECT_TRUE(data["Error"].is_object());
    // The key is still there and no item was added, so nothing of the half-finished opening was
    // stored.
    EXPECT_EQ(Record(), before);
}

}  // namespace
}  // namespace drennvale
