/*
 * Checks the weapon widgets of the stage's interface: ammunition display, crosshair, reload prompt
 * and indicator, hit indicator and rocket lock frame. The tests wire each widget by hand, call it
 * as the game would and advance the engine by fixed steps, because timed and followed values
 * change in a step and not at the call. Some widgets react to each other: showing the reload
 * indicator hides the prompt, and the crosshair hides while either of them is showing. Times are
 * therefore checked by counting steps, often with one or two more than the exact number so that
 * rounding cannot decide the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/stage/Game.h"
#include "game/stage/hud/GUICrosshair.h"
#include "game/stage/hud/GUIHitIndicator.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"
#include "game/stage/hud/GUIRocketLock.h"
#include "game/stage/hud/UIWeapon.h"

namespace drennvale {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
// Fifty steps make one second.
constexpr float kDt = 0.02f;

// A new fixture is built for each test, so widgets made in one test are not found by those of
// another.
class WeaponWidgetsTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(WeaponWidgetsTest, TheAmmunitionTextColoursAndMagazineSlots) {
    GameObject* root = GameObject::Create("Weapon");
    // Inactive while its parts are attached, so the widget first becomes active with its
    // references set.
    root->SetActive(false);
    auto* widget = root->AddComponent<UIWeapon>();
    widget->ammoText = GameObject::Create("Ammo", root->transform())->AddComponent<engine::Text>();
    widget->weaponIcon = GameObject::Create("Icon", root->transform())->AddComponent<engine::Image>();
    widget->weaponBg = GameObject::Create("Bg", root->transform())->AddComponent<engine::Image>();
    widget->ammoBg = GameObject::Create("AmmoBg", root->transform())->AddComponent<engine::Image>();
    widget->bgColor = Color(0.1f, 0.1f, 0.1f, 1);
    widget->bgFewColor = Color(0.3f, 0, 0, 1);
    GameObject* mag = GameObject::Create("Mag", root->transform());
    // More slots than the largest magazine used here, so that there are slots beyond the magazine
    // to check.
    for (int i = 0; i < 30; ++i) GameObject::Create("Slot", mag->transform())->AddComponent<engine::Image>();
    widget->bulletMag = mag;
    root->SetActive(true);
    auto slot = [&](int i) { return mag->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>(); };

    // The arguments are sprite, rounds left, magazine size, reserve and whether the reserve is
    // endless. With the last one set, the text shows "inf." in place of the reserve of 0.
    widget->UpdateWeaponHUD("icon_pistol", 7, 7, 0, true);
    EXPECT_EQ(widget->ammoText->text(), "7/inf.");
    EXPECT_EQ(widget->weaponIcon->sprite().name, "icon_pistol");
    EXPECT_EQ(widget->weaponIcon->type(), engine::Image::Type::Filled);
    EXPECT_EQ(widget->weaponIcon->fillMethod(), engine::Image::FillMethod::Horizontal);
    EXPECT_EQ(slot(6)->color(), widget->bulletColor);
    EXPECT_EQ(slot(7)->color(), widget->nobulletColor);  // beyond this magazine

    widget->UpdateWeaponHUD("icon_ak47", 12, 12, 60, false);
    EXPECT_EQ(widget->ammoText->text(), "12/60");
    EXPECT_EQ(widget->weaponIcon->sprite().name, "icon_ak47");
    EXPECT_EQ(widget->weaponBg->color(), widget->bgColor);
    for (int i = 12; i < 30; ++i) EXPECT_EQ(slot(i)->color().a, 0.0f) << i;  // invisible past the magazine

    widget->UpdateWeaponHUD("icon_ak47", 4, 5, 60, false);  // a magazine of 5 with 4 left is few
    EXPECT_EQ(widget->ammoText->text(), "4/60");
    EXPECT_EQ(widget->ammoText->color(), widget->bulletFewColor);
    EXPECT_EQ(widget->weaponIcon->color(), widget->bulletFewColor);
    EXPECT_EQ(widget->weaponBg->color(), widget->bgFewColor);
    EXPECT_EQ(widget->ammoBg->color(), widget->bgFewColor);
    EXPECT_EQ(slot(3)->color(), widget->bulletFewColor);
    // An empty slot within the magazine takes the warning background, while slot 5, beyond the
    // magazine of 5, keeps the colour for no bullet.
    EXPECT_EQ(slot(4)->color(), widget->bgFewColor);
    EXPECT_EQ(slot(5)->color(), widget->nobulletColor);

    // One round of four is a smaller share than the four of five above, yet it gives no warning,
    // so the size of the magazine counts and not just the share that is left.
    widget->UpdateWeaponHUD("", 1, 4, 3, false);  // a magazine of 4 never counts as few
    EXPECT_EQ(widget->ammoText->color(), widget->bulletColor);
    EXPECT_EQ(widget->weaponBg->color(), widget->bgColor);
    EXPECT_EQ(widget->weaponIcon->sprite().name, "icon_ak47");  // no sprite given: kept

    widget->Toggle(false);
    EXPECT_FALSE(root->activeSelf());
}

// The sprite numbers expected for one weapon, standing still and while firing.
struct CrosshairCase {
    WeaponType type;
    int atRest, firing;
};

TEST_F(WeaponWidgetsTest, TheCrosshairFollowsTheWeaponTableAndLogsAnUnknownType) {
    auto* crosshair = GameObject::Create("Crosshair")->AddComponent<GUICrosshair>();
    crosshair->img = GameObject::Create("Img")->AddComponent<engine::Image>();
    // The sprite's name carries its index, so a failed check shows which sprite was chosen.
    for (int i = 0; i < GUICrosshair::kSpriteCount; ++i) crosshair->sprites[i].name = "cross" + std::to_string(i);
    // The four types Ak47, Ump45, M4a1 and M40 share one pair. Rpg comes last so that the unknown
    // type below has cross7 to leave in place.
    const CrosshairCase table[] = {{WeaponType::Pistol, 0, 1}, {WeaponType::Shotgun, 2, 3}, {WeaponType::Ak47, 4, 5},
                                   {WeaponType::Ump45, 4, 5},  {WeaponType::M4a1, 4, 5},    {WeaponType::M40, 4, 5},
                                   {WeaponType::Rpg, 6, 7}};
    for (const CrosshairCase& c : table) {
        crosshair->Show(c.type, false);
        EXPECT_EQ(crosshair->img->sprite().name, "cross" + std::to_string(c.atRest)) << ToString(c.type);
        crosshair->Show(c.type, true);
        EXPECT_EQ(crosshair->img->sprite().name, "cross" + std::to_string(c.firing)) << ToString(c.type);
    }
    engine::LogCapture capture;
    crosshair->Show(WeaponType::None, true);
    EXPECT_EQ(crosshair->img->sprite().name, "cross7");  // stays
    EXPECT_TRUE(capture.Contains("undefined weaponType None"));
}

TEST_F(WeaponWidgetsTest, TheCrosshairHidesWhileAReloadIsPromptedOrUnderWay) {
    auto* crosshair = GameObject::Create("Crosshair")->AddComponent<GUICrosshair>();
    crosshair->img = crosshair->gameObject()->AddComponent<engine::Image>();
    auto* prompt = GameObject::Create("CTA")->AddComponent<GUIReloadCTA>();
    auto* indicator = GameObject::Create("Indicator")->AddComponent<GUIReloadIndicator>();
    // The crosshair takes over the state of the other two widgets in a step, so each change below
    // is followed by a step before the image is checked.
    engine.Step(kDt);
    EXPECT_TRUE(crosshair->img->enabled());
    prompt->Show();
    engine.Step(kDt);
    EXPECT_FALSE(crosshair->img->enabled());
    indicator->Show(0.1f);  // hides the prompt
    engine.Step(kDt);
    EXPECT_FALSE(prompt->IsShowing());
    EXPECT_FALSE(crosshair->img->enabled());
    // Together with the step above this makes 0.14 s, past the reload's 0.1 s.
    engine.StepFrames(6, kDt);
    EXPECT_FALSE(indicator->IsShowing());
    EXPECT_TRUE(crosshair->img->enabled());
}

TEST_F(WeaponWidgetsTest, TheReloadIndicatorFillsOverItsDurationHidesThePromptAndThenItself) {
    auto* prompt = GameObject::Create("CTA")->AddComponent<GUIReloadCTA>();
    EXPECT_FALSE(prompt->IsShowing());
    // Switched on by hand, so that the indicator has a visible prompt to hide.
    prompt->gameObject()->SetActive(true);
    GameObject* object = GameObject::Create("Indicator");
    auto* indicator = object->AddComponent<GUIReloadIndicator>();
    indicator->filler = GameObject::Create("Fill")->AddComponent<engine::Image>();
    EXPECT_FALSE(indicator->IsShowing());

    indicator->Show(0.5f);
    EXPECT_TRUE(indicator->IsShowing());
    EXPECT_FALSE(prompt->IsShowing());
    EXPECT_FLOAT_EQ(indicator->filler->fillAmount(), 0.0f);
    // Five steps of 0.05 s are 0.25 s, half of the duration of 0.5 s; the next five complete it.
    engine.StepFrames(5, 0.05f);
    EXPECT_NEAR(indicator->filler->fillAmount(), 0.5f, 1e-4f);
    engine.StepFrames(5, 0.05f);
    EXPECT_FALSE(indicator->IsShowing());

    // A reload speed of 0 makes the duration endless: complete at once rather than stuck.
    for (float endless : {0.0f, std::numeric_limits<float>::infinity(), -1.0f}) {
        // Each of these durations must end at the next step with a full bar. Dividing the elapsed
        // time by them would give no usable progress: infinity keeps it at 0 and a negative value
        // makes it fall.
        indicator->Show(endless);
        engine.Step(kDt);
        EXPECT_FALSE(indicator->IsShowing()) << endless;
        EXPECT_FLOAT_EQ(indicator->filler->fillAmount(), 1.0f) << endless;
    }
}

TEST_F(WeaponWidgetsTest, TheReloadPromptGivesWayToInstructionsAndASecondShowDoesNotRestartIt) {
    engine::AudioLog::Recording recording;
    GameObject* sounds = GameObject::Create("Sounds");
    sounds->AddComponent<engine::AudioSource>();
    sounds->AddComponent<SoundFxManager>();
    GameObject* object = GameObject::Create("CTA");
    auto* prompt = object->AddComponent<GUIReloadCTA>();
    prompt->reloadText = GameObject::Create("Text", object->transform())->AddComponent<engine::Text>();
    prompt->instructions = GameObject::Create("Instructions", object->transform());
    engine.Step(kDt);
    // Emptied after the first step, so the counts below start from the prompt's own sounds.
    engine::AudioLog::Clear();

    prompt->Show();
    EXPECT_TRUE(prompt->IsShowing());
    EXPECT_TRUE(prompt->reloadText->enabled());
    EXPECT_FALSE(prompt->instructions->activeSelf());
    EXPECT_EQ(engine::AudioLog::Count("VO_Reload"), 1);
    engine.StepFrames(100, kDt);  // 2 s
    // Two seconds into the first show this call changes nothing: the voice does not play again and
    // the time runs on.
    prompt->Show();
    EXPECT_EQ(engine::AudioLog::Count("VO_Reload"), 1);
    // 151 steps make 3.02 s since the first show. Had the second call restarted the time, just
    // 1.02 s would have passed and the short prompt would still be there.
    engine.StepFrames(51, kDt);  // past 3 s from the first show
    EXPECT_FALSE(prompt->reloadText->enabled());
    EXPECT_TRUE(prompt->instructions->activeSelf());

    prompt->Hide();
    EXPECT_FALSE(prompt->IsShowing());
    prompt->Show();  // a new show starts with the short prompt again
    EXPECT_TRUE(prompt->reloadText->enabled());
    EXPECT_FALSE(prompt->instructions->activeSelf());
    EXPECT_EQ(engine::AudioLog::Count("VO_Reload"), 2);
}

// The source is an offset from the player, and the angle is the expected turn about z in degrees,
// counted positive towards the left.
struct HitCase {
    const char* name;
    Vector3 source;
    float angle;
};

class HitIndicatorTable : public WeaponWidgetsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitIndicatorTable, PointsAtTheSourceThenFadesAfterOneAndAHalfSeconds) {
    const HitCase& c = GetParam();
    GameObject* player = GameObject::Create("Player");
    // Away from the origin, so the angle comes out right only if the direction is measured from
    // the player.
    player->transform()->SetPosition({5, 0, 5});
    auto* game = GameObject::Create("Game")->AddComponent<Game>();
    game->player = player->AddComponent<CPlayerHealth>();
    GameObject* object = engine::RectTransform::Create("HitIndicator")->gameObject();
    auto* graphic = GameObject::Create("Arrow", object->transform())->AddComponent<engine::Image>();
    // Starts at half alpha, so the full alpha after Show is the indicator's doing while the red
    // stays as it was.
    graphic->SetColor(Color(1, 0, 0, 0.5f));
    auto* indicator = object->AddComponent<GUIHitIndicator>();
    EXPECT_FALSE(object->activeSelf());
    GameObject* attacker = GameObject::Create("Attacker");
    attacker->transform()->SetPosition(Vector3(5, 3, 5) + c.source);  // height does not count

    // Without an orbit camera the view is taken to look along +z.
    indicator->Show(attacker->transform());
    EXPECT_TRUE(object->activeSelf());
    const float z = object->transform()->localEulerAngles().z;
    // The remainder folds whole turns away, so 270 matches -90 and -180 matches 180.
    EXPECT_NEAR(std::remainder(z - c.angle, 360.0f), 0.0f, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(graphic->color().a, 1.0f);
    EXPECT_FLOAT_EQ(graphic->color().r, 1.0f);

    engine.StepFrames(75, kDt);  // 1.5 s: still full
    EXPECT_NEAR(graphic->color().a, 1.0f, 1e-4f);
    engine.StepFrames(13, kDt);  // 0.26 s into the fade
    // 0.26 s of a fade that takes 0.5 s leaves an alpha of 0.48.
    EXPECT_NEAR(graphic->color().a, 1.0f - 0.26f / 0.5f, 1e-3f);
    indicator->Show(attacker->transform());  // a new hit restarts the whole time
    EXPECT_FLOAT_EQ(graphic->color().a, 1.0f);
    // Exactly 1.5 s plus the 0.5 s of the fade. The object is still active here, and two more
    // steps carry it past the end.
    engine.StepFrames(100, kDt);
    EXPECT_TRUE(object->activeSelf());
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(object->activeSelf());
}

// The last argument names each test after its case. GoogleTest accepts letters, digits and
// underscores in such names, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(Sources, HitIndicatorTable,
                         ::testing::Values(HitCase{"ahead", {0, 0, 10}, 0}, HitCase{"left", {-10, 0, 0}, 90},
                                           HitCase{"right", {10, 0, 0}, -90}, HitCase{"behind", {0, 0, -10}, 180},
                                           HitCase{"aheadLeft", {-4, 0, 4}, 45}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(WeaponWidgetsTest, AHitWithoutASourceShowsNothing) {
    auto* indicator = engine::RectTransform::Create("HitIndicator")->gameObject()->AddComponent<GUIHitIndicator>();
    // With no source there is no direction to point in, so the object stays inactive as it was
    // after creation.
    indicator->Show(nullptr);
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
}

TEST_F(WeaponWidgetsTest, TheLockFrameFollowsTheTargetAndShrinksFrom300To50) {
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 10});
    auto* collider = target->AddComponent<engine::BoxCollider>();
    engine::RectTransform* rect = engine::RectTransform::Create("Lock");
    auto* lock = rect->gameObject()->AddComponent<GUIRocketLock>();
    lock->cam = camera;
    EXPECT_FALSE(lock->IsShowing());

    // Both a progress of 0 and a missing target keep the frame hidden, so showing it takes a
    // started lock and a collider.
    lock->Show(0, collider);
    EXPECT_FALSE(lock->IsShowing());
    lock->Show(0.5f, nullptr);
    EXPECT_FALSE(lock->IsShowing());

    // Barely above 0, which is enough to show the frame. The side is 300 - 250 * progress, here
    // 299.975, hence the tolerance of 0.1 below.
    lock->Show(0.0001f, collider);
    engine.Step(kDt);
    EXPECT_TRUE(lock->IsShowing());
    EXPECT_NEAR(rect->sizeDelta().x, 300, 0.1f);
    EXPECT_NEAR(rect->position().x, 540, 1e-2f);  // the middle of the 1080 x 1920 screen
    EXPECT_NEAR(rect->position().y, 960, 1e-2f);
    lock->Show(0.5f, collider);
    engine.Step(kDt);
    // Halfway between the two ends: 300 - 250 * 0.5 = 175.
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 175);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 175);
    lock->Show(1, collider);
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 50);
    lock->Toggle(false);
    EXPECT_FALSE(lock->IsShowing());
}

}  // namespace
}  // namespace drennvale
