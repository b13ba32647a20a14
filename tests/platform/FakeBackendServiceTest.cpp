/*
 * Drives the scripted fake backend through its callbacks and checks the answers, their order and
 * the requests it records. The catalog tests go through `Call`, which turns the callback pair into
 * an awaited task and writes the ending into an `Outcome`; its awaiters resume only in an engine
 * step, so these tests step before reading a result. Other tests pass plain lambdas, which run
 * before the call returns and need no step. The service in use is shared between tests through
 * `BackendService::Install`, which the fixture clears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/world/Engine.h"
#include "platform/backend/FakeBackendService.h"

namespace platform {
namespace {

// Awaits one catalog call and records how it ended.
struct Outcome {
    // Stays empty when the call fails; `errorCode` then holds the reason.
    std::optional<GetCatalogItemsResult> result;
    int errorCode = 0;
    bool done = false;
};

// `service` and `outcome` are references kept across the suspension, so both must outlive the
// task. `version` is taken by value and lives in the coroutine itself.
engine::Task<void> Call(BackendService& service, std::string version, Outcome& outcome) {
    engine::TaskCompletionSource<GetCatalogItemsResult> source;
    // Each callback holds its own copy of the source, and whichever runs completes the task. A
    // failure travels as an exception, which the await below throws again.
    service.GetCatalogItems(
        GetCatalogItemsRequest{std::move(version)},
        [source](GetCatalogItemsResult result) mutable { source.TrySetResult(std::move(result)); },
        [source](BackendError error) mutable { source.TrySetException(BackendException(std::move(error))); });
    try {
        outcome.result = co_await source.task();
    } catch (const BackendException& e) {
        outcome.errorCode = e.code();
    }
    // Reached after success and after a backend error alike, so `done` alone does not mean there
    // is a result.
    outcome.done = true;
}

GetCatalogItemsResult OneItem(const std::string& id) {
    GetCatalogItemsResult result;
    result.Catalog.push_back({});
    result.Catalog.back().ItemId = id;
    return result;
}

class FakeBackendServiceTest : public ::testing::Test {
protected:
    // Without this a fake installed by one test would stay current, and the offline test expects
    // to start with the offline client.
    void TearDown() override { BackendService::Install(nullptr); }
    engine::Engine engine;
};

TEST_F(FakeBackendServiceTest, ScriptedAnswersInOrderThenTheDefault) {
    FakeBackendService fake;
    fake.QueueCatalog(OneItem("first"));
    fake.QueueCatalogError(1123);
    fake.SetDefaultCatalog(OneItem("default"));
    Outcome a, b, c;
    // Nobody awaits these tasks; `Forget` lets them run on, and their end is seen only through the
    // outcomes.
    Call(fake, "All_1", a).Forget();
    Call(fake, "All_1", b).Forget();
    Call(fake, "All_2", c).Forget();
    EXPECT_FALSE(a.done) << "awaiters resume from the main-thread queue, not inline";
    engine.Step(0.02f);
    // Stops the test here if a call has not ended, as the lines below read the optional results.
    ASSERT_TRUE(a.done && b.done && c.done);
    EXPECT_EQ(a.result->Catalog[0].ItemId, "first");
    EXPECT_EQ(b.errorCode, 1123);
    EXPECT_FALSE(b.result);
    EXPECT_EQ(c.result->Catalog[0].ItemId, "default");
    ASSERT_EQ(fake.catalogRequests().size(), 3u);
    // The requests are kept in call order, so the third holds the one version that differs.
    EXPECT_EQ(fake.catalogRequests()[2].CatalogVersion, "All_2");
}

TEST_F(FakeBackendServiceTest, HeldAnswersWaitForTheirRelease) {
    FakeBackendService fake;
    fake.HoldAnswers(true);
    fake.QueueCatalogError(1074);
    Outcome first, second;
    Call(fake, "All_1", first).Forget();
    Call(fake, "All_1", second).Forget();
    // Ten frames show that time alone never delivers a held answer.
    engine.StepFrames(10, 0.02f);
    EXPECT_FALSE(first.done);
    EXPECT_EQ(fake.pendingCount(), 2);
    // Releases go in call order: the first call gets the queued error, the second the default
    // answer. A release only completes the task, so a step must follow before the outcome changes.
    EXPECT_TRUE(fake.ReleaseNext());
    engine.Step(0.02f);
    EXPECT_EQ(first.errorCode, 1074);
    EXPECT_FALSE(second.done);
    EXPECT_TRUE(fake.ReleaseNext());
    // With both answers delivered, nothing is left to release.
    EXPECT_FALSE(fake.ReleaseNext());
    engine.Step(0.02f);
    EXPECT_TRUE(second.result.has_value());
}

TEST_F(FakeBackendServiceTest, TheOfflineClientIsNotSignedInAndFails) {
    // The pointer held here keeps the client alive while the call is under way.
    auto offline = BackendService::Current();
    EXPECT_FALSE(offline->IsClientLoggedIn());
    Outcome outcome;
    Call(*offline, "All_1", outcome).Forget();
    engine.Step(0.02f);
    EXPECT_EQ(outcome.errorCode, kBackendUnreachable);

    auto fake = std::make_shared<FakeBackendService>();
    BackendService::Install(fake);
    EXPECT_EQ(BackendService::Current(), fake);
    EXPECT_TRUE(BackendService::Current()->IsClientLoggedIn());
}

TEST_F(FakeBackendServiceTest, EveryOperationRecordsItsRequestAndAnswersItsScript) {
    FakeBackendService fake;
    // Each operation has its own script, so this error reaches only the custom ID login. The
    // player event has nothing queued and still succeeds.
    fake.loginWithCustomID.QueueError(1001);
    LoginResult login;
    login.PlayerId = "P1";
    fake.loginWithAndroidDeviceID.Queue(login);
    fake.QueueCloudScriptResult(engine::Json{{"backendTime", 5}});
    std::vector<std::string> outcomes;
    auto onError = [&](BackendError e) { outcomes.push_back("error " + std::to_string(e.code)); };
    fake.LoginWithCustomID(
        {"c", true, std::nullopt}, [&](LoginResult) { outcomes.push_back("custom"); }, onError);
    fake.LoginWithAndroidDeviceID(
        {"d", "Android", "", true, std::nullopt}, [&](LoginResult r) { outcomes.push_back("device " + r.PlayerId); },
        onError);
    ExecuteCloudScriptRequest call;
    call.FunctionName = "pullInfo";
    fake.ExecuteCloudScript(
        call, [&](ExecuteCloudScriptResult r) { outcomes.push_back(r.FunctionResult.dump()); }, onError);
    fake.WritePlayerEvent(
        {"attribution", engine::Json::object()}, [&](WriteEventResult) { outcomes.push_back("event"); }, onError);
    // Read without an engine step, so all four callbacks must already have run inside their calls.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"error 1001", "device P1", R"({"backendTime":5})", "event"}));
    EXPECT_EQ(fake.calls(), (std::vector<std::string>{"LoginWithCustomID", "LoginWithAndroidDeviceID",
                                                      "ExecuteCloudScript", "WritePlayerEvent"}));
    ASSERT_EQ(fake.loginWithAndroidDeviceID.requests.size(), 1u);
    EXPECT_EQ(fake.loginWithAndroidDeviceID.requests[0].AndroidDeviceId, "d");
    EXPECT_EQ(fake.executeCloudScript.requests[0].FunctionName, "pullInfo");
}

TEST_F(FakeBackendServiceTest, BothCallbacksComeInTheScriptedOrder) {
    FakeBackendService fake;
    // The last argument puts the failure first. A caller can thus be tested against receiving both
    // callbacks for one request.
    fake.getTitleData.QueueBoth({}, 1123, true);
    std::vector<std::string> order;
    fake.GetTitleData(
        {}, [&](GetTitleDataResult) { order.push_back("success"); }, [&](BackendError) { order.push_back("failure"); });
    EXPECT_EQ(order, (std::vector<std::string>{"failure", "success"}));
}

TEST_F(FakeBackendServiceTest, TheCatalogAnswerDecodesFromJson) {
    GetCatalogItemsResult result;
    ASSERT_TRUE(engine::decode_text(R"({"Catalog": [{"ItemId": "p", "ItemClass": "scpack",
        "VirtualCurrencyPrices": {"HC": 10}, "Bundle": {"BundledVirtualCurrencies": {"SC": 100}}}, {"ItemId": "x"}]})",
                                    result));
    ASSERT_EQ(result.Catalog.size(), 2u);
    EXPECT_EQ(result.Catalog[0].VirtualCurrencyPrices.at("HC"), 10u);
    EXPECT_EQ(result.Catalog[0].Bundle->BundledVirtualCurrencies.at("SC"), 100u);
    // The second item names only its id: the missing fields do not fail the decoding, and the
    // absent bundle stays an empty optional.
    EXPECT_FALSE(result.Catalog[1].Bundle.has_value());
}

}  // namespace
}  // namespace platform
