/*
 * Runs the stage's spawners and compares when enemies appear, how many live at once and which of
 * them count for the stage. Make turns a short Entry into a full stage entry, Create builds the
 * spawners and starts the stage, and the tests then step frames and read the alive and dead lists
 * of each spawner. One parameterized test checks timelines with scheduled kills; another feeds in
 * entries that cannot spawn. The first enemy of an entry without a delay appears inside Create,
 * and further ones follow one per step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "StageSupport.h"
#include "engine/core/Log.h"
#include "game/enemies/CEnemy.h"
#include "game/stage/EnemiesPool.h"

namespace content {
namespace {

using drennvale::EnemyType;
using drennvale::StageEnemyData;

struct Entry {
    EnemyType type = EnemyType::Soldier;
    int count = 1;
    int min = 1;
    int max = 1;
    // Longer than any timeline here, so unless a case sets its own interval, further enemies come
    // from the minimum alone.
    float interval = 100;
    float delay = 0;
    // Zero means no cap for the stage.
    int stageCap = 0;
};

StageEnemyData Make(const Entry& e) {
    StageEnemyData entry;
    entry.eType = e.type;
    entry.spawnCount = e.count;
    entry.minAliveUnits = e.min;
    entry.maxAliveUnits = e.max;
    entry.timeBetweenSpawns = e.interval;
    entry.firstSpawnDelay = e.delay;
    entry.maxAliveUnitsInStage = e.stageCap;
    // One way point is the least an entry needs; without one it is refused.
    drennvale::EnemyWayPoint start;
    start.position = engine::Vector3(0, 0, 20);
    start.rotation = engine::Vector3(0, 180, 0);
    entry.wayPoints.push_back(start);
    return entry;
}

struct Kill {
    float at;     // seconds after the spawners were made
    // An index into the entries of the same case.
    int spawner;  // whose alive enemies die
    int count;
};

struct SpawnCase {
    const char* name;
    std::vector<Entry> entries;
    std::vector<Kill> kills;
    float duration;
    std::vector<std::vector<float>> spawns;  // per spawner, seconds after the spawners were made
};

// Lets GoogleTest print the case by its name and not as raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

// A power of two, so a step is exact in binary floating point and the steps add up without drift:
// 128 of them are exactly 2 s.
constexpr float kDt = 1.0f / 64.0f;

class EnemySpawningTest : public StageRunFixture {
protected:
    void SetUp() override {
        StageRunFixture::SetUp();
        LoadStageScene();
        // Starts from an empty field, whatever loading the scene has put there.
        enemies->HideAllEnemies();
    }

    // Makes the spawners now; no death may clear this stage while the timeline runs.
    int Create(const std::vector<StageEnemyData>& entries) {
        // The returned number covers the counted entries; cinematic and refused ones are left out.
        const int count = enemies->CreateSpawners(entries);
        game->StartStage(1000);
        return count;
    }
};

class SpawnTimelineTest : public EnemySpawningTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnTimelineTest, EachEntrySpawnsOnItsTimeline) {
    const SpawnCase& c = GetParam();
    std::vector<StageEnemyData> entries;
    for (const Entry& e : c.entries) entries.push_back(Make(e));
    const float t0 = engine::Time::time();
    Create(entries);
    std::vector<std::vector<float>> spawned(entries.size());
    std::vector<size_t> seen(entries.size(), 0);
    // A killed enemy moves from alive to dead, so the sum of both lists grows with spawns and does
    // not shrink with deaths. Each increase since the last call is stamped with the present time.
    auto record = [&] {
        for (size_t s = 0; s < entries.size(); ++s) {
            const auto& spawner = enemies->spawner[s];
            const size_t total = spawner.alive.size() + spawner.dead.size();
            for (; seen[s] < total; ++seen[s]) spawned[s].push_back(engine::Time::time() - t0);
        }
    };
    // Catches the enemies that appeared in Create, before the first step, as time 0.
    record();
    std::vector<bool> done(c.kills.size(), false);
    while (engine::Time::time() - t0 < c.duration) {
        for (size_t k = 0; k < c.kills.size(); ++k) {
            // The small margin lets a kill fire on its own step despite rounding, and done keeps
            // it from firing again.
            if (done[k] || engine::Time::time() - t0 < c.kills[k].at - 1e-4f) continue;
            done[k] = true;
            int left = c.kills[k].count;
            for (const auto& enemy : enemies->spawner[static_cast<size_t>(c.kills[k].spawner)].alive)
                if (left > 0 && enemy && !enemy->dead) {
                    enemy->Kill();
                    --left;
                }
        }
        // Kills come before the step and recording after it, so a replacement for a death at 21 s
        // is seen at 21 s plus one step.
        engine.Step(kDt);
        record();
    }
    ASSERT_EQ(spawned.size(), c.spawns.size());
    // The tolerance is half a step, so an enemy that comes a single frame early or late fails.
    for (size_t s = 0; s < c.spawns.size(); ++s) {
        ASSERT_EQ(spawned[s].size(), c.spawns[s].size()) << "spawner " << s;
        for (size_t i = 0; i < c.spawns[s].size(); ++i)
            EXPECT_NEAR(spawned[s][i], c.spawns[s][i], 0.5f * kDt) << "spawner " << s << " enemy " << i;
    }
}

// In MinTwoMaxThreeEveryTen the third enemy comes at 10 s plus two steps. The death at 12 s leaves
// two, which meets the minimum, so its replacement waits until 20 s. The two deaths at 21 s leave
// one, so one enemy comes at once and the next 10 s later. In StageCap the kills leave two
// soldiers and the rocketeer; one sniper brings the total to four again, and the second has to
// wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnTimelineTest,
    ::testing::Values(
        // The first enemy waits for the first delay; the next one for the interval after it.
        SpawnCase{"FirstDelay", {{EnemyType::Soldier, 2, 1, 2, 1.0f, 2.0f}}, {}, 4.0f, {{2.0f, 3.0f + kDt}}},
        // Two at once (the first while the stage loads), the third 10 s after the second; one death waits
        // for the interval, two deaths bring one replacement at once and the other after the interval.
        SpawnCase{"MinTwoMaxThreeEveryTen",
                  {{EnemyType::Soldier, 7, 2, 3, 10.0f, 0.0f}},
                  {{12.0f, 0, 1}, {21.0f, 0, 2}},
                  32.0f,
                  {{0.0f, kDt, 10.0f + 2 * kDt, 20.0f + 3 * kDt, 21.0f + kDt, 31.0f + 2 * kDt}}},
        // An entry with a stage cap waits while four enemies of all counted entries live; one without
        // a cap does not.
        SpawnCase{"StageCap",
                  {{EnemyType::Soldier, 4, 4, 4, 100.0f, 0.0f},
                   {EnemyType::Sniper, 2, 2, 2, 100.0f, 1.0f, 4},
                   {EnemyType::Rocketeer, 1, 1, 1, 100.0f, 1.0f, 0}},
                  {{2.0f, 0, 2}},
                  4.0f,
                  {{0.0f, kDt, 2 * kDt, 3 * kDt}, {2.0f + kDt}, {1.0f}}},
        SpawnCase{"NothingToSpawn", {{EnemyType::Soldier, 0, 1, 1}}, {}, 2.0f, {{}}}),
    [](const ::testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

TEST_F(EnemySpawningTest, CinematicEntriesAreNeitherCountedNorQueriedNorKilledButAreHidden) {
    StageEnemyData cinematic = Make({EnemyType::Soldier, 2, 2, 2});
    cinematic.isCinematic = true;
    // Away from the other's death, on a long walk: a cinematic enemy vanishes at its route's end.
    cinematic.wayPoints[0].position = engine::Vector3(40, 0, 40);
    cinematic.wayPoints.push_back(cinematic.wayPoints[0]);
    cinematic.wayPoints[1].position = engine::Vector3(40, 0, 140);
    // Two entries, but the return value is 1 because the cinematic one does not count.
    EXPECT_EQ(Create({cinematic, Make({EnemyType::Sniper, 1, 1, 1})}), 1);
    Frames(2);
    // The spawner does list its cinematic enemies as alive, while totalAlive and ForEachAlive
    // leave them out.
    EXPECT_EQ(enemies->spawner[0].alive.size(), 2u);
    EXPECT_EQ(enemies->totalAlive, 1);
    int visited = 0;
    enemies->ForEachAlive([&](drennvale::CEnemyHealth*) { ++visited; });
    EXPECT_EQ(visited, 1);
    enemies->OnKillAllEnemies();
    // The dead sniper changes lists in the spawner's next update, not in the kill itself.
    Frames(1);
    EXPECT_TRUE(enemies->spawner[1].alive.empty());
    EXPECT_EQ(enemies->spawner[1].dead.size(), 1u);
    EXPECT_EQ(enemies->totalAlive, 0);
    ASSERT_EQ(enemies->spawner[0].alive.size(), 2u);
    // Collected now, because HideAllEnemies empties the spawner list through which they are
    // reached.
    std::vector<engine::GameObject*> staged;
    for (const auto& e : enemies->spawner[0].alive) {
        EXPECT_FALSE(e->dead);
        staged.push_back(e->gameObject());
    }
    // A cinematic death does not count for the stage.
    const int before = game->EnemyCount;
    enemies->spawner[0].alive[0]->Kill();
    EXPECT_EQ(game->EnemyCount, before);

    enemies->HideAllEnemies();
    EXPECT_TRUE(enemies->spawner.empty());
    EXPECT_EQ(enemies->totalAlive, 0);
    for (engine::GameObject* go : staged) EXPECT_FALSE(go->activeSelf());
}

TEST_F(EnemySpawningTest, AnOverrideGivesItsDefinitionWhileThePoolFollowsTheEntrysKind) {
    StageEnemyData entry = Make({EnemyType::Soldier, 1, 1, 1});
    entry.enemyDataOverride = "SoldierElite";
    entry.disableHurtAnimation = true;
    Create({entry});
    // No frame has passed: the first enemy is spawned by Create.
    ASSERT_EQ(enemies->spawner[0].alive.size(), 1u);
    drennvale::CEnemyHealth* spawned = enemies->spawner[0].alive[0].get();
    const auto* identity = spawned->GetComponent<drennvale::CEnemy>();
    ASSERT_TRUE(identity->enemyData);
    EXPECT_EQ(identity->enemyData->name, "SoldierElite");
    // The kind stays that of the entry, which decides the pool, while the definition and hit
    // points come from the override.
    EXPECT_EQ(identity->eType, EnemyType::Soldier);
    EXPECT_FLOAT_EQ(spawned->totalHealth, static_cast<float>(identity->enemyData->GetHP(0, game->Data())));
    EXPECT_TRUE(spawned->disableHurtAnimation);
    EXPECT_EQ(spawned->transform()->position(), engine::Vector3(0, 0, 20));
}

TEST_F(EnemySpawningTest, APoolGrowsOnlyWhenEveryEnemyIsOutAndIsReusedAfterAHide) {
    const drennvale::EnemiesPool* pool = enemies->pool.get();
    const size_t prewarmed = pool->pools.at(EnemyType::Soldier)->pool.size();
    // Two more than the pool holds. As the minimum is equally high, the spawner brings one enemy
    // per step until all are out, and the pool has to grow by exactly two.
    const int wanted = static_cast<int>(prewarmed) + 2;
    Create({Make({EnemyType::Soldier, wanted, wanted, wanted})});
    Frames(wanted);
    ASSERT_EQ(enemies->spawner[0].alive.size(), static_cast<size_t>(wanted));
    EXPECT_EQ(pool->pools.at(EnemyType::Soldier)->pool.size(), static_cast<size_t>(wanted));
    // Sets of addresses, so the second run may hand the enemies out in a different order.
    std::set<const engine::GameObject*> first;
    for (const auto& e : enemies->spawner[0].alive) first.insert(e->gameObject());

    enemies->HideAllEnemies();
    Create({Make({EnemyType::Soldier, wanted, wanted, wanted})});
    Frames(wanted);
    std::set<const engine::GameObject*> second;
    for (const auto& e : enemies->spawner[0].alive) second.insert(e->gameObject());
    EXPECT_EQ(second, first);
    // The size is unchanged after the second run, so hidden enemies were taken again before any
    // new one was made.
    EXPECT_EQ(pool->pools.at(EnemyType::Soldier)->pool.size(), static_cast<size_t>(wanted));
}

TEST_F(EnemySpawningTest, KillAllKillsEveryCountedEnemyAndTheyLeaveTheAliveListsAtTheNextUpdate) {
    Create({Make({EnemyType::Soldier, 2, 2, 2}), Make({EnemyType::Sniper, 1, 1, 1})});
    // The soldiers' spawner needs one step for its second enemy, which makes three with the
    // sniper.
    Frames(2);
    ASSERT_EQ(enemies->totalAlive, 3);
    enemies->OnKillAllEnemies();
    // Still listed in the frame of the deaths: callers check the dead flag themselves.
    int listed = 0;
    enemies->ForEachAlive([&](drennvale::CEnemyHealth* e) {
        EXPECT_TRUE(e->dead);
        ++listed;
    });
    EXPECT_EQ(listed, 3);
    Frames(1);
    EXPECT_EQ(enemies->totalAlive, 0);
    EXPECT_EQ(enemies->spawner[0].dead.size(), 2u);
}

struct BrokenEntry {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*breakIt)(StageEnemyData&);
    const char* logged;
};

void PrintTo(const BrokenEntry& c, std::ostream* os) { *os << c.name; }

class BrokenEntryTest : public EnemySpawningTest, public ::testing::WithParamInterface<BrokenEntry> {};

TEST_P(BrokenEntryTest, AnEntryThatCannotSpawnIsLoggedAndNotCounted) {
    StageEnemyData broken = Make({EnemyType::Soldier, 3, 1, 2});
    GetParam().breakIt(broken);
    // Has to exist before Create, which is where the faulty entry is reported.
    engine::LogCapture log;
    EXPECT_EQ(Create({broken, Make({EnemyType::Sniper, 1, 1, 1})}), 1);
    EXPECT_TRUE(log.ContainsError(GetParam().logged));
    Frames(3);
    // The refused entry keeps its place in the spawner list, so later indices still match the
    // entries. It has nothing left to spawn, and its neighbour at index 1 works as usual.
    EXPECT_TRUE(enemies->spawner[0].alive.empty());
    EXPECT_EQ(enemies->spawner[0].remainingCount, 0);
    EXPECT_EQ(enemies->spawner[1].alive.size(), 1u);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenEntryTest,
    ::testing::Values(BrokenEntry{"KindWithoutPool", [](StageEnemyData& e) { e.eType = EnemyType::BotSpider; },
                                  "has no pool"},
                      BrokenEntry{"NoWayPoint", [](StageEnemyData& e) { e.wayPoints.clear(); }, "has no way point"},
                      BrokenEntry{"NoneAlive", [](StageEnemyData& e) { e.maxAliveUnits = 0; }, "allows no enemy alive"},
                      BrokenEntry{"UnknownOverride", [](StageEnemyData& e) { e.enemyDataOverride = "Nobody"; },
                                  "names an override without definition"}),
    [](const ::testing::TestParamInfo<BrokenEntry>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content
