/*
 * Runs the catalog service against a fake backend and steps engine frames until it has loaded,
 * failed or been stopped. Adding the component starts the work: it waits for sign-in and profile,
 * requests the catalog, retries after a delay on failure, and on a good answer fills the item
 * definitions and the currency packs. The later tests skip loading and set the static packs, stats
 * and skills directly to check scaling, price conversion and random drops. The static state is
 * shared by the whole process, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/world/GameObject.h"
#include "platform/backend/FakeBackendService.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

using testing::DataModelTest;
using testing::DecodeFixture;

class CatalogTest : public DataModelTest {
protected:
    // The default catalog answers a request when nothing is queued, so a test that queues one
    // error gets a good answer on the next try. The profile is marked loaded so that the service
    // can start at once; the waiting test takes that away again.
    void SetUp() override {
        DataModelTest::SetUp();
        engine::Application::Reset();
        backend = std::make_shared<platform::FakeBackendService>();
        backend->SetDefaultCatalog(DecodeFixture<platform::GetCatalogItemsResult>("catalog.json"));
        platform::BackendService::Install(backend);
        PlayerProfile::loaded = true;
    }
    // One test turns the playing flag off, and resetting it here keeps that from reaching later
    // tests.
    void TearDown() override {
        engine::Application::Reset();
        DataModelTest::TearDown();
    }

    Catalog* StartCatalog() { return engine::GameObject::Create("Catalog")->AddComponent<Catalog>(); }

    // Steps 20 ms frames until the catalog is loaded (or the limit); the seconds of real time it took.
    double StepUntilLoaded(double limitSeconds) {
        const double start = engine.time().realtimeSinceStartup;
        while (!Catalog::loaded && engine.time().realtimeSinceStartup - start < limitSeconds) engine.Step(0.02f);
        return engine.time().realtimeSinceStartup - start;
    }

    // Benefits at level 0 counts as owned, so benefitsStat is applied in full. The index of
    // Benefits has to lie below 8, the length given to stats.
    static void SetPacks(std::vector<Catalog::CurrencyPack> packs, int benefitsStat) {
        Catalog::scPacks = std::move(packs);
        TitleData::skillsData.stats.assign(8, {});
        TitleData::skillsData.stats[static_cast<int>(SkillType::Benefits)] = {benefitsStat};
        PlayerProfile::skills.assign(9, -1);
        PlayerProfile::skills[static_cast<int>(SkillType::Benefits)] = 0;
    }

    std::shared_ptr<platform::FakeBackendService> backend;
};

TEST_F(CatalogTest, LoadsFillsDefinitionsAndSortsPacks) {
    engine::LogCapture capture;
    StartCatalog();
    StepUntilLoaded(1.0);
    ASSERT_TRUE(Catalog::loaded);
    ASSERT_EQ(backend->catalogRequests().size(), 1u);
    EXPECT_EQ(backend->catalogRequests()[0].CatalogVersion, "All_1");
    EXPECT_EQ(Catalog::catalogVersion, "All_1");

    ASSERT_EQ(Catalog::scPacks.size(), 3u);
    EXPECT_EQ(Catalog::scPacks[0].id, "scpack_small");
    EXPECT_EQ(Catalog::scPacks[1].id, "scpack_medium");
    EXPECT_EQ(Catalog::scPacks[2].id, "scpack_large");
    EXPECT_EQ(Catalog::scPacks[2].amount, 5000);
    EXPECT_EQ(Catalog::scPacks[2].price, 300);

    auto ak = Catalog::GetItem<WeaponItemData>("weapon_ak47");
    ASSERT_TRUE(ak);
    EXPECT_EQ(ak->Name(), "Assault Rifle");
    EXPECT_EQ(ak->Description(), "Catalog rifle.");
    EXPECT_FLOAT_EQ(ak->attackMultiplier, 1.5f);
    EXPECT_EQ(ak->magSize, 32);
    EXPECT_FLOAT_EQ(ak->stat_base[0], 24.0f) << "fields the custom data leaves out keep the authored values";
    EXPECT_EQ(Catalog::GetItem<GameItemData>("helmet_combat")->Name(), "Combat Helmet");
    EXPECT_FLOAT_EQ(Catalog::GetItem<ArmorItemData>("armor_plate")->stat_per_level[0], 12.0f);
    // The capture is still empty afterwards, so a catalog entry without a built-in definition is
    // passed over without an error.
    EXPECT_EQ(AssetStore::Get().items.count("weapon_laser"), 0u) << "an unknown id is skipped, not added";
    EXPECT_TRUE(capture.Errors().empty());
}

// The two conditions are lifted one at a time. Each wait covers 30 frames of 0.02 s, or 0.6 s, in
// which a request sent too early would show up.
TEST_F(CatalogTest, WaitsForTheSignInAndTheProfile) {
    backend->loggedIn = false;
    PlayerProfile::loaded = false;
    StartCatalog();
    engine.StepFrames(30, 0.02f);
    EXPECT_TRUE(backend->catalogRequests().empty());
    backend->loggedIn = true;
    engine.StepFrames(30, 0.02f);
    EXPECT_TRUE(backend->catalogRequests().empty());
    PlayerProfile::loaded = true;
    StepUntilLoaded(0.5);
    EXPECT_TRUE(Catalog::loaded);
}

TEST_F(CatalogTest, AFailureThenASuccessLoadsAfterTheRetryDelay) {
    backend->QueueCatalogError(1123, "temporarily unavailable");
    engine::LogCapture capture;
    StartCatalog();
    const double took = StepUntilLoaded(5.0);
    ASSERT_TRUE(Catalog::loaded);
    // The first try fails almost at once, so the time is nearly all retry delay. The tolerance of
    // 0.1 s allows for five frames.
    EXPECT_NEAR(took, 2.0, 0.1);
    EXPECT_EQ(backend->catalogRequests().size(), 2u);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.ContainsError("try 1 of 5"));
    EXPECT_TRUE(capture.ContainsError("1123"));
}

TEST_F(CatalogTest, FiveFailuresLeaveItUnloaded) {
    // Six errors are queued for five tries, so a count of five requests shows that the service
    // gave up by itself. Four delays of two seconds fit well within the 15 s limit.
    for (int i = 0; i < 6; ++i) backend->QueueCatalogError(1000 + i);
    engine::LogCapture capture;
    StartCatalog();
    StepUntilLoaded(15.0);
    EXPECT_FALSE(Catalog::loaded);
    EXPECT_EQ(backend->catalogRequests().size(), 5u);
    EXPECT_EQ(capture.Errors().size(), 5u);
    EXPECT_TRUE(capture.ContainsError("try 5 of 5"));
}

// One bad pack rejects the whole answer, so the packs have to be checked before any definition is
// filled; otherwise the items would carry texts from an answer that was then refused. The test
// relies on scpack_large being the last entry of the fixture.
TEST_F(CatalogTest, ABadPackFailsTheTryAndFillsNothing) {
    auto bad = DecodeFixture<platform::GetCatalogItemsResult>("catalog.json");
    bad.Catalog.back().Bundle.reset();  // a pack granting no SC
    backend->QueueCatalog(bad);
    // Copied by value, so a fill of the stored item could not change what it is compared with.
    const BackendItemData builtIn = assets->items.at("weapon_ak47")->backendData;
    engine::LogCapture capture;
    StartCatalog();
    // Five frames are 0.1 s, well inside the retry delay, so the good default catalog has not been
    // requested yet.
    engine.StepFrames(5, 0.02f);
    EXPECT_FALSE(Catalog::loaded);
    EXPECT_TRUE(capture.ContainsError("scpack_large"));
    EXPECT_EQ(Catalog::GetItem<GameItemData>("weapon_ak47")->Name(), builtIn.DisplayName)
        << "the built-in texts, not the catalog's, until a good answer";
    EXPECT_EQ(Catalog::GetItem<GameItemData>("weapon_ak47")->Description(), builtIn.Description);
}

TEST_F(CatalogTest, StopsRetryingWhenTheApplicationQuits) {
    backend->QueueCatalogError(1000);
    StartCatalog();
    engine.StepFrames(2, 0.02f);
    engine::Application::SetIsPlaying(false);
    // 200 frames are 4 s, twice the retry delay, so a retry that ignored the flag would be seen as
    // a second request.
    engine.StepFrames(200, 0.02f);
    EXPECT_EQ(backend->catalogRequests().size(), 1u);
}

// The flag is static and outlives the component, so destruction has to clear it or readers would
// take a service that is gone for a loaded one.
TEST_F(CatalogTest, DestroyingTheServiceClearsLoaded) {
    Catalog* catalog = StartCatalog();
    StepUntilLoaded(1.0);
    ASSERT_TRUE(Catalog::loaded);
    engine::Object::DestroyImmediate(catalog->gameObject());
    EXPECT_FALSE(Catalog::loaded);
}

TEST_F(CatalogTest, UserPacksAreScaledByTheBenefitsSkill) {
    SetPacks({{10, 100, "a"}, {80, 1000, "b"}, {300, 5000, "c"}}, 1);
    const auto packs = Catalog::GetUserSCPack();
    ASSERT_EQ(packs.size(), 3u);
    // An owned skill gives amount x 60 x stat, so 100 becomes 6000 and 5000 becomes 300000. Price
    // and id are carried over as they are.
    EXPECT_EQ(packs[0].amount, 6000);
    EXPECT_EQ(packs[1].amount, 60000);
    EXPECT_EQ(packs[2].amount, 300000);
    EXPECT_EQ(packs[2].price, 300);
    EXPECT_EQ(packs[2].id, "c");
    EXPECT_EQ(Catalog::scPacks[2].amount, 5000) << "the stored packs are not changed";

    // Without the skill: the level-0 stat minus 1.
    PlayerProfile::skills[static_cast<int>(SkillType::Benefits)] = -1;
    // A stat of 1 less 1 is 0, so the pack gives nothing. With a stat of 3 the factor is 2, and
    // 1000 x 60 x 2 is 120000.
    EXPECT_EQ(Catalog::GetUserSCPack()[1].amount, 0);
    TitleData::skillsData.stats[static_cast<int>(SkillType::Benefits)] = {3};
    EXPECT_EQ(Catalog::GetUserSCPack()[1].amount, 120000);

    // 64-bit product, saturated to the pack's range.
    SetPacks({{1, 2000000000, "huge"}}, 100);
    // 2000000000 x 60 x 100 is 1.2e13, which fits in 64 bits but not in an int.
    EXPECT_EQ(Catalog::GetUserSCPack()[0].amount, std::numeric_limits<int>::max());
}

TEST_F(CatalogTest, ConvertSoftToHardCurrency) {
    SetPacks({{10, 100, "a"}, {80, 1000, "b"}, {300, 5000, "c"}}, 1);
    struct Case {
        int amount;
        int price;
    };
    // The packs scale to 6000, 60000 and 300000, and those amounts cost exactly the pack prices
    // 10, 80 and 300. Above the largest pack its rate goes on, so 600000 costs 600 and 2000000000
    // costs 2000000. A negative amount still costs 1.
    const Case cases[] = {
        {60000, 80}, {30000, 52}, {600000, 600},         {1, 2}, {6000, 10}, {300000, 300},
        {0, 2},      {-50000, 1}, {2000000000, 2000000},
    };
    for (const Case& c : cases) EXPECT_EQ(Catalog::ConvertSCtoHC(c.amount), c.price) << c.amount;
}

TEST_F(CatalogTest, ConvertGuardsDegeneratePacks) {
    engine::LogCapture capture;
    Catalog::scPacks.clear();
    EXPECT_EQ(Catalog::ConvertSCtoHC(500), 1);
    EXPECT_TRUE(capture.ContainsError("no currency packs"));

    // No Benefits skill with a level-0 stat of 1: every amount is 0.
    SetPacks({{10, 100, "a"}, {80, 1000, "b"}}, 1);
    // Both packs now scale to 0, so neither the gap between their sizes nor the last amount can be
    // used as a divisor. The two calls below cover those two cases.
    PlayerProfile::skills[static_cast<int>(SkillType::Benefits)] = -1;
    EXPECT_EQ(Catalog::ConvertSCtoHC(0), 10) << "two packs of one size: the first one's price";
    EXPECT_EQ(Catalog::ConvertSCtoHC(500), 80) << "packs that give nothing: the last pack's price";

    SetPacks({{25, 100, "only"}}, 1);
    // The single pack gives 100 x 60 x 1 = 6000 for 25, so twice the amount costs 50.
    EXPECT_EQ(Catalog::ConvertSCtoHC(12000), 50) << "one pack: proportional";
}

// The draw is random, so the rules are checked over 300 rounds. Using at() also proves that each
// id belongs to a stored item, since an unknown one would throw. The count of distinct ids guards
// against a draw that keeps returning the same few.
TEST_F(CatalogTest, RandomItemIds) {
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        const std::string id = Catalog::GetRandomItemId(false);
        auto item = AssetStore::Get().items.at(id);
        EXPECT_NE(item->type, EquipType::Tech) << id;
        EXPECT_FALSE(item->gameOnly) << id;
        seen.insert(id);
        const std::string ftue = Catalog::GetRandomItemId(true);
        const EquipType type = AssetStore::Get().items.at(ftue)->type;
        EXPECT_TRUE(type == EquipType::Helmet || type == EquipType::BackPack) << ftue;
    }
    EXPECT_GT(seen.size(), 5u);

    engine::LogCapture capture;
    AssetStore::Get().items.clear();
    EXPECT_EQ(Catalog::GetRandomItemId(false), "");
    EXPECT_TRUE(capture.ContainsError("no item can be dropped"));
}

}  // namespace
}  // namespace drennvale
