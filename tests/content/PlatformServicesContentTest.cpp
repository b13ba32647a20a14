/*
 * Checks that the service objects built from the shipped content come up with the shipped
 * settings, with the fixture's recorders standing in for the platform. Each test first registers
 * or builds content, then looks the managers up through Instance(). The recorded configurations
 * and calls are compared with the content constants, and one test clicks a button to follow a
 * sign-in through to the stored user id.
 */
#include <gtest/gtest.h>

#include "content/scenes/StartupScene.h"
#include "content/templates/ServiceTemplates.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "game/services/AttributionManager.h"
#include "game/services/GameServicesButton.h"
#include "game/services/NotificationMgr.h"
#include "game/services/OrvelAdsManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace drennvale {
namespace {

class PlatformServicesContentTest : public testing::ServicesTest {
protected:
    void TearDown() override {
        // The template registry is shared by the whole process, so it is emptied here, before the
        // base class tears down, or the next test would start with these templates.
        engine::Templates::ClearRegistry();
        ServicesTest::TearDown();
    }
};

TEST_F(PlatformServicesContentTest, TheShippedAttributionTemplateStartsTheServiceWithItsSettings) {
    content::RegisterServiceTemplates();
    AttributionManager* manager = AttributionManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "_AttributionManager");
    manager->Initialize("PLAYER1");
    // The size is asserted, not just expected, because the next lines index the first entry.
    ASSERT_EQ(attribution->configs.size(), 1u);
    EXPECT_EQ(attribution->configs[0].appId, content::kAttributionAppId);
    EXPECT_TRUE(attribution->configs[0].retrieveAttribution);
    EXPECT_EQ(attribution->identityLinks.size(), 1u);
    EXPECT_NE(attribution->handler, nullptr);
}

TEST_F(PlatformServicesContentTest, TheStartUpServicesWakeWithTheShippedSettings) {
    content::BuildPlatformServices();
    ASSERT_NE(GameServicesMgr::Instance(), nullptr);
    ASSERT_NE(NotificationMgr::Instance(), nullptr);
    ASSERT_NE(OrvelAdsManager::Instance(), nullptr);
    ASSERT_EQ(ads->initializations.size(), 1u);
    EXPECT_EQ(ads->initializations[0].gameId, content::kAdsGameIdAndroid);
    EXPECT_FALSE(ads->initializations[0].testMode);
    EXPECT_EQ(OrvelAdsManager::Instance()->rewardedVideoPlacementId, content::kRewardedVideoPlacement);
    EXPECT_EQ(gameServices->calls.front(), "Configure");

    // The settings screen's button signs in through its click.
    engine::GameObject* button = content::BuildGameServicesButton(nullptr);
    // The reply is set before the click that leads to the request. Its "sub" field, 42, is what
    // must end up as the user id once the frames below have carried the sign-in through.
    http->Answer("/oauth2/v3/tokeninfo", 200, R"({"sub":"42"})");
    button->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(10);
    EXPECT_EQ(GameServicesMgr::userId, "42");
    EXPECT_EQ(GameServicesMgr::loginKey, gameServices->defaultCode);
}

TEST_F(PlatformServicesContentTest, TheStartUpSceneHoldsTheServicesAndChecksTokensBesideItsPages) {
    content::BuildStartupScene({{"http://pages.test/"}});
    EXPECT_NE(GameServicesMgr::Instance(), nullptr);
    EXPECT_NE(NotificationMgr::Instance(), nullptr);
    EXPECT_NE(OrvelAdsManager::Instance(), nullptr);
    EXPECT_EQ(GameServicesMgr::tokenInfoHosts, (std::vector<std::string>{"http://pages.test/"}));
}

}  // namespace
}  // namespace drennvale
