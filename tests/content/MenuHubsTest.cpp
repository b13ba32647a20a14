#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/AlertManager.h"
#include "game/ui/CTAManager.h"
#include "game/ui/UIAlertItem.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITutorialCTA.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::AlertManager;
using drennvale::AlertType;
using drennvale::CTAManager;
using drennvale::CTAType;
using drennvale::PlayerProfile;
using drennvale::ScreenType;

constexpr std::int64_t kNow = 4102444800000;

class MenuHubsTest : public MenuFixture {
protected:
    void Start(const std::string& fixture) {
        SignedIn(fixture);
        LoadMenu();
        drennvale::MyProfile::SetBackendTimestamp(kNow);
        // The answers of the first-run keys the tests mark done.
        for (int i = 0; i < 4; ++i) backend->QueueCloudScriptResult(engine::Json::object());
    }
    // A badge of its own under the menu root, subscribed as it is enabled.
    drennvale::UIAlertItem* Badge(AlertType type) {
        engine::GameObject* object = engine::GameObject::Create("Badge", Root()->transform());
        object->SetActive(false);
        auto* badge = object->AddComponent<drennvale::UIAlertItem>();
        badge->type = type;
        badge->alert = engine::GameObject::Create("alert", object->transform());
        badge->alert->SetActive(false);
        object->SetActive(true);
        return badge;
    }
    drennvale::UITutorialCTA* Marker(CTAType type) {
        engine::GameObject* object = engine::GameObject::Create("Marker", Root()->transform());
        object->SetActive(false);
        auto* marker = object->AddComponent<drennvale::UITutorialCTA>();
        marker->type = type;
        marker->container = engine::GameObject::Create("container", object->transform());
        marker->container->SetActive(false);
        object->SetActive(true);
        return marker;
    }
    static bool Shown(const drennvale::UIAlertItem* badge) { return badge->alert->activeSelf(); }
    static bool Shown(const drennvale::UITutorialCTA* marker) { return marker->container->activeSelf(); }
    // Recomputes one first-run flag and answers its state.
    static bool Cta(CTAType flag) {
        CTAManager::Instance()->Publish(flag, false);
        return CTAManager::Instance()->alertState.at(flag);
    }
    // The keys reported to the backend as done, in order.
    std::vector<std::string> FtueSent() const {
        std::vector<std::string> keys;
        for (const auto& request : backend->executeCloudScript.requests)
            if (request.FunctionName == "ftueCheck") keys.push_back(request.FunctionParameter.value("key", ""));
        return keys;
    }
    static void AddItem(const std::string& instanceId, const std::string& id, int rarity) {
        PlayerProfile::UpdateItemData(instanceId, id, "weapon", rarity, 0);
    }
};

// The badge cases: a profile fixture, a change made after the badge subscribed, the flag then published,
// and whether the badge shows.
struct BadgeCase {
    const char* name;
    const char* fixture;
    AlertType badge;
    std::function<void()> before;  // before the badge subscribes
    std::function<void()> change;  // after it subscribed
    AlertType published;
    bool shown;
};

TEST_F(MenuHubsTest, BadgesFollowTheFlagsTheyAreBoundTo) {
    const auto clearNewMarks = [] {
        for (auto& item : PlayerProfile::items) item.isNew = false;
    };
    const auto threeAlike = [] {
        for (int i = 0; i < 3; ++i) AddItem("fuse-" + std::to_string(i), "weapon_ak47", 0);
    };
    const auto noCrate = [] {
        PlayerProfile::silverKey = PlayerProfile::goldenKey = 0;
        PlayerProfile::rewaredVideoData.silverCrateResetTime = kNow + 1000;
        PlayerProfile::rewaredVideoData.goldenCrateResetTime = kNow + 1000;
    };
    const std::vector<BadgeCase> cases = {
        {"hasNewItem cleared, canFuse off: hidden", "profile_midgame.json", AlertType::canFuse | AlertType::hasNewItem,
         [] {
             PlayerProfile::items.clear();
             AddItem("new-1", "weapon_ak47", 5);
         },
         clearNewMarks, AlertType::hasNewItem, false},
        {"hasNewItem cleared, canFuse stored on: shown", "profile_midgame.json",
         AlertType::canFuse | AlertType::hasNewItem, threeAlike, clearNewMarks, AlertType::hasNewItem, true},
        {"hasCrate published refreshes hasCrate plus dailyReward", "profile_midgame.json",
         AlertType::hasCrate | AlertType::dailyReward, [] { PlayerProfile::silverKey = 1; }, noCrate,
         AlertType::hasCrate, false},
        {"192 does not refresh a badge bound to hasCrate alone", "profile_midgame.json", AlertType::hasCrate,
         [] { PlayerProfile::silverKey = 1; }, noCrate, AlertType::hasCrate | AlertType::dailyReward, true},
        {"a daily reward exactly due is claimable",
         "profile_midgame.json",
         AlertType::dailyReward,
         {},
         [] { PlayerProfile::dailyRewardController.nextClaim = kNow; },
         AlertType::dailyReward,
         true},
        {"a daily reward a millisecond away is not",
         "profile_midgame.json",
         AlertType::dailyReward,
         {},
         [] { PlayerProfile::dailyRewardController.nextClaim = kNow + 1; },
         AlertType::dailyReward,
         false},
        {"canBuySkill past the end of the requirement table is off",
         "profile_midgame.json",
         AlertType::canBuySkill,
         {},
         [] { std::fill(PlayerProfile::skills.begin(), PlayerProfile::skills.end(), 99); },
         AlertType::canBuySkill,
         false},
    };
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Start(c.fixture);
        if (c.before) c.before();
        drennvale::UIAlertItem* badge = Badge(c.badge);
        if (c.change) c.change();
        AlertManager::Instance()->Publish(c.published);
        EXPECT_EQ(Shown(badge), c.shown);
        EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
        TearDown();
    }
}

TEST_F(MenuHubsTest, ANewPlayersSilverKeyLeadsThroughTheCrateTheInventoryAndTheFirstSkill) {
    Start("profile_new.json");
    PlayerProfile::silverKey = 1;
    EXPECT_TRUE(Cta(CTAType::silver_crate));
    EXPECT_TRUE(Cta(CTAType::upgrade));
    EXPECT_FALSE(Cta(CTAType::inventory));
    EXPECT_FALSE(Cta(CTAType::battle));

    // The silver crate is opened and its item arrives; nothing is equipped.
    PlayerProfile::silverKey = 0;
    CTAManager::Instance()->Publish(CTAType::silver_crate, true);
    AddItem("inst-1", "weapon_ak47", 0);
    PlayerProfile::silverKey = 1;  // even with a key again, the crate's marker is done
    EXPECT_FALSE(Cta(CTAType::silver_crate));
    EXPECT_TRUE(Cta(CTAType::inventory));

    PlayerProfile::equippedItems[0] = "inst-1";
    CTAManager::Instance()->Publish(CTAType::inventory, true);
    EXPECT_FALSE(Cta(CTAType::inventory));
    PlayerProfile::silverKey = 0;
    EXPECT_FALSE(Cta(CTAType::battle)) << "the upgrade marker is still on";

    PlayerProfile::skills[0] = 0;
    CTAManager::Instance()->Publish(CTAType::upgrade, true);
    EXPECT_TRUE(Cta(CTAType::battle));
    EXPECT_TRUE(Until([&] { return FtueSent().size() == 3; }, 64));
    EXPECT_EQ(FtueSent(), (std::vector<std::string>{"meta_silver_crate", "meta_inventory", "meta_upgrade"}));
}

TEST_F(MenuHubsTest, AMarkerMarkedDoneReportsItsKeyOnceAndStaysOff) {
    Start("profile_new.json");
    drennvale::UITutorialCTA* marker = Marker(CTAType::upgrade);
    EXPECT_TRUE(Shown(marker));
    CTAManager::Instance()->Publish(CTAType::upgrade, true);
    EXPECT_FALSE(Shown(marker));
    CTAManager::Instance()->Publish(CTAType::upgrade, true);
    CTAManager::Instance()->Publish(CTAType::upgrade, false);
    marker->gameObject()->SetActive(false);
    marker->gameObject()->SetActive(true);
    EXPECT_FALSE(Shown(marker)) << "no skill bought, but the key is done";
    Frames(2);
    EXPECT_EQ(FtueSent(), std::vector<std::string>{"meta_upgrade"});
    EXPECT_TRUE(PlayerProfile::ftueCheck.at("meta_upgrade"));
}

TEST_F(MenuHubsTest, TheEquipBarMarkerHidesWhileTheEquipScreenIsOpen) {
    Start("profile_new.json");
    AddItem("inst-1", "weapon_ak47", 0);
    // The bar's markers subscribe again when the bar is shown anew.
    Find("BottomBar")->SetActive(false);
    Find("BottomBar")->SetActive(true);
    engine::GameObject* cta = Find("BottomBar/Equip/cta");
    EXPECT_TRUE(cta->activeSelf()) << "an owned item, nothing equipped";
    ASSERT_TRUE(Tap("BottomBar/Equip"));
    EXPECT_FALSE(cta->activeSelf());
    ASSERT_TRUE(Tap("BottomBar/Store"));
    EXPECT_TRUE(cta->activeSelf());
}

TEST_F(MenuHubsTest, AFlagThatCannotBeComputedIsLoggedAndOffWhileTheOthersStillCount) {
    Start("profile_midgame.json");
    AddItem("new-1", "weapon_ak47", 5);
    PlayerProfile::UpdateItemData("ghost", "weapon_missing", "weapon", 0, 0);
    std::fill(PlayerProfile::equippedItems.begin(), PlayerProfile::equippedItems.end(), std::string());
    PlayerProfile::equippedItems[0] = "ghost";
    drennvale::UIAlertItem* badge = Badge(AlertType::canUpgrade | AlertType::hasNewItem);
    EXPECT_FALSE(AlertManager::Instance()->alertState.at(AlertType::canUpgrade));
    EXPECT_TRUE(Shown(badge)) << "the new item still counts";
    EXPECT_FALSE(log.Errors().empty()) << "the missing definition is logged";
    for (auto& item : PlayerProfile::items) item.isNew = false;
    AlertManager::Instance()->Publish(AlertType::hasNewItem);
    EXPECT_FALSE(Shown(badge)) << "the badge is subscribed and follows its flags";
}

}  // namespace
}  // namespace content
