/*
 * Verifies how HTTP answers travel back to game code: Http::Send hands a request to the installed
 * transport, the transport completes it, and the callback waits in a queue that the engine empties
 * while stepping. Consequently, the tests send first, then call Step, and only then look at the
 * result. The fixture installs a scripted transport with routes set by each test; one separate
 * test clears it and uses the real network. Callbacks write into locals of the test, so those must
 * outlive the steps that deliver them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "engine/world/Component.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {

class HttpTest : public ::testing::Test {
protected:
    // The engine is a member, so it already exists when the transport is installed and outlives
    // its removal in TearDown.
    void SetUp() override {
        transport = std::make_shared<ScriptedHttpTransport>();
        Http::SetTransport(transport);
    }
    void TearDown() override { Http::SetTransport(nullptr); }

    // The path comes without a leading slash, which is added here, so "b" reaches the route "/b".
    HttpRequest Post(std::string path) {
        HttpRequest request;
        request.method = "POST";
        request.url = "http://127.0.0.1:9/" + path;
        request.body = "{}";
        return request;
    }

    Engine engine;
    std::shared_ptr<ScriptedHttpTransport> transport;
};

TEST_F(HttpTest, AnswersByRouteArriveThroughTheMainThreadQueue) {
    transport->Answer("/a", 200, "alpha");
    transport->Answer("/b", 404, "missing");
    std::optional<HttpResponse> a, b;
    // The query is there to show that a route matches on the path alone.
    HttpRequest request = Post("a?token=1");
    request.headers.emplace_back("X-Test", "1");
    Http::Send(request, [&](HttpResponse r) { a = r; });
    Http::Send(Post("b"), [&](HttpResponse r) { b = r; });
    EXPECT_FALSE(a) << "never inline";
    engine.Step(0.02f);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(a->body, "alpha");
    EXPECT_EQ(b->status, 404);
    ASSERT_EQ(transport->requests().size(), 2u);
    EXPECT_EQ(transport->requests()[0].method, "POST");
    // Uses at() so that a lost header throws and fails the test, where plain indexing would be
    // undefined.
    EXPECT_EQ(transport->requests()[0].headers.at(0).first, "X-Test");
    EXPECT_EQ(transport->requests()[0].body, "{}");
}

TEST_F(HttpTest, FailuresHeldAnswersAndSilentRoutes) {
    transport->Fail("/down", HttpFailure::Refused);
    transport->Answer("/slow", 200, "late");
    transport->Hold("/slow");
    transport->Answer("/void", 200, "never seen");
    transport->Never("/void");
    std::optional<HttpResponse> down, slow, silent;
    Http::Send(Post("down"), [&](HttpResponse r) { down = r; });
    Http::Send(Post("slow"), [&](HttpResponse r) { slow = r; });
    Http::Send(Post("void"), [&](HttpResponse r) { silent = r; });
    // Several frames pass so that a missing answer means it is being withheld, not merely one
    // frame late.
    engine.StepFrames(5, 0.02f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->failure, HttpFailure::Refused);
    EXPECT_FALSE(slow);
    EXPECT_EQ(transport->heldCount(), 1);
    // Releasing only completes the transfer; the answer still goes through the queue, so another
    // step has to follow.
    EXPECT_TRUE(transport->ReleaseHeld());
    engine.Step(0.02f);
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, "late");
    engine.StepFrames(5, 0.02f);
    EXPECT_FALSE(silent);
}

// Keeps every transfer's completion for the test to call, in any order, from this thread.
class PocketTransport final : public HttpTransport {
public:
    // Storing the completion without calling it leaves the request in flight until the test
    // decides otherwise.
    void Send(HttpRequest /*request*/, Done done) override { held.push_back(std::move(done)); }
    std::vector<Done> held;
};

// Sends from its first update, as game code does.
class Sender : public Kestrane {
public:
    std::function<void()> send;
    void Update() override {
        // The member is emptied before the call, so the function runs in one update only, even
        // though Update comes round every frame.
        if (send) std::exchange(send, nullptr)();
    }
};

// However fast the network and in whatever order the answers land, an answer reaches the game in the
// frame after its request at the earliest, and the answers ready together in the order of their requests.
TEST_F(HttpTest, AnswersComeInTheFrameAfterTheRequestInTheOrderOfTheRequests) {
    transport->Answer("/quick", 200, "quick");  // answered inside Send
    std::optional<HttpResponse> quick;
    Sender* sender = GameObject::Create("Sender")->AddComponent<Sender>();
    sender->send = [&] { Http::Send(Post("quick"), [&](HttpResponse r) { quick = r; }); };
    // The transport has already answered by the end of this step, because the route replies inside
    // Send. What holds the callback back is the position of the queue within the frame, and the
    // second step delivers it.
    engine.Step(0.02f);
    EXPECT_FALSE(quick) << "the frame that sent it has passed its queue after the update";
    engine.Step(0.02f);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->body, "quick");

    auto pocket = std::make_shared<PocketTransport>();
    Http::SetTransport(pocket);
    std::vector<std::string> arrived;
    // The lambda takes name by value, since the loop variable is gone by the time the answers
    // arrive.
    for (const char* name : {"first", "second", "third"})
        Http::Send(Post(name), [&arrived, name](HttpResponse) { arrived.emplace_back(name); });
    ASSERT_EQ(pocket->held.size(), 3u);
    // Completes third, second, first, so delivering in completion order would reverse the expected
    // list.
    for (auto done = pocket->held.rbegin(); done != pocket->held.rend(); ++done) (*done)(HttpResponse{});
    engine.Step(0.02f);
    EXPECT_EQ(arrived, (std::vector<std::string>{"first", "second", "third"})) << "last answered, still last";
}

TEST_F(HttpTest, SendAsyncCompletesItsTask) {
    transport->Answer("/x", 200, "ok");
    Task<HttpResponse> task = Http::SendAsync(Post("x"));
    engine.Step(0.02f);
    // Completion is asserted first, so Result is read only from a finished task.
    ASSERT_TRUE(task.isCompleted());
    EXPECT_EQ(task.Result().body, "ok");
}

TEST(NetworkHttpTest, RefusedAndUnsupportedAddressesFailWithoutNamingThem) {
    Engine engine;
    Http::SetTransport(nullptr);
    // Has to exist before the first Send, so that whatever gets logged during either request is
    // captured.
    LogCapture capture;
    std::optional<HttpResponse> refused, unsupported;
    HttpRequest request;
    request.url = "http://127.0.0.1:1/path?secret=q7x";  // nothing listens on port 1
    request.headers.emplace_back("X-Drenn-Ticket", "t9z");
    // Shorter than the five seconds allowed below, so a connection that hangs still ends before
    // the wait gives up.
    request.timeoutMs = 2000;
    Http::Send(request, [&](HttpResponse r) { refused = r; });
    // The same request is used again with its header in place, so the log checks below cover both
    // failure paths.
    request.url = "ftp://127.0.0.1/secret=q7x";
    Http::Send(request, [&](HttpResponse r) { unsupported = r; });
    // Waiting covers only the transfers, which finish outside the engine; the callbacks still need
    // the step that follows.
    ASSERT_TRUE(Http::WaitIdle(std::chrono::seconds(5)));
    engine.Step(0.02f);
    ASSERT_TRUE(refused && unsupported);
    EXPECT_EQ(refused->failure, HttpFailure::Refused);
    EXPECT_EQ(unsupported->failure, HttpFailure::Failed);
    EXPECT_FALSE(capture.Contains("q7x"));
    EXPECT_FALSE(capture.Contains("t9z"));
}

TEST(HttpUrlTest, PathOfAUrl) {
    // The query is kept as part of the path, and an address with no path gives "/".
    EXPECT_EQ(UrlPath("http://h:1/a/b?c=d"), "/a/b?c=d");
    EXPECT_EQ(UrlPath("http://h:1"), "/");
}

}  // namespace
}  // namespace engine
