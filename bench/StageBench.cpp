// The stage scene as a run plays it: the player in cover, 20 live enemies of mixed kinds shooting, 100 live
// projectiles and the HUD; time per frame (wall and the thread's own processor time) and heap allocations
// per steady frame. And the chapter scenario: simulated seconds per wall second.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/scenarios/ChapterScenario.h"
#include "content/scenes/StageScene.h"
#include "content/templates/ProjectileTemplates.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/Bullet.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetStore.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "tests/support/AllocationCounter.h"

namespace {
using Clock = std::chrono::steady_clock;
using test_support::AllocationCounter;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kEnemies = 20;
constexpr int kProjectiles = 100;
// Long enough for every enemy to come in, reach its post and shoot a few times, and for every list and
// pool to reach its size.
constexpr int kWarmUpFrames = 1200;
constexpr int kMeasuredFrames = 3000;
constexpr float kProjectileLife = 1000.0f;  // seconds: outlives the warm-up and the measure

int64_t ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

double Percentile(std::vector<int64_t> values, double fraction) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return double(values[at]);
}

// The sample chapter's entries, one of each kind in turn until there are `count`: each brings one enemy
// at once, later copies of a kind a little to the side of the first.
std::vector<drennvale::StageEnemyData> MixedEntries(int count) {
    std::vector<drennvale::StageEnemyData> kinds;
    std::set<drennvale::EnemyType> seen;
    for (const auto& variants : drennvale::AssetStore::Get().stages.front())
        for (const auto& layout : variants)
            for (const drennvale::StageEnemyData& entry : layout->enemiesData)
                if (!entry.isCinematic && seen.insert(entry.eType).second) kinds.push_back(entry);
    std::vector<drennvale::StageEnemyData> entries;
    for (int i = 0; i < count && !kinds.empty(); ++i) {
        drennvale::StageEnemyData entry = kinds[static_cast<size_t>(i) % kinds.size()];
        const float side = 1.5f * static_cast<float>(static_cast<size_t>(i) / kinds.size());
        for (drennvale::EnemyWayPoint& point : entry.wayPoints) point.position.x += side;
        entry.spawnCount = 1;
        entry.minAliveUnits = 1;
        entry.maxAliveUnits = 1;
        entry.firstSpawnDelay = 0;
        entry.maxAliveUnitsInStage = 0;
        entry.useParachute = 0;
        entries.push_back(entry);
    }
    return entries;
}

// Projectiles of their own beside the enemies' shots, flying straight up high above the stage, clear of
// every collider, with a life longer than the measure; one launched again if it ends, so that 100 fly in
// every frame.
class ProjectileKeeper {
public:
    void Build() {
        const drennvale::BulletType kinds[] = {drennvale::BulletType::Bullet, drennvale::BulletType::FastBullet,
                                               drennvale::BulletType::BulletSmall, drennvale::BulletType::MediumBullet};
        for (int i = 0; i < kProjectiles; ++i) {
            engine::GameObject* item = engine::Instantiate(content::ProjectileTemplatePath(kinds[i % 4]),
                                                           engine::Vector3(0, -50, 0), engine::Quaternion::identity);
            item->SetActive(false);
            if (auto* bullet = item->GetComponent<drennvale::Bullet>()) bullet->timeToLive = kProjectileLife;
            m_Own.emplace_back(item);
        }
    }
    // Launches ended ones until the live projectiles (the enemies' and these) number 100.
    void TopUp() {
        int live = static_cast<int>(drennvale::Bullet::instances().size());
        for (size_t i = 0; i < m_Own.size() && live < kProjectiles; ++i) {
            engine::GameObject* item = m_Own[i].get();
            if (!item || item->activeSelf()) continue;
            m_Next = (m_Next + 1) % 16;
            item->transform()->SetPositionAndRotation(engine::Vector3(-8.0f + m_Next, 200.0f, 34.0f),
                                                      engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
            item->SetActive(true);
            ++live;
        }
    }

private:
    std::vector<engine::Ref<engine::GameObject>> m_Own;
    int m_Next = 0;
};

struct StageFrame {
    drennvale::EnemiesManager* enemies = nullptr;
    ProjectileKeeper projectiles;
};

bool StartStage(benchmark::State& state, engine::Engine& engine, StageFrame& frame) {
    drennvale::PlayerProfile::Reset();
    drennvale::GameProgress::Reset();
    drennvale::CEnemyHealth::ResetStatics();
    drennvale::Const::godMode = true;  // the player lives through the measure
    engine::Random::InitState(1);
    content::RegisterStageScene();
    engine::SceneManager::LoadScene(std::string(content::kStageScene));
    for (int i = 0; i < 3; ++i) engine.Step(kDt);
    frame.enemies = drennvale::EnemiesManager::Instance();
    drennvale::Game* game = drennvale::Game::Current();
    if (!frame.enemies || !game) {
        state.SkipWithError("the stage scene is incomplete");
        return false;
    }
    frame.enemies->HideAllEnemies();
    game->StartStage(frame.enemies->CreateSpawners(MixedEntries(kEnemies)));
    frame.projectiles.Build();
    return true;
}

int Alive(const drennvale::EnemiesManager& enemies) {
    int alive = 0;
    enemies.ForEachAlive([&](const drennvale::CEnemyHealth* enemy) { alive += enemy->dead ? 0 : 1; });
    return alive;
}

void StageFrameCost(benchmark::State& state) {
    std::vector<int64_t> times(kMeasuredFrames);
    std::vector<int64_t> cpuTimes(kMeasuredFrames);
    std::vector<uint64_t> allocations(kMeasuredFrames);
    int fewestAlive = kEnemies;
    int fewestProjectiles = kProjectiles;
    for (auto _ : state) {
        engine::Engine engine;
        StageFrame frame;
        if (!StartStage(state, engine, frame)) return;
        // The run's info lines would be printed to the console inside the measured frames.
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            frame.projectiles.TopUp();
            engine.Step(kDt);
        }
        double total = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const uint64_t before = AllocationCounter::Total();
            const Clock::time_point start = Clock::now();
            const int64_t cpuStart = ThreadCpuNs();
            frame.projectiles.TopUp();
            engine.Step(kDt);
            cpuTimes[static_cast<size_t>(i)] = ThreadCpuNs() - cpuStart;
            const Clock::time_point end = Clock::now();
            allocations[static_cast<size_t>(i)] = AllocationCounter::Total() - before;
            times[static_cast<size_t>(i)] = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
            total += std::chrono::duration<double>(end - start).count();
            fewestAlive = std::min(fewestAlive, Alive(*frame.enemies));
            fewestProjectiles = std::min(fewestProjectiles, static_cast<int>(drennvale::Bullet::instances().size()));
        }
        state.SetIterationTime(total);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }
    drennvale::Const::godMode = false;
    uint64_t allocationCount = 0;
    int allocatingFrames = 0;
    int firstAllocating = -1;
    for (size_t i = 0; i < allocations.size(); ++i) {
        allocationCount += allocations[i];
        if (allocations[i] == 0) continue;
        ++allocatingFrames;
        if (firstAllocating < 0) firstAllocating = kWarmUpFrames + static_cast<int>(i);
    }
    state.counters["frames"] = kMeasuredFrames;
    state.counters["median_ns"] = Percentile(times, 0.5);
    state.counters["p99_ns"] = Percentile(times, 0.99);
    state.counters["cpu_median_ns"] = Percentile(cpuTimes, 0.5);
    state.counters["cpu_p99_ns"] = Percentile(cpuTimes, 0.99);
    state.counters["cpu_worst_ns"] = double(*std::max_element(cpuTimes.begin(), cpuTimes.end()));
    state.counters["budget_share_pct"] = 100.0 * Percentile(cpuTimes, 0.5) / 16'700'000.0;
    state.counters["allocs_per_frame"] = double(allocationCount) / kMeasuredFrames;
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["first_allocating_frame"] = firstAllocating;
    state.counters["fewest_alive_enemies"] = fewestAlive;
    state.counters["fewest_live_projectiles"] = fewestProjectiles;
}
BENCHMARK(StageFrameCost)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole sample chapter played by the scripted player, as `--scenario chapter` runs it.
void ChapterSimulationSpeed(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    bool matchOver = true;
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const content::ChapterRun run = content::RunChapterScenario({});
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wall);
        gameSeconds += run.gameSeconds;
        wallSeconds += wall;
        matchOver = matchOver && run.matchOver;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    state.counters["game_seconds"] = gameSeconds / double(state.iterations());
    state.counters["simulated_per_wall_second"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["match_over"] = matchOver ? 1 : 0;
}
BENCHMARK(ChapterSimulationSpeed)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
