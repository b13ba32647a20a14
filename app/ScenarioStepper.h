#pragma once
// Steps a headless engine for the scenarios that talk to a real server: every frame first waits until
// the requests under way have their answers, so two runs step alike whatever the machine's speed.
#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "engine/net/Http.h"
#include "engine/routine/Task.h"
#include "engine/world/Engine.h"
#include "platform/backend/BackendService.h"

namespace app {

class Stepper {
public:
    Stepper() = default;
    explicit Stepper(engine::Engine& engine) : m_Engine(&engine) {}
    void Use(engine::Engine& engine) { m_Engine = &engine; }

    void Frame() {
        engine::Http::WaitIdle(std::chrono::seconds(15));
        m_Engine->Step(1.0f / 60.0f);
    }
    // Steps until `done` (at most `frames` frames); whether it came.
    template <class F>
    bool Until(F done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    // The task's value once it ends, or nothing with the reason in `failure`.
    template <class T>
    std::optional<T> Await(engine::Task<T> task, std::string& failure) {
        Until([&] { return task.isCompleted(); });
        if (!task.isCompleted()) {
            failure = "no answer";
            return std::nullopt;
        }
        try {
            return task.Result();
        } catch (const platform::BackendException& e) {
            failure = "backend error " + std::to_string(e.code()) + " " + e.error().name;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        return std::nullopt;
    }

private:
    engine::Engine* m_Engine = nullptr;
};

}  // namespace app
