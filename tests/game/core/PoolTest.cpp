/*
 * Exercises two kinds of object pool: a fixed ring gathered from items in its own hierarchy, and
 * an AutoPool that builds its items through a factory callback. The ring tests go through
 * MakeRing, which assembles an inactive hierarchy and then switches it on, so the pool wakes with
 * its items in place. Traced items append their enable and disable calls to a global trace that
 * tests compare with expected sequences. The AutoPool tests count factory calls instead, which
 * tells growth from reuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/core/pools/AutoPool.h"
#include "game/core/pools/PoolBase.h"

using namespace engine;
using namespace drennvale;

namespace {
std::vector<std::string> g_Trace;

class TracedItem : public PoolItem {
public:
    void OnEnable() override { g_Trace.push_back("enable " + gameObject()->name()); }
    void OnDisable() override { g_Trace.push_back("disable " + gameObject()->name()); }
};

class TestPool : public PoolBase<TestPool> {};

// With poolIsItem the root receives its own item component as well as the children. The trace is
// cleared last, so notifications caused by waking the hierarchy don't reach the caller's
// comparison.
TestPool* MakeRing(int items, bool poolIsItem = false) {
    GameObject* root = GameObject::Create("pool");
    root->SetActive(false);  // wake once the items exist
    if (poolIsItem) root->AddComponent<TracedItem>();
    for (int i = 0; i < items; ++i)
        GameObject::Create("item" + std::to_string(i), root->transform())->AddComponent<TracedItem>();
    TestPool* pool = root->AddComponent<TestPool>();
    root->SetActive(true);
    g_Trace.clear();
    return pool;
}

struct PoolTest : ::testing::Test {
    void SetUp() override { g_Trace.clear(); }
    Engine engine;
};
}  // namespace

TEST_F(PoolTest, RingHandsOutInTurnRestartingTheOldestUnlessDontReset) {
    struct Case {
        bool dontReset;
        std::vector<std::string> fourthCall;
    };
    // After three calls all three items are showing, so the fourth wraps round to item0. By
    // default item0 is switched off and on again to restart it; with dontReset it is only moved,
    // which leaves the trace empty.
    const Case cases[] = {
        {false, {"disable item0", "enable item0"}},
        {true, {}},
    };
    for (const auto& c : cases) {
        TestPool* pool = MakeRing(3);
        pool->dontReset = c.dontReset;
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) names.push_back(pool->OnShowPoolItem({}, Quaternion::identity)->name());
        EXPECT_EQ(names, (std::vector<std::string>{"item0", "item1", "item2"}));
        g_Trace.clear();
        PoolItem* fourth = pool->OnShowPoolItem({1, 2, 3}, Quaternion::identity);
        EXPECT_EQ(fourth->name(), "item0");
        EXPECT_EQ(g_Trace, c.fourthCall);
        EXPECT_EQ(fourth->transform()->position(), (Vector3{1, 2, 3}));
        // The index names the next slot: the fourth call used slot 0 and left it at 1.
        EXPECT_EQ(pool->currentId(), 1);
        EXPECT_EQ(TestPool::Instance(), pool);
    }
}

TEST_F(PoolTest, ParentIsOptional) {
    TestPool* pool = MakeRing(2);
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({10, 0, 0});
    PoolItem* stays = pool->OnShowPoolItem({1, 0, 0}, Quaternion::identity);
    EXPECT_EQ(stays->transform()->parent(), pool->transform());
    PoolItem* moved = pool->OnShowPoolItem({1, 0, 0}, Quaternion::identity, holder->transform());
    EXPECT_EQ(moved->transform()->parent(), holder->transform());
    // The position is in world space: under a holder at x = 10 the item still ends at x = 1, not
    // 11.
    EXPECT_EQ(moved->transform()->position(), (Vector3{1, 0, 0}));
}

TEST_F(PoolTest, PoolObjectCarryingAnItemIncludesItselfAndItemsStartHidden) {
    TestPool* pool = MakeRing(2, true);
    EXPECT_FALSE(pool->gameObject()->activeSelf());  // it is its own first item, hidden when it woke
    PoolItem* first = pool->OnShowPoolItem({}, Quaternion::identity);
    EXPECT_EQ(first->gameObject(), pool->gameObject());
}

TEST_F(PoolTest, EmptyPoolAndDestroyedItemsAreReportedNotHandedOut) {
    LogCapture capture;
    TestPool* empty = MakeRing(0);
    EXPECT_EQ(empty->OnShowPoolItem({}, Quaternion::identity), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);

    TestPool* pool = MakeRing(2);
    // Slot 0 now refers to a dead object. The next request must log that and move on to item1
    // within the same call.
    Object::DestroyImmediate(pool->transform()->GetChild(0)->gameObject());
    capture.Clear();
    PoolItem* item = pool->OnShowPoolItem({}, Quaternion::identity);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "item1");
    EXPECT_TRUE(capture.ContainsError("was destroyed"));
}

TEST_F(PoolTest, AutoPoolGrowsWhenAllAreInUseAndReusesAFreedItem) {
    int made = 0;
    // The factory runs five times up front, giving auto0 to auto4, all hidden. The counter doubles
    // as the name suffix, so a name shows which call made the item.
    AutoPool pool(
        [&] {
            auto* go = GameObject::Create("auto" + std::to_string(made++));
            return go->AddComponent<PoolItem>();
        },
        5);
    EXPECT_EQ(pool.pool.size(), 5u);
    for (auto& item : pool.pool) EXPECT_FALSE(item->Active());
    for (int i = 0; i < 5; ++i) pool.OnShowPoolItem({}, Quaternion::identity);
    EXPECT_EQ(made, 5);
    PoolItem* sixth = pool.OnShowPoolItem({0, 1, 0}, Quaternion::identity);
    EXPECT_EQ(made, 6);
    EXPECT_EQ(sixth->name(), "auto5");
    // Hiding an item is what frees it: the next request takes slot 2 and the factory count stays
    // at 6.
    pool.pool[2]->SetActive(false);
    EXPECT_EQ(pool.OnShowPoolItem({}, Quaternion::identity), pool.pool[2].get());
    EXPECT_EQ(made, 6);
    pool.HideAll();
    for (auto& item : pool.pool) EXPECT_FALSE(item->Active());
    pool.Destroy();
    EXPECT_TRUE(pool.pool.empty());
}

TEST_F(PoolTest, AutoPoolDropsADestroyedItemWithALoggedErrorInsteadOfHandingItOut) {
    int made = 0;
    AutoPool pool([&] { return GameObject::Create("auto" + std::to_string(made++))->AddComponent<PoolItem>(); }, 2);
    Object::DestroyImmediate(pool.pool[0]->gameObject());
    LogCapture capture;
    PoolItem* item = pool.OnShowPoolItem({}, Quaternion::identity);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "auto1");
    EXPECT_EQ(made, 2);
    // The dead entry is removed rather than replaced, so only auto1 is left, and it is now in use.
    // That is why the following request has to build auto2.
    EXPECT_EQ(pool.pool.size(), 1u);
    EXPECT_TRUE(capture.ContainsError("AutoPool: 1 pooled item(s) were destroyed; dropping them"));
    // Reported once: the next request grows without another error.
    capture.Clear();
    EXPECT_EQ(pool.OnShowPoolItem({}, Quaternion::identity)->name(), "auto2");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}
