// A running interface particle system: cost per frame and heap allocations per steady frame (none).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/math/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/ui/UIParticleSystem.h"
#include "tests/support/AllocationCounter.h"

namespace {

// The range argument is the number of child images. The scene is built once, ahead of the timed
// loop, so set-up stays out of the time per frame.
void UIParticlesFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::RectTransform* root = engine::RectTransform::Create("sparkle");
    // Inactive while the images and settings go in, so the system first becomes active with its
    // children and values in place.
    root->gameObject()->SetActive(false);
    for (int i = 0; i < count; ++i)
        engine::RectTransform::Create("spark" + std::to_string(i), root)
            ->gameObject()
            ->AddComponent<engine::Image>()
            ->SetSprite({"sparkle"});
    auto* system = root->gameObject()->AddComponent<drennvale::UIParticleSystem>();
    system->rateOverTime = 30;
    system->startLifeTime = {0.3f, 1.5f};
    system->startDelay = {0, 0.2f};
    system->useSize = true;
    system->sizeOverLifetime = engine::AnimationCurve::EaseInOut(0, 0.5f, 1, 1.5f);
    system->useColor = true;
    system->colorOverLifetime =
        engine::Gradient({{engine::Color::white, 0}, {engine::Color::yellow, 1}}, {{1, 0}, {0, 1}});
    system->useRotation = true;
    system->rotationSpeed = {-90, 90};
    system->SetStartColor({1, 0.5f, 0, 1});
    root->gameObject()->SetActive(true);
    engine.StepFrames(120, 1.0f / 60.0f);  // every particle has been lit at least once

    // Read after the 120 warm-up frames, two seconds of game time, so allocations from building
    // and first use are left out.
    const uint64_t before = test_support::AllocationCounter::Total();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    // Taken before the counters below are written, since adding a named counter may itself
    // allocate.
    const uint64_t allocations = test_support::AllocationCounter::Total() - before;
    state.counters["particles"] = count;
    // A fractional average: 3 allocations over 1000 frames give 0.003. The fallback to 1 avoids a
    // division by zero.
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}
BENCHMARK(UIParticlesFrame)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
