// The first-run flags and the player's name, against the scripted backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"
#include "tests/game/account/ActionsFixture.h"

namespace drennvale::testing {
namespace {

// Checks how first-run flags are read, set and sent, and when a rename is accepted. Setting a flag
// changes the local profile at once and queues its key; the keys then go to the backend one at a
// time, and a key whose call failed is queued again after a wait. The tests therefore step time
// between checks and read the order of sending from the recorded requests. The rename is
// independent of that queue and is judged by the name the answer returns.
class FtueAndNameTest : public ActionsTest {
protected:
    // Picks the keys out of the recorded requests in the order sent, passing over requests to
    // other cloud functions.
    std::vector<std::string> SentKeys() const {
        std::vector<std::string> keys;
        for (const auto& request : sent())
            if (request.FunctionName == "ftueCheck") keys.push_back(request.FunctionParameter["key"]);
        return keys;
    }
};

TEST_F(FtueAndNameTest, AFlagReadsAsSetOnlyWhenTheProfileMapsItToTrue) {
    EXPECT_TRUE(MyProfile::FTUEIsDone("meta_upgrade"));
    EXPECT_FALSE(MyProfile::FTUEIsDone("FirstUIRevive")) << "mapped to false";
    EXPECT_FALSE(MyProfile::FTUEIsDone("meta_inventory")) << "absent";
}

TEST_F(FtueAndNameTest, ThreeFlagsSetInOneFrameAreSentOneAfterTheOtherInOrder) {
    // With answers held, a second request can be sent only if the sender does not wait for the
    // first.
    backend->HoldAnswers(true);
    MyProfile::FTUESetDone("meta_inventory");
    MyProfile::FTUESetDone("FirstUIRevive");
    MyProfile::FTUESetDone("meta_silver_crate");
    // Readable as set at once, before any answer.
    EXPECT_TRUE(MyProfile::FTUEIsDone("meta_inventory"));
    EXPECT_TRUE(MyProfile::FTUEIsDone("FirstUIRevive"));
    EXPECT_TRUE(MyProfile::FTUEIsDone("meta_silver_crate"));
    // Each round gives the sender three frames, expects exactly one more key with one answer
    // pending, then releases that answer. The totals run 1, 2, 3.
    for (std::size_t sentCount = 1; sentCount <= 3; ++sentCount) {
        Frames(3);
        EXPECT_EQ(SentKeys().size(), sentCount) << "one request in flight at a time";
        EXPECT_EQ(backend->pendingCount(), 1);
        ASSERT_TRUE(backend->ReleaseNext());
    }
    // These frames let the third answer be taken in, after which the sender must be idle with an
    // empty queue.
    Frames(3);
    EXPECT_EQ(SentKeys(), (std::vector<std::string>{"meta_inventory", "FirstUIRevive", "meta_silver_crate"}));
    EXPECT_FALSE(MyProfile::savingFTUECheck);
    EXPECT_TRUE(MyProfile::pendingFTUEChecks.empty());
}

TEST_F(FtueAndNameTest, AFlagAlreadySetSendsNothing) {
    MyProfile::FTUESetDone("meta_upgrade");
    Frames(3);
    EXPECT_TRUE(SentKeys().empty());
}

TEST_F(FtueAndNameTest, AFailedKeyIsSentAgainAfterAWaitAndAProfileLoadMeanwhileDoesNotLoseIt) {
    // Two failed calls and then a success: the key should be sent three times in all.
    AnswerError(platform::kBackendUnreachable);
    AnswerError(platform::kBackendTimedOut);
    Answer({{"success", true}});
    MyProfile::FTUESetDone("meta_inventory");
    Frames(3);
    EXPECT_EQ(SentKeys().size(), 1u);
    // A full profile load while the key waits: the server's map does not have it yet.
    ASSERT_TRUE(LoadProfile("profile_midgame.json"));
    // The flag must survive the load, since its key is still waiting to be sent.
    EXPECT_TRUE(MyProfile::FTUEIsDone("meta_inventory"));
    // At 0.9 s the first wait of 1 s is still running; the next 0.2 s carry it past.
    StepSeconds(0.9);
    EXPECT_EQ(SentKeys().size(), 1u) << "the first wait is 1 s";
    StepSeconds(0.2);
    EXPECT_EQ(SentKeys().size(), 2u);
    // The wait has doubled after the second failure, so 1.8 s more is too early, and the further
    // 0.4 s bring the third request.
    StepSeconds(1.8);
    EXPECT_EQ(SentKeys().size(), 2u) << "then 2 s";
    StepSeconds(0.4);
    EXPECT_EQ(SentKeys(), (std::vector<std::string>{"meta_inventory", "meta_inventory", "meta_inventory"}));
    Frames(3);
    EXPECT_TRUE(MyProfile::FTUEIsDone("meta_inventory"));
    EXPECT_FALSE(MyProfile::savingFTUECheck);
}

TEST_F(FtueAndNameTest, ARefusedKeyIsNotSentAgain) {
    Answer({{"success", false}, {"errorCode", "unknown key"}});
    MyProfile::FTUESetDone("meta_inventory");
    // Three seconds is well past the first wait of 1 s, so a repeat would have shown. A refusal is
    // an answer, unlike a failed call, and ends the matter.
    StepSeconds(3);
    EXPECT_EQ(SentKeys().size(), 1u);
    EXPECT_TRUE(MyProfile::FTUEIsDone("meta_inventory")) << "set locally until the next profile load";
}

// A failed key rejoins behind those set meanwhile, so it does not hold them up.
TEST_F(FtueAndNameTest, KeysSetWhileOneFailsGoFirstAndTheFailedOneFollows) {
    AnswerError(platform::kBackendUnreachable);
    Answer({{"success", true}});
    Answer({{"success", true}});
    MyProfile::FTUESetDone("meta_inventory");
    MyProfile::FTUESetDone("FirstUIRevive");
    // Long enough for the 1 s wait after the single failure.
    StepSeconds(1.5);
    EXPECT_EQ(SentKeys(), (std::vector<std::string>{"meta_inventory", "FirstUIRevive", "meta_inventory"}));
}

TEST_F(FtueAndNameTest, TheRenameKeepsTheNameOnlyWhenTheStoredNameEndsWithTheCountrySent) {
    struct Case {
        engine::Json answer;
        std::string name;
        std::string country;
    };
    // The country sent is cut off the end of the stored name: "GhostUS" less "US" gives "Ghost".
    // The old name stays when the ending differs, when nothing would be left of the name ("US"),
    // when the status is shorter than the country ("S") and when it is absent.
    const std::vector<Case> cases = {
        {{{"success", true}, {"status", "GhostUS"}}, "Ghost", "US"},
        {{{"success", false}, {"status", "GhostUS"}}, "Sergeant", "FR"},
        {{{"success", true}, {"status", "GhostDE"}}, "Sergeant", "FR"},
        {{{"success", true}, {"status", "US"}}, "Sergeant", "FR"},
        {{{"success", true}, {"status", "S"}}, "Sergeant", "FR"},
        {{{"success", true}}, "Sergeant", "FR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.dump());
        // Put back for every row, because the first one changes both.
        PlayerProfile::name = "Sergeant";
        PlayerProfile::country = "FR";
        Answer(c.answer);
        MyProfile::SetPlayerName("Ghost", "US");
        Frames(2);
        EXPECT_EQ(sent().back().FunctionName, "changePlayerName");
        // Name and country travel joined in a single parameter.
        EXPECT_EQ(LastParameters(), (engine::Json{{"name", "GhostUS"}}));
        EXPECT_EQ(PlayerProfile::name, c.name);
        EXPECT_EQ(PlayerProfile::country, c.country);
    }
}

}  // namespace
}  // namespace drennvale::testing
