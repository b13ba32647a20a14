/*
 * Plays a fixed sequence of server states and application pauses against the connection monitor of
 * the start-up scene and records its reactions with simulated time stamps. Requests pass through a
 * gate that queues the answers and releases them between frames, so the trace does not depend on
 * how fast the machine is. Each frame first delivers answers, then steps the engine, then compares
 * the overlay and the time scale with the last ones seen. The gate is installed before the scene
 * loads, so the monitor's requests pass through it.
 */
#include "app/ConnectionScenario.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "content/scenes/StartupScene.h"
#include "engine/app/Application.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/services/ConnectionStatus.h"
#include "server/BackendServer.h"

namespace app {
namespace {

using drennvale::ConnectionStatus;

// Simulated seconds per frame: 20 frames make one second, so a 12-second stretch takes about 240.
constexpr float kStep = 0.05f;
// The order must match the monitor's `screens`, because a name is looked up by the index of the
// active screen.
const char* const kScreenNames[] = {"NewVersion",   "NotConnected", "UnderMaintenance", "DebugPopup", "OtherLogin",
                                    "AccountExist", "Banned"};

// Carries requests over the network transport but hands the answers over only between frames, so an
// answer never lands inside the frame that sent its request on a fast machine and a frame later on a
// slow one: the trace stays the same on every machine.
class FrameGatedTransport final : public engine::HttpTransport {
public:
    explicit FrameGatedTransport(std::shared_ptr<engine::HttpTransport> inner) : m_Inner(std::move(inner)) {}

    void Send(engine::HttpRequest request, Done done) override {
        {
            // The count rises before the request goes out, so an early answer cannot bring it
            // below zero. The lock ends with this block, since an answer given within the inner
            // Send would lock the same mutex again.
            std::lock_guard lock(m_State->mutex);
            ++m_State->pending;
        }
        // The state outlives this transport while a worker may still answer.
        m_Inner->Send(std::move(request),
                      [state = m_State, done = std::move(done)](engine::HttpResponse response) mutable {
                          // May run on a worker thread, so it only queues the answer and does not
                          // call `done`. Queueing and counting down share one lock, so whoever
                          // sees a count of zero also finds all the answers.
                          std::lock_guard lock(state->mutex);
                          state->ready.emplace_back(std::move(response), std::move(done));
                          --state->pending;
                          state->changed.notify_all();
                      });
    }

    // Waits (bounded) until every request sent has its answer, then hands the answers over.
    void Deliver() {
        std::vector<std::pair<engine::HttpResponse, Done>> ready;
        {
            std::unique_lock lock(m_State->mutex);
            // The limit is real time, not simulated. When it runs out, the answers present are
            // delivered and late ones wait for a later call.
            m_State->changed.wait_for(lock, std::chrono::seconds(15), [this] { return m_State->pending == 0; });
            ready.swap(m_State->ready);
        }
        // Called with the mutex released, because a callback may send the next request and Send
        // takes the same lock. The answer to such a request waits for the next Deliver.
        for (auto& [response, done] : ready) done(std::move(response));
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int pending = 0;
        std::vector<std::pair<engine::HttpResponse, Done>> ready;
    };
    std::shared_ptr<engine::HttpTransport> m_Inner;
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

// Steps the engine and writes the trace, remembering the last overlay and time scale so that only
// changes produce lines.
class Runner {
public:
    Runner(engine::Engine& engine, std::vector<std::string>& trace, FrameGatedTransport& transport)
        : m_Engine(engine), m_Trace(trace), m_Transport(transport) {}

    void Line(const std::string& text) {
        char stamp[32];
        // Simulated time, padded to seven characters so that the lines align: 12.05 gives "t=
        // 12.05 ".
        std::snprintf(stamp, sizeof stamp, "t=%7.2f ", engine::Time::realtimeSinceStartupAsDouble());
        m_Trace.push_back(stamp + text);
    }

    // Frames of simulated time; each waits for real answers first, so the trace never depends on the
    // machine's speed. Changes of the overlay and the time scale are written as they happen.
    void Run(double seconds, const std::function<bool()>& until = {}) {
        const double end = engine::Time::realtimeSinceStartupAsDouble() + seconds;
        // The small tolerance absorbs rounding in the summed steps, which could otherwise add a
        // frame at the end.
        while (engine::Time::realtimeSinceStartupAsDouble() < end - 1e-6) {
            m_Transport.Deliver();
            m_Engine.Step(kStep);
            Observe();
            // Tested after Observe, so the change that ends the wait is already in the trace.
            // Running out of time is not reported here; callers check the state afterwards.
            if (until && until()) return;
        }
    }

    void Observe() {
        ConnectionStatus* monitor = ConnectionStatus::Instance();
        if (!monitor) return;
        const std::string screen = ScreenShown(*monitor);
        if (screen != m_Screen) {
            m_Screen = screen;
            Line("overlay: " + screen + (monitor->freeze ? " (locked)" : ""));
        }
        const float scale = engine::Time::timeScale();
        if (scale != m_TimeScale) {
            m_TimeScale = scale;
            Line("time scale " + std::to_string(static_cast<int>(scale)));
        }
    }

private:
    static std::string ScreenShown(ConnectionStatus& monitor) {
        engine::GameObject* overlay = monitor.overlayCanvas.get();
        if (!overlay || !overlay->activeSelf()) return "hidden";
        // The first active screen wins, and the index stays within both the screens and the names.
        // A visible overlay without an active screen reads as "empty".
        for (std::size_t i = 0; i < monitor.screens.size() && i < std::size(kScreenNames); ++i)
            if (engine::GameObject* screen = monitor.screens[i].get(); screen && screen->activeSelf())
                return kScreenNames[i];
        return "empty";
    }

    engine::Engine& m_Engine;
    std::vector<std::string>& m_Trace;
    FrameGatedTransport& m_Transport;
    std::string m_Screen = "hidden";
    float m_TimeScale = 1.0f;
};

}  // namespace

std::vector<std::string> RunConnectionScenario(server::BackendServer& server, bool& ok) {
    std::vector<std::string> trace;
    ok = true;
    engine::Engine engine;
    // Wraps the transport in use at this point, so it must be fetched before the next line
    // replaces it.
    auto transport = std::make_shared<FrameGatedTransport>(engine::Http::Transport());
    engine::Http::SetTransport(transport);
    // The monitor's state and the registered scenes are static, so remains of an earlier scenario
    // are cleared before the scene is registered.
    ConnectionStatus::Reset();
    engine::SceneManager::ClearRegistry();
    content::RegisterStartupScene({{server.address() + "/"}, false});
    engine::SceneManager::LoadScene(0);
    Runner runner(engine, trace, *transport);
    // Records a mismatch and lets the scenario go on, so one run can show several.
    auto expect = [&](bool condition, const std::string& what) {
        if (condition) return;
        ok = false;
        runner.Line("unexpected: " + what);
    };

    trace.push_back("connection scenario");
    // One frame lets the scene load and create the monitor, which is looked up right after.
    engine.Step(kStep);
    ConnectionStatus* monitor = ConnectionStatus::Instance();
    if (!monitor) {
        trace.push_back("no connection monitor in the start-up scene");
        ok = false;
        return trace;
    }
    // A fixed seed makes the monitor's random choices repeat, and with them the trace.
    monitor->SetRandomSeed(20240101);
    monitor->checked.AddListener([&](const std::string& page, const std::string& outcome) {
        runner.Line(page + ": " + outcome + ", attempt " + std::to_string(monitor->attempt));
    });

    runner.Run(12);
    expect(ConnectionStatus::connected, "connected after the first checks");

    runner.Line("control: the status page fails with HTTP 503");
    server.pages().FailStatus(503);
    // Ends at the fourth attempt, or after 20 simulated seconds at most; the check below then
    // looks for both the lost connection and the stopped time.
    runner.Run(20, [&] { return monitor->attempt >= 4; });
    expect(!ConnectionStatus::connected && engine::Time::timeScale() == 0.0f, "offline and paused");

    runner.Line("control: the status page answers \"ok\" again");
    server.pages().SetStatusText("ok");
    runner.Run(5, [&] { return ConnectionStatus::connected; });
    // One more second after the connection returns, so that the overlay and the time scale can
    // settle before they are checked.
    runner.Run(1);
    expect(ConnectionStatus::connected && engine::Time::timeScale() == 1.0f, "back and running");

    runner.Line("application to the background");
    engine::Application::SimulatePause(true);
    runner.Run(60);
    runner.Line("application back");
    engine::Application::SimulatePause(false);
    runner.Run(2);
    expect(ConnectionStatus::connected, "connected after the resume");

    runner.Line("control: the status page answers \"um\"");
    server.pages().SetStatusText("um");
    runner.Run(15, [&] { return monitor->newVersionExist; });
    runner.Run(1);
    expect(monitor->freeze && monitor->newVersionExist, "maintenance locks the overlay");
    runner.Line("control: the status page answers \"ok\" again");
    server.pages().SetStatusText("ok");
    // Gives the monitor 25 seconds, about 500 frames, to notice the good answer. The lock is
    // expected to hold all the same, because polling stops once maintenance has been reported.
    runner.Run(25);
    expect(monitor->freeze, "the polling ended: still on maintenance");

    trace.push_back(ok ? "connection scenario done" : "connection scenario failed");
    engine::SceneManager::ClearRegistry();
    // Hands over the answers still due while the engine and the trace exist, before the gate is
    // taken out.
    transport->Deliver();
    engine::Http::SetTransport(nullptr);
    return trace;
}

}  // namespace app
