/*
 * Drives HttpBackendService against a scripted transport and an engine stepped by hand, so
 * time-outs, error codes and headers can be checked without a network or real waiting. A test
 * scripts what a route answers, starts a call on the client, steps the engine and then reads
 * either the recorded outcomes or the requests the transport has kept. The transport is set
 * through a static call, so it is shared state: it is installed before each test and taken out
 * after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "engine/world/Engine.h"
#include "platform/backend/HttpBackendService.h"

namespace platform {
namespace {

class HttpBackendServiceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Http::SetTransport(transport); }
    void TearDown() override { engine::Http::SetTransport(nullptr); }

    // Starts a title-data call that records its outcomes ("ok" or the code), every one of them.
    void CallTitleData() {
        // Both callbacks append to the same list, so a call that first timed out and then also
        // succeeded would leave two entries instead of one.
        client.GetTitleData(
            {}, [this](GetTitleDataResult) { outcomes.push_back("ok"); },
            [this](BackendError e) { outcomes.push_back(std::to_string(e.code)); });
    }
    void StepSeconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest step, since a product just under a
        // whole number would otherwise lose one: 9.8 seconds give 98 steps of 0.1 and 0.4 seconds
        // give 4.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine.Step(0.1f);
    }

    engine::Engine engine;
    std::shared_ptr<engine::ScriptedHttpTransport> transport = std::make_shared<engine::ScriptedHttpTransport>();
    HttpBackendService client{"http://127.0.0.1:1/"};
    std::vector<std::string> outcomes;
};

TEST_F(HttpBackendServiceTest, NoAnswerTimesOutAfterTheCallsTimeOfRealTime) {
    transport->Never(routes::kTitleData);
    engine::Time::SetTimeScale(0);  // real time: the pause of the game does not hold the time-out
    CallTitleData();
    // The two waits bracket the limit: nothing may be reported after 98 steps (9.8 s), and the
    // time-out must be there after 4 more (10.2 s).
    StepSeconds(9.8);
    EXPECT_TRUE(outcomes.empty());
    StepSeconds(0.4);
    EXPECT_EQ(outcomes, (std::vector<std::string>{std::to_string(kBackendTimedOut)}));
}

TEST_F(HttpBackendServiceTest, ClientCodesForTheNetworkAndForAnswersOutsideTheProtocol) {
    // The scripts are lambdas without captures, so they convert to plain function pointers and the
    // cases can stand in one table.
    struct Case {
        const char* name;
        void (*script)(engine::ScriptedHttpTransport&);
        int code;
    } cases[] = {
        {"refused", [](engine::ScriptedHttpTransport& t) { t.Fail(routes::kTitleData, engine::HttpFailure::Refused); },
         kBackendUnreachable},
        {"broken", [](engine::ScriptedHttpTransport& t) { t.Fail(routes::kTitleData, engine::HttpFailure::Failed); },
         kBackendUnreachable},
        {"socket time-out",
         [](engine::ScriptedHttpTransport& t) { t.Fail(routes::kTitleData, engine::HttpFailure::TimedOut); },
         kBackendTimedOut},
        {"not json", [](engine::ScriptedHttpTransport& t) { t.Answer(routes::kTitleData, 200, "<html>"); },
         kBackendBadAnswer},
        {"no data", [](engine::ScriptedHttpTransport& t) { t.Answer(routes::kTitleData, 200, "{}"); },
         kBackendBadAnswer},
        {"wrong data",
         [](engine::ScriptedHttpTransport& t) { t.Answer(routes::kTitleData, 200, R"({"data":{"Data":5}})"); },
         kBackendBadAnswer},
        {"backend error",
         [](engine::ScriptedHttpTransport& t) {
             // An error in the backend's own form passes its code through unchanged, unlike the
             // cases above, which get a code of the client's.
             t.Answer(routes::kTitleData, 400, R"({"error":{"code":1074,"name":"NotAuthenticated","message":""}})");
         },
         1074},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new transport for each case keeps the script of the case before from answering this
        // one.
        transport = std::make_shared<engine::ScriptedHttpTransport>();
        engine::Http::SetTransport(transport);
        c.script(*transport);
        outcomes.clear();
        CallTitleData();
        // One short step must be enough for the outcome; at 0.02 s the client's own time-out
        // cannot be what produced kBackendTimedOut.
        engine.Step(0.02f);
        EXPECT_EQ(outcomes, (std::vector<std::string>{std::to_string(c.code)}));
    }
}

TEST_F(HttpBackendServiceTest, ALateAnswerAfterTheTimeOutIsIgnored) {
    transport->Answer(routes::kTitleData, 200, R"({"data":{"Data":[]}})");
    // The good answer is scripted but held back, so the call runs into its time-out while that
    // answer is still waiting.
    transport->Hold(routes::kTitleData);
    CallTitleData();
    StepSeconds(10.2);
    ASSERT_EQ(outcomes, (std::vector<std::string>{std::to_string(kBackendTimedOut)}));
    // Without a held answer to release, the size check below would pass with nothing having
    // arrived late.
    ASSERT_TRUE(transport->ReleaseHeld());
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(HttpBackendServiceTest, TheTicketTravelsInTheHeaderOnly) {
    transport->Answer(routes::kLoginDevice, 200,
                      R"({"data":{"PlayerId":"P1","SessionTicket":"tkt-4471","NewlyCreated":true}})");
    transport->Answer(routes::kCloudScript, 200,
                      R"({"data":{"FunctionName":"pullInfo","FunctionResult":{"backendTime":1}}})");
    EXPECT_FALSE(client.IsClientLoggedIn());
    client.LoginWithAndroidDeviceID(
        {"dev-1", "Android", "", true, std::nullopt}, [](LoginResult) {}, [](BackendError) {});
    // The login is answered during this step, and only then does the client count as signed in.
    engine.Step(0.02f);
    EXPECT_TRUE(client.IsClientLoggedIn());

    ExecuteCloudScriptRequest call;
    call.FunctionName = "pullInfo";
    // The ticket is put into the parameters on purpose: the client must take it out of the body
    // and send it as a header.
    call.FunctionParameter = {{"sessionTicket", "tkt-4471"}, {"version", "_1"}, {"analytics", nullptr}};
    client.ExecuteCloudScript(
        call, [](ExecuteCloudScriptResult) {}, [](BackendError) {});
    engine.Step(0.02f);

    const auto requests = transport->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].headers.empty()) << "no ticket before the first sign-in";
    const engine::HttpRequest& sent = requests[1];
    ASSERT_EQ(sent.headers.size(), 1u);
    EXPECT_EQ(sent.headers[0].first, kTicketHeader);
    EXPECT_EQ(sent.headers[0].second, "tkt-4471");
    // Both the value and its key must be gone from the body, while the version shows that the
    // other parameters are still sent.
    EXPECT_EQ(sent.body.find("tkt-4471"), std::string::npos);
    EXPECT_EQ(sent.body.find("sessionTicket"), std::string::npos);
    EXPECT_NE(sent.body.find("\"version\":\"_1\""), std::string::npos);
    EXPECT_EQ(call.FunctionParameter["sessionTicket"], "tkt-4471") << "the caller's request keeps it";
}

}  // namespace
}  // namespace platform
