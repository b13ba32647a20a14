/*
 * Checks the interface markers that follow things in the world: hazard arrows at the screen's
 * edge, enemy life bars and damage numbers. Each kind comes from a fixed pool built from child
 * objects; a marker leaves the list of unassigned items when it is handed out and returns when its
 * owner or its lifetime ends. The fixture sets up a camera with known projection, so a world point
 * has a screen position that can be worked out by hand. Markers move and animate in engine steps,
 * so most tests place an object, step and then compare. A pool must exist before the threat, enemy
 * or text that asks it for a marker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/core/tweens/SimpleScale.h"
#include "game/data/AssetManager.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/hud/UIDamageTextPool.h"
#include "game/stage/hud/UIHazardObject.h"
#include "game/stage/hud/UIHazardPool.h"
#include "game/stage/hud/UILifeBar.h"
#include "game/stage/hud/UILifeBarPool.h"

namespace drennvale {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::RectTransform;
using engine::Vector3;
constexpr float kDt = 0.02f;
constexpr int kPoolSize = 2;

// A fixed camera at eye height looking along +z over the player at the origin; the screen is the
// engine's default 1080 x 1920.
class WorldMarkersTest : public ::testing::Test {
protected:
    // Clears the random state first, so scripted values or draws of an earlier test do not carry
    // over. The assets come before the hazards, whose sprites are read as soon as a marker is
    // handed out.
    void SetUp() override {
        engine::Random::Reset();
        GameObject::Create("Assets")->AddComponent<AssetManager>();  // the hazard sprites
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0, 1, 0});
        camera = eye->AddComponent<engine::Camera>();
        GameObject::Create("Player")->AddComponent<CPlayer>();
    }

    // The pool component is added last because it gathers its items from the children itself;
    // nothing here fills its lists. The scale effect starts disabled, so a test can see a caution
    // sign switch it on.
    UIHazardPool* HazardPool(int size = kPoolSize) {
        GameObject* root = RectTransform::Create("Hazards")->gameObject();
        for (int i = 0; i < size; ++i) {
            GameObject* item = RectTransform::Create("Hazard", root->transform())->gameObject();
            item->AddComponent<engine::Image>();
            item->AddComponent<Utils::SimpleScale>()->SetEnabled(false);
            item->AddComponent<UIHazard>();
        }
        return root->AddComponent<UIHazardPool>();
    }

    // Inactive until position, facing and type are set, because activation is what takes a marker
    // from the pool and chooses its sprite. The marker is there on return, without a step.
    UIHazardObject* Threat(const Vector3& at, HazardType type = HazardType::Arrow) {
        GameObject* object = GameObject::Create("Threat");
        object->SetActive(false);
        object->transform()->SetPosition(at);
        object->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // facing the player
        auto* hazard = object->AddComponent<UIHazardObject>();
        hazard->hazardType = type;
        object->SetActive(true);
        return hazard;
    }

    // A bar whose trail is 200 units wide and anchored at x = 10.
    UILifeBar* Bar(GameObject* parent = nullptr) {
        RectTransform* rect = RectTransform::Create("LifeBar", parent ? parent->transform() : nullptr);
        GameObject* fill = RectTransform::Create("Fill", rect)->gameObject();
        // Fill and trail are separate children of the bar, so moving the trail leaves the fill
        // where it is.
        RectTransform* trail = RectTransform::Create("Trail", rect);
        trail->SetSizeDelta({200, 20});
        trail->SetAnchoredPosition({10, 0});
        auto* bar = rect->gameObject()->AddComponent<UILifeBar>();
        bar->fill = fill->AddComponent<engine::Image>();
        bar->tmpFill = trail->gameObject()->AddComponent<engine::Image>();
        return bar;
    }

    // The bars are created before the pool component, which collects them when it is added.
    UILifeBarPool* BarPool(int size = kPoolSize) {
        GameObject* root = RectTransform::Create("Bars")->gameObject();
        for (int i = 0; i < size; ++i) Bar(root);
        return root->AddComponent<UILifeBarPool>();
    }

    // The pivot hangs 2 units above the enemy's origin, so an enemy at (0, 0, 10) has its bar at
    // the projection of (0, 2, 10).
    CEnemyHealth* Enemy(const Vector3& at, float health = 100) {
        GameObject* object = GameObject::Create("Enemy");
        object->transform()->SetPosition(at);
        auto* enemy = object->AddComponent<CEnemyHealth>();
        enemy->totalHealth = enemy->health = health;
        GameObject* pivot = GameObject::Create("LifeBarPivot", object->transform());
        pivot->transform()->SetLocalPosition({0, 2, 0});
        enemy->lifebarPivot = pivot->transform();
        return enemy;
    }

    // Folds the angle into -180 to 180, so a turn to the right reads as -90 and not as 270.
    static float RotationZ(const engine::Transform* t) { return std::remainder(t->localEulerAngles().z, 360.0f); }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
};

TEST_F(WorldMarkersTest, AnArrowAtTheLeftEdgePointsAtAThreatOffScreenAndHidesOnceItHasPassed) {
    UIHazardPool* pool = HazardPool();
    UIHazardObject* threat = Threat({-30, 1, 10});
    UIHazard* marker = threat->uiHazard.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    EXPECT_EQ(pool->unassignedItems.size(), 1u);
    EXPECT_EQ(marker->img->sprite().name, "hazard_arrow");
    EXPECT_EQ(marker->img->color(), engine::Color::red);
    engine.Step(kDt);
    EXPECT_TRUE(marker->img->enabled());
    // The marker is held 45 pixels inside the edge. The threat is at the camera's height, which
    // puts it at 960, the middle of the height.
    EXPECT_FLOAT_EQ(marker->transform()->position().x, 45);
    EXPECT_NEAR(marker->transform()->position().y, 960, 1e-2f);
    EXPECT_NEAR(RotationZ(marker->transform()), 90, 1e-3f);

    threat->transform()->SetPosition({30, 1, 10});
    engine.Step(kDt);
    // The threat changed sides, so the marker moves to 1035, 45 pixels from the right edge, and
    // the arrow turns over.
    EXPECT_FLOAT_EQ(marker->transform()->position().x, 1080 - 45);
    EXPECT_NEAR(RotationZ(marker->transform()), -90, 1e-3f);

    threat->transform()->SetPosition({-3, 1, -5});  // behind the player, still facing -z: passed
    engine.Step(kDt);
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    EXPECT_EQ(pool->unassignedItems.size(), 1u);  // held until its owner gives it back
    // Disabling the owner is what returns the marker: its reference is cleared and the pool is
    // back to two free items.
    threat->SetEnabled(false);
    EXPECT_FALSE(threat->uiHazard);
    EXPECT_EQ(pool->unassignedItems.size(), 2u);
}

TEST_F(WorldMarkersTest, AThreatInViewOrAtTheCameraIsUnmarkedAndACautionSignIsNeverTurned) {
    HazardPool();
    UIHazardObject* inView = Threat({2, 1, 10});
    engine.Step(kDt);
    EXPECT_TRUE(inView->uiHazard->gameObject()->activeSelf());
    // The marker stays assigned and active, and only its image is off, so it can show again as
    // soon as the threat leaves the view.
    EXPECT_FALSE(inView->uiHazard->img->enabled());

    // At the camera's own position there is no direction to project, so the sign has to stay
    // hidden.
    UIHazardObject* caution = Threat({0, 1, 0}, HazardType::Caution);  // at the camera itself
    UIHazard* sign = caution->uiHazard.get();
    EXPECT_EQ(sign->img->sprite().name, "hazard_caution");
    EXPECT_TRUE(sign->simpleScale->enabled());
    // A caution sign is moved behind its siblings, to the last place in the parent's list.
    EXPECT_EQ(sign->transform()->GetSiblingIndex(), sign->transform()->parent()->childCount() - 1);
    engine.Step(kDt);
    EXPECT_FALSE(sign->img->enabled());

    caution->transform()->SetPosition({0, 40, 10});  // above the screen
    engine.Step(kDt);
    EXPECT_TRUE(sign->img->enabled());
    // Held 45 pixels below the top edge, at 1875.
    EXPECT_NEAR(sign->transform()->position().y, 1920 - 45, 1e-2f);
    EXPECT_NEAR(RotationZ(sign->transform()), 0, 1e-3f);
}

TEST_F(WorldMarkersTest, AnExhaustedHazardPoolLogsAndHandsOutNothing) {
    UIHazardPool* pool = HazardPool(1);
    Threat({-30, 1, 10});
    engine::LogCapture capture;
    // The one marker is taken, so this threat is created without one and the pool logs an error;
    // the threat itself must cope with an empty reference.
    UIHazardObject* second = Threat({30, 1, 10});
    EXPECT_FALSE(second->uiHazard);
    EXPECT_TRUE(capture.ContainsError("no unassigned hazards! please add more."));
    pool->DetachAll();  // markers let go without coming back
    EXPECT_TRUE(pool->unassignedItems.empty());
    EXPECT_FALSE(pool->items[0]->gameObject()->activeSelf());
}

TEST_F(WorldMarkersTest, DamageShowsTheFillAndATrailThatShrinksAwayInHalfASecond) {
    UILifeBarPool* pool = BarPool();
    CEnemyHealth* enemy = Enemy({0, 0, 10});
    UILifeBar* bar = pool->AttachLifeBar(enemy);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 1.0f);
    // After the first step the bar knows the trail's place at rest, x = 10, from which later trail
    // positions are counted.
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(bar->tmpFillStartPos, 10);
    EXPECT_FLOAT_EQ(bar->tmpFill->fillAmount(), 0);

    bar->SetHp(60);
    EXPECT_FLOAT_EQ(bar->hp(), 60);
    EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 0.6f);
    // The trail starts at the 0.6 mark with the 0.4 just lost (less its first step).
    EXPECT_FLOAT_EQ(RectTransform::Of(bar->tmpFill.get())->anchoredPosition().x, 10 + 0.6f * 200);
    // The trail has already made one step when SetHp returns. Each step of 0.02 s takes 2 * 0.02
    // of the starting amount, so 0.4 becomes 0.384.
    EXPECT_NEAR(bar->tmpFill->fillAmount(), 0.4f * (1 - 2 * kDt), 1e-5f);
    // These make 24 steps in all, which leaves 0.4 * 0.04 = 0.016 of the trail.
    engine.StepFrames(23, kDt);
    EXPECT_GT(bar->tmpFill->fillAmount(), 0.0f);
    engine.Step(kDt);  // 0.5 s with the first step
    EXPECT_NEAR(bar->tmpFill->fillAmount(), 0.0f, 1e-5f);
    // Leaves the coroutine time to finish after the trail has reached zero.
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(bar->animateFillCoroutine.running());

    bar->SetHp(80);  // a heal shows no trail
    EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(bar->tmpFill->fillAmount(), 0.0f);
    EXPECT_FALSE(bar->animateFillCoroutine.running());
}

TEST_F(WorldMarkersTest, ALivingUnitShowsAtLeastFivePercentAndAZeroMaximumIsGuarded) {
    UILifeBar* bar = Bar();
    struct {
        float maxHp, hp, fill;
    } table[] = {{1000, 1, 0.05f}, {1000, 0, 0}, {1000, 500, 0.5f}, {100, 150, 1}, {100, -5, 0}, {0, 5, 0}};
    for (const auto& c : table) {
        bar->maxHp = c.maxHp;
        bar->SetHp(c.hp);
        EXPECT_FLOAT_EQ(bar->fill->fillAmount(), c.fill) << c.maxHp << " " << c.hp;
    }
    engine::LogCapture capture;
    // The last row left the bar at 5 with a maximum of 0, so 1 counts as a loss and reaches the
    // place where the lost share would be divided by the maximum.
    bar->SetHp(1);  // a loss with no maximum: no trail
    EXPECT_TRUE(capture.Contains("maxHp is zero"));
    EXPECT_FLOAT_EQ(bar->tmpFill->fillAmount(), 0.0f);
}

TEST_F(WorldMarkersTest, AnEnemysBarFollowsItsPivotAndStaysPutWhileTheEnemyIsBehindTheCamera) {
    UILifeBarPool* pool = BarPool();
    CEnemyHealth* enemy = Enemy({0, 0, 10});
    UILifeBar* bar = pool->AttachLifeBar(enemy);
    engine.Step(kDt);
    const Vector3 ahead = camera->WorldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(bar->transform()->position().x, ahead.x, 1e-3f);
    EXPECT_NEAR(bar->transform()->position().y, ahead.y, 1e-3f);

    // A point behind the camera projects to a mirrored position, so the bar keeps its last place
    // until the enemy is in front again.
    enemy->transform()->SetPosition({3, 0, -10});
    engine.Step(kDt);
    EXPECT_NEAR(bar->transform()->position().x, ahead.x, 1e-3f);  // not the mirrored point
    EXPECT_NEAR(bar->transform()->position().y, ahead.y, 1e-3f);

    enemy->transform()->SetPosition({3, 0, 10});
    engine.Step(kDt);
    EXPECT_NEAR(bar->transform()->position().x, camera->WorldToScreenPoint({3, 2, 10}).x, 1e-3f);

    bar->isStatic = true;  // the player's bar stays where the interface puts it
    // The enemy is back at x = 0, yet the bar must keep the place it had for x = 3.
    enemy->transform()->SetPosition({0, 0, 10});
    engine.Step(kDt);
    EXPECT_NEAR(bar->transform()->position().x, camera->WorldToScreenPoint({3, 2, 10}).x, 1e-3f);
}

TEST_F(WorldMarkersTest, ABarGivenBackTwiceIsListedOnceAndAnExhaustedPoolLogs) {
    UILifeBarPool* pool = BarPool();
    CEnemyHealth* first = Enemy({0, 0, 10});
    UILifeBar* bar = pool->AttachLifeBar(first);
    pool->AttachLifeBar(Enemy({2, 0, 10}));
    engine::LogCapture capture;
    // Both bars are taken, so the third enemy gets a null pointer and the error is logged; a
    // caller has to expect null.
    EXPECT_EQ(pool->AttachLifeBar(Enemy({4, 0, 10})), nullptr);
    EXPECT_TRUE(capture.ContainsError("no unassigned lifeabars! please add more."));

    pool->DetachLifeBar(bar);
    // The second return must not list the bar again, or two enemies could later be given the same
    // one.
    pool->DetachLifeBar(bar);
    EXPECT_EQ(std::count(pool->unassignedItems.begin(), pool->unassignedItems.end(), engine::Ref(bar)), 1);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_FALSE(bar->enemy);

    // Hides the bars without listing them as free: the one given back above is still the only
    // unassigned one.
    pool->DetachAll();
    EXPECT_EQ(pool->unassignedItems.size(), 1u);  // the bars come back through their enemies
    for (const auto& item : pool->items) EXPECT_FALSE(item->gameObject()->activeSelf());
}

// Uses the camera from the base fixture, since texts are placed by projecting a world point to the
// screen.
class DamageTextTest : public WorldMarkersTest {
protected:
    UIDamageTextPool* TextPool(int size = kPoolSize) {
        GameObject* root = RectTransform::Create("Texts")->gameObject();
        for (int i = 0; i < size; ++i) {
            GameObject* item = RectTransform::Create("Text", root->transform())->gameObject();
            item->AddComponent<UIDamageText>()->text = item->AddComponent<engine::Text>();
        }
        return root->AddComponent<UIDamageTextPool>();
    }
};

TEST_F(DamageTextTest, ATextDriftsUpGrowsJumpsBackToNineTenthsAndGoesBackAfterItsLife) {
    UIDamageTextPool* pool = TextPool();
    // The first value sets the sideways drift, where 0.5 is the centre, and the second the upward
    // one. With random draws the positions below could not be predicted.
    engine::Random::ScriptValues({0.5f, 1.0f});  // no sideways drift; the full upward drift
    pool->ShowDamageText({0, 1, 10}, "125", engine::Color::yellow);
    UIDamageText* text = pool->items[0].get();
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->text->text(), "125");
    EXPECT_EQ(pool->unassignedItems.size(), 1u);
    EXPECT_NEAR(text->transform()->position().x, 540, 1e-2f);
    EXPECT_NEAR(text->transform()->position().y, 960, 1e-2f);
    EXPECT_FLOAT_EQ(text->animMove.x, 0);
    // The full upward drift is 4 percent of the screen height, 76.8 pixels.
    EXPECT_FLOAT_EQ(text->animMove.y, 0.04f * 1920);

    // Eased with sin(p * pi / 2): the scale passes the middle between p = 0.3 and p = 0.35.
    engine.StepFrames(6, kDt);
    const float before = std::sin(0.3f * 1.5707964f);
    EXPECT_NEAR(text->transform()->localScale().x, 0.6f + 0.6f * 2 * before, 1e-4f);
    // At p = 0.35 the eased value is about 0.52, past the middle, so the scale drops to about 0.89
    // within one step.
    engine.Step(kDt);
    const float after = std::sin(0.35f * 1.5707964f);
    EXPECT_NEAR(text->transform()->localScale().x, 1.2f - 0.6f * after, 1e-4f);  // the jump down
    EXPECT_FLOAT_EQ(text->text->color().r, engine::Color::yellow.r);
    engine.StepFrames(2, kDt);  // the eased time passes 1/3 near p = 0.42: the drift is complete
    EXPECT_NEAR(text->transform()->position().y, 960 + 0.04f * 1920, 1e-2f);

    // 21 steps in all, 0.42 s, which is past the text's life, so it is hidden and listed as free
    // again.
    engine.StepFrames(12, kDt);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_EQ(pool->unassignedItems.size(), 2u);
}

// Up to and including 0.5 the value rises from the lower to the upper bound; after that it is the
// upper bound less the range times the progress. Just past the middle that is 1.2 - 0.6 * 0.5 =
// 0.9 for the scale and 1 - 0.3 * 0.5 = 0.85 for the opacity, and at 1 the lower bound is reached
// again.
TEST_F(DamageTextTest, ScaleAndOpacityRiseToTheMiddleThenRestartFromHalfway) {
    const engine::Vector2 scale{0.6f, 1.2f}, alpha{0.7f, 1.0f};
    EXPECT_FLOAT_EQ(UIDamageTextPool::Pulse(0, scale), 0.6f);
    EXPECT_FLOAT_EQ(UIDamageTextPool::Pulse(0.5f, scale), 1.2f);
    EXPECT_NEAR(UIDamageTextPool::Pulse(0.50001f, scale), 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(UIDamageTextPool::Pulse(1, scale), 0.6f);
    EXPECT_NEAR(UIDamageTextPool::Pulse(0.50001f, alpha), 0.85f, 1e-4f);
}

TEST_F(DamageTextTest, AnExhaustedPoolSilentlyDropsTheText) {
    UIDamageTextPool* pool = TextPool(1);
    pool->ShowDamageText({0, 1, 10}, "1", engine::Color::white);
    engine::LogCapture capture;
    // The text in use keeps its "1" instead of being taken over, and no error is logged, unlike
    // with the hazard and life bar pools.
    pool->ShowDamageText({0, 1, 10}, "2", engine::Color::white);
    EXPECT_EQ(pool->items[0]->text->text(), "1");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace drennvale
