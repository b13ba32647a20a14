// Reloads, the hand-over of a spent weapon, recoil and the rocket lock, played on the combat arena with
// the player ducked at the front cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenarios/CombatScenario.h"
#include "content/scenes/CombatArena.h"
#include "content/templates/CombatTemplates.h"
#include "content/templates/DummyReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/HealthManager.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/Game.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"
#include "game/stage/hud/GUIRocketLock.h"

namespace content {
namespace {

using drennvale::CPlayerController;
using drennvale::InteractiveWeapon;
using drennvale::ShootBehaviour;
using drennvale::WeaponType;
using engine::Quaternion;
using engine::Vector3;

// A power of two, so held times add up exactly and no frame sits on a delay's boundary.
constexpr float kDt = 1.0f / 64.0f;

// The arena with the pools, the stage's pistol and rifle plus a rocket launcher, the player ducked at the
// front cover with the rifle.
class ShootingBehaviourTest : public ::testing::Test {
protected:
    engine::AudioLog::Recording recording;  // the sounds played are checked
    void SetUp() override {
        drennvale::PlayerProfile::Reset();  // the equipped weapon is the pistol: its reserve is unlimited
        engine::Random::InitState(5);
        BuildCombatStage();
        engine::GameObject::Create("RocketLock")->AddComponent<drennvale::GUIRocketLock>();
        game = drennvale::Game::Current();
        pistol = game->weapons.at(0).get();
        rifle = game->weapons.at(1).get();
        engine::GameObject* launcher =
            engine::Instantiate(WeaponTemplatePath(WeaponType::Rpg), Vector3(6.0f, 0.2f, -3.0f), Quaternion::identity);
        rpg = launcher->GetComponent<InteractiveWeapon>();
        game->weapons.emplace_back(rpg);
        player = drennvale::CPlayer::Instance();
        controller = player->controller.get();
        shooter = player->shootBehaviour.get();
        animator = shooter->GetComponent<engine::Animator>();
        fire = drennvale::GUIFireBtn::Instance();
        orbit = drennvale::ThirdPersonOrbitCam::Instance();
        for (DummyReceiver* d : engine.FindObjectsOfType<DummyReceiver>())
            if ((d->transform()->position() - arena::kDummyNear).sqrMagnitude() < 0.01f) dummy = d;
        engine.Step(kDt);
        controller->SetPosition(arena::kStartFront, Quaternion::identity);
        shooter->SetDefaultWeapon(WeaponType::Ak47);
        for (int i = 0; i < 400 && controller->state() != CPlayerController::PlayerState::Covering; ++i)
            engine.Step(kDt);
        ASSERT_EQ(controller->state(), CPlayerController::PlayerState::Covering);
        ASSERT_NE(dummy, nullptr);
    }

    // A private copy of the definition, so a test may tune it.
    static drennvale::WeaponItemData& Tune(InteractiveWeapon* weapon) {
        weapon->weaponData = std::make_shared<drennvale::WeaponItemData>(*weapon->weaponData);
        return *weapon->weaponData;
    }
    static void Load(InteractiveWeapon* weapon, int mag, int reserve, int capacity = 30) {
        weapon->finalMagSize = capacity;
        weapon->mag = mag;
        weapon->totalBullets = reserve;
    }

    bool Reloading() const { return animator->GetBool(ShootBehaviour::reloadBool); }
    // Steps until the player's reload animation has ended; the frames it took (-1: it never did).
    int StepUntilReloadEnds(int maxFrames = 400) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.Step(kDt);
            if (!Reloading()) return frame;
        }
        return -1;
    }
    engine::Transform* cam() const { return orbit->cam.get(); }
    Vector3 DummyPoint() const { return dummy->transform()->position() + Vector3(0, 1.0f, 0); }

    // The camera looks at the dummy or at the sky for this frame's shots (the rig turns it back afterwards).
    void StepLooking(bool atDummy) {
        cam()->SetRotation(atDummy ? Quaternion::LookRotation(DummyPoint() - cam()->position())
                                   : Quaternion::Euler(-60, 0, 0));
        engine.Step(kDt);
    }

    // Presses fire and steps until the shooter aims: the next frame's press shoots.
    void Aim(bool atDummy = false) {
        fire->pressed = true;
        for (int i = 0; i < 5 && !shooter->isAiming; ++i) StepLooking(atDummy);
        ASSERT_TRUE(shooter->isAiming);
    }

    engine::Engine engine;
    drennvale::Game* game = nullptr;
    drennvale::CPlayer* player = nullptr;
    CPlayerController* controller = nullptr;
    ShootBehaviour* shooter = nullptr;
    engine::Animator* animator = nullptr;
    drennvale::GUIFireBtn* fire = nullptr;
    drennvale::ThirdPersonOrbitCam* orbit = nullptr;
    DummyReceiver* dummy = nullptr;
    InteractiveWeapon* pistol = nullptr;
    InteractiveWeapon* rifle = nullptr;
    InteractiveWeapon* rpg = nullptr;
};

// --- Automatic reload ---------------------------------------------------------------------------------

TEST_F(ShootingBehaviourTest, DuckedInCoverAReloadStartsByItselfAndItsAnimationFillsTheMagazine) {
    struct Case {
        const char* name;
        int mag, reserve;
        bool starts, indicator;
        int magAfter, reserveAfter;
    };
    const Case cases[] = {
        {"partly empty", 10, 25, true, false, 30, 5},
        {"empty magazine shows the indicator", 0, 12, true, true, 12, 0},
        {"full magazine", 30, 25, false, false, 30, 25},
        {"empty reserve", 10, 0, false, false, 10, 0},
    };
    drennvale::GUIReloadIndicator* indicator = drennvale::GUIReloadIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        indicator->Hide();
        ASSERT_FALSE(Reloading());  // the previous case's reload has played out
        animator->SetFloat(ShootBehaviour::reloadSpeedFloat, 0.0f);
        Load(rifle, c.mag, c.reserve);
        engine.Step(kDt);
        EXPECT_EQ(Reloading(), c.starts);
        EXPECT_EQ(indicator->IsShowing(), c.indicator);
        EXPECT_FLOAT_EQ(animator->GetFloat(ShootBehaviour::reloadSpeedFloat), c.starts ? rifle->ReloadSpeed() : 0.0f);
        EXPECT_EQ(rifle->mag, c.mag);  // nothing moves before the animation ends
        if (!c.starts) continue;
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(kPlayerReloadState));
        const int frames = StepUntilReloadEnds();
        EXPECT_NEAR(static_cast<float>(frames) * kDt, 1.0f / rifle->ReloadSpeed(), kDt);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(kPlayerCoverState));
        EXPECT_EQ(rifle->mag, c.magAfter);
        EXPECT_EQ(rifle->totalBullets, c.reserveAfter);
    }
}

struct ReloadCancel {
    const char* name;
    int mag;
    bool cancelled;
};

void PrintTo(const ReloadCancel& c, std::ostream* os) { *os << c.name; }

class ShootingReloadCancelTest : public ShootingBehaviourTest, public ::testing::WithParamInterface<ReloadCancel> {};

TEST_P(ShootingReloadCancelTest, AimingCancelsAReloadOnlyWhileTheMagazineHoldsABullet) {
    const ReloadCancel& c = GetParam();
    drennvale::GUIReloadIndicator* indicator = drennvale::GUIReloadIndicator::Instance();
    Load(rifle, c.mag, 40);
    engine.Step(kDt);
    ASSERT_TRUE(Reloading());
    indicator->Show(5.0f);

    Aim();
    EXPECT_EQ(Reloading(), !c.cancelled);
    EXPECT_EQ(indicator->IsShowing(), !c.cancelled);
    EXPECT_EQ(rifle->mag, c.mag);  // a cancelled reload keeps what the magazine had
    EXPECT_EQ(rifle->totalBullets, 40);
    if (c.cancelled) {
        engine.Step(kDt);
        EXPECT_EQ(rifle->mag, 0);  // the kept bullet leaves
        // Held and aiming: no new reload starts on the empty magazine.
        engine.StepFrames(10, kDt);
        EXPECT_FALSE(Reloading());
        EXPECT_EQ(rifle->mag, 0);
    } else {
        engine.StepFrames(10, kDt);
        EXPECT_TRUE(Reloading());  // nothing to shoot: the reload runs on and no shot leaves
        EXPECT_EQ(rifle->mag, 0);
        // The reload animation plays to its end while aiming, then the held button fires.
        EXPECT_GT(StepUntilReloadEnds(), 0);
        EXPECT_EQ(rifle->mag, 30);
        EXPECT_EQ(rifle->totalBullets, 10);
        engine.Step(kDt);
        EXPECT_EQ(rifle->mag, 29);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShootingReloadCancelTest,
                         ::testing::Values(ReloadCancel{"OneBulletLeft", 1, true},
                                           ReloadCancel{"EmptyMagazine", 0, false}),
                         [](const ::testing::TestParamInfo<ReloadCancel>& info) {
                             return std::string(info.param.name);
                         });

// --- Empty magazine -----------------------------------------------------------------------------------------

TEST_F(ShootingBehaviourTest, AFirstPressOnAnEmptyMagazineClicksOnceAndKeepsThePromptUntilReleased) {
    drennvale::GUIReloadCTA* prompt = drennvale::GUIReloadCTA::Instance();
    ASSERT_NE(prompt, nullptr);
    prompt->Hide();
    Load(rifle, 0, 40);  // emptied this very frame: no reload has started yet
    engine::AudioLog::Clear();
    fire->pressed = true;

    // The press frame comes before the aim: the prompt shows, the weapon is not tried yet.
    StepLooking(false);
    EXPECT_TRUE(prompt->IsShowing());
    EXPECT_FALSE(shooter->isShooting);
    EXPECT_EQ(engine::AudioLog::Count("WeaponNoBullet"), 0);

    int firstAimFrame = shooter->isAiming ? 0 : -1, clickFrame = -1;
    for (int frame = 1; frame <= 40; ++frame) {
        StepLooking(false);
        if (firstAimFrame < 0 && shooter->isAiming) firstAimFrame = frame;
        if (clickFrame < 0 && engine::AudioLog::Count("WeaponNoBullet") > 0) clickFrame = frame;
        ASSERT_TRUE(prompt->IsShowing()) << frame;
        ASSERT_FALSE(Reloading()) << frame;  // held: no reload on the empty magazine
    }
    ASSERT_GE(firstAimFrame, 0);
    EXPECT_EQ(clickFrame, firstAimFrame + 1);                 // the first attempt that reaches the weapon
    EXPECT_EQ(engine::AudioLog::Count("WeaponNoBullet"), 1);  // held: no second click
    EXPECT_TRUE(shooter->isShooting);
    EXPECT_EQ(rifle->mag, 0);
    EXPECT_EQ(shooter->burstShotCount, 0);

    // Released and ducked again: the reload starts by itself.
    fire->pressed = false;
    for (int i = 0; i < 200 && !Reloading(); ++i) engine.Step(kDt);
    EXPECT_TRUE(Reloading());
    EXPECT_FALSE(shooter->isShooting);
    EXPECT_EQ(engine::AudioLog::Count("WeaponNoBullet"), 1);
}

// --- Hand-over of a spent weapon -------------------------------------------------------------------------

// 'P' the pistol (unlimited reserve), 'A' the rifle, 'R' the rocket launcher.
struct HandOver {
    const char* name;
    std::string order;  // picked up in this order
    char spent;         // made active with an empty magazine and reserve
    std::string dry;    // also out of bullets (a few in the magazine, none in reserve)
    std::string after;  // the carried weapons after the attempt to shoot
    char activeAfter;
};

void PrintTo(const HandOver& c, std::ostream* os) { *os << c.name; }

class ShootingHandOverTest : public ShootingBehaviourTest, public ::testing::WithParamInterface<HandOver> {
protected:
    InteractiveWeapon* ByLetter(char letter) const { return letter == 'P' ? pistol : letter == 'A' ? rifle : rpg; }
    static WeaponType TypeOf(char letter) {
        return letter == 'P' ? WeaponType::Pistol : letter == 'A' ? WeaponType::Ak47 : WeaponType::Rpg;
    }
    std::string Carried() const {
        std::string letters;
        for (const auto& w : shooter->weapons) letters += w.get() == pistol ? 'P' : w.get() == rifle ? 'A' : 'R';
        return letters;
    }
};

TEST_P(ShootingHandOverTest, ASpentWeaponIsDroppedForTheFirstUsableOneAndTheIndexFollows) {
    const HandOver& c = GetParam();
    shooter->SetDefaultWeapon(TypeOf(c.order[0]));
    for (size_t i = 1; i < c.order.size(); ++i) ByLetter(c.order[i])->PickUpWeapon();
    ASSERT_EQ(Carried(), c.order);
    InteractiveWeapon* spent = ByLetter(c.spent);
    shooter->AddWeapon(spent);  // already carried: becomes the active one
    ASSERT_EQ(Carried(), c.order);
    ASSERT_EQ(shooter->weapons.at(static_cast<size_t>(shooter->activeWeapon)).get(), spent);
    Load(spent, 0, 0);
    for (char letter : c.dry) Load(ByLetter(letter), 5, 0);
    engine::Transform* hand = spent->transform()->parent();

    Aim();
    animator->SetInteger(ShootBehaviour::weaponTypeInt, -1);
    engine.Step(kDt);  // the press meets the empty weapon

    EXPECT_EQ(Carried(), c.after);
    InteractiveWeapon* active = ByLetter(c.activeAfter);
    ASSERT_GE(shooter->activeWeapon, 0);
    ASSERT_LT(shooter->activeWeapon, static_cast<int>(shooter->weapons.size()));
    EXPECT_EQ(shooter->weapons[static_cast<size_t>(shooter->activeWeapon)].get(), active);
    for (const auto& w : shooter->weapons) EXPECT_EQ(w->gameObject()->activeSelf(), w.get() == active) << w->label;
    // The press on an empty magazine asks for a reload; the hand-over takes the prompt away again.
    EXPECT_EQ(drennvale::GUIReloadCTA::Instance()->IsShowing(), c.activeAfter == c.spent);
    if (c.activeAfter == c.spent) {  // nothing to hand over to: the spent weapon stays in the hand
        EXPECT_EQ(spent->transform()->parent(), hand);
        EXPECT_EQ(animator->GetInteger(ShootBehaviour::weaponTypeInt), -1);
        return;
    }
    EXPECT_EQ(spent->transform()->parent(), nullptr);  // dropped where it was and left visible
    EXPECT_TRUE(spent->gameObject()->activeSelf());
    EXPECT_FALSE(spent->rbody->isKinematic());
    EXPECT_EQ(animator->GetInteger(ShootBehaviour::weaponTypeInt), static_cast<int>(active->size));
    EXPECT_EQ(shooter->gunMuzzle.get(), active->transform()->Find("muzzle"));
    // The chosen weapon stays addressable: the held button fires it next.
    const int before = active->mag;
    engine.Step(kDt);
    if (c.activeAfter != 'R') {
        EXPECT_EQ(active->mag, before - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShootingHandOverTest,
                         ::testing::Values(HandOver{"DefaultEarlier", "PA", 'A', "", "P", 'P'},
                                           HandOver{"OnlyOtherAfter", "AP", 'A', "", "P", 'P'},
                                           HandOver{"SkipsADryOneAndLandsOneLess", "ARP", 'A', "R", "RP", 'P'},
                                           HandOver{"FirstUsableInListOrder", "PRA", 'A', "", "PR", 'P'},
                                           HandOver{"SpentRocketLauncher", "PR", 'R', "", "P", 'P'},
                                           HandOver{"NothingUsableKeepsAll", "AR", 'A', "R", "AR", 'A'}),
                         [](const ::testing::TestParamInfo<HandOver>& info) { return std::string(info.param.name); });

// --- Recoil ------------------------------------------------------------------------------------------------

TEST_F(ShootingBehaviourTest, EachShotKicksTheCameraAndOnlyTheLastShotsDelayedResetKicksBack) {
    drennvale::WeaponItemData& data = Tune(rifle);
    data.recoilAngle = 4.0f;
    data.burstSize = 2;
    data.shotRateFactor = 20.0f;  // burst shots two frames apart, closer than the reset delay
    Load(rifle, 30, 90);
    Aim();
    orbit->recoilAngle = 0.0f;
    engine::LogCapture capture;

    // The camera lets the kick die out in its own step, after the shooter's.
    const float kicked = 4.0f - 5.0f * kDt;
    std::vector<float> recoil;
    std::vector<int> mags;
    std::vector<bool> pending;
    for (int frame = 0; frame < 8; ++frame) {
        engine.Step(kDt);
        recoil.push_back(orbit->recoilAngle);
        mags.push_back(rifle->mag);
        pending.push_back(shooter->IsInvoking("ResetRecoil"));
    }
    ASSERT_EQ(mags[0], 29);
    ASSERT_EQ(mags[1], 29);
    ASSERT_EQ(mags[2], 28);  // the burst's second shot
    EXPECT_NEAR(recoil[0], kicked, 1e-4f);
    EXPECT_TRUE(pending[0]);
    EXPECT_NEAR(recoil[2], kicked, 1e-4f);
    // The first shot's reset, due at frame 4, was cancelled by the second shot.
    for (int frame : {3, 4, 5}) {
        EXPECT_GT(recoil[static_cast<size_t>(frame)], 0.0f) << frame;
        EXPECT_TRUE(pending[static_cast<size_t>(frame)]) << frame;
    }
    // 0.05 s after the second shot: a small kick back.
    EXPECT_FLOAT_EQ(recoil[6], -0.4f);
    EXPECT_FALSE(pending[6]);
    // The cycle ran out on that frame too, so the held button starts the next burst on the next one.
    EXPECT_EQ(mags[7], 27);
    EXPECT_NEAR(recoil[7], kicked, 1e-4f);
    EXPECT_TRUE(capture.Errors().empty());
}

// --- Rocket lock -------------------------------------------------------------------------------------------

enum class LockBreak { TargetLost, ButtonReleased };

void PrintTo(LockBreak b, std::ostream* os) { *os << (b == LockBreak::TargetLost ? "target lost" : "button released"); }

class ShootingRocketLockTest : public ShootingBehaviourTest, public ::testing::WithParamInterface<LockBreak> {
protected:
    std::vector<drennvale::Bullet*> Missiles() const {
        std::vector<drennvale::Bullet*> found;
        for (drennvale::Bullet* b : drennvale::Bullet::instances())
            if (b->bType == drennvale::BulletType::PlayerMissile && b->gameObject()->activeInHierarchy())
                found.push_back(b);
        return found;
    }
};

TEST_P(ShootingRocketLockTest, TheLockCompletesAtPointFourSecondsAndOneBrokenFrameStartsItAgain) {
    engine::LogCapture capture;
    rpg->PickUpWeapon();
    Load(rpg, 3, 5, 3);
    drennvale::GUIRocketLock* widget = drennvale::GUIRocketLock::Instance();
    ASSERT_NE(widget, nullptr);

    // Rise and let the view settle while looking at the sky: no target, no lock.
    Aim(false);
    for (int i = 0; i < 60; ++i) {
        StepLooking(false);
        ASSERT_EQ(shooter->LockingTime(), 0.0f);
    }
    engine::RaycastHit hit;
    ASSERT_TRUE(shooter->WeaponRayCast(
        engine::Ray(cam()->position(), Vector3::Normalize(DummyPoint() - cam()->position())), hit));
    ASSERT_NE(hit.collider->GetComponentInParent<drennvale::HealthManager>(), nullptr);
    engine::Collider* aimed = hit.collider.get();

    // 25 frames: 0.390625 s, just short of the lock.
    for (int frame = 1; frame <= 25; ++frame) {
        StepLooking(true);
        EXPECT_EQ(shooter->LockingTime(), frame * kDt) << frame;
        EXPECT_TRUE(widget->IsShowing());
        EXPECT_FLOAT_EQ(widget->progress, frame * kDt / ShootBehaviour::ROCKET_LOCK_MIN_TIME);
        EXPECT_EQ(widget->target.get(), aimed);
    }
    EXPECT_EQ(rpg->mag, 3);
    EXPECT_TRUE(Missiles().empty());

    if (GetParam() == LockBreak::TargetLost) {
        StepLooking(false);
    } else {
        fire->pressed = false;
        StepLooking(true);
        EXPECT_EQ(shooter->LockingTime(), 0.0f);
        fire->pressed = true;  // the press frame only raises the aim again
        StepLooking(true);
    }
    EXPECT_EQ(shooter->LockingTime(), 0.0f);
    EXPECT_FALSE(widget->IsShowing());
    EXPECT_EQ(rpg->mag, 3);

    int firedAt = -1;
    for (int frame = 1; frame <= 40 && firedAt < 0; ++frame) {
        StepLooking(true);
        if (rpg->mag < 3) firedAt = frame;
    }
    EXPECT_EQ(firedAt, 26);  // 26 frames: 0.40625 s, the first held time at 0.4 or more
    EXPECT_EQ(rpg->mag, 2);
    EXPECT_EQ(shooter->LockingTime(), 0.0f);
    EXPECT_EQ(shooter->burstShotCount, 1);
    const std::vector<drennvale::Bullet*> missiles = Missiles();
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_EQ(missiles[0]->linkedWeapon.get(), rpg);
    EXPECT_EQ(missiles[0]->targetTransform.get(), aimed->transform());
    EXPECT_TRUE(capture.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Breaks, ShootingRocketLockTest,
                         ::testing::Values(LockBreak::TargetLost, LockBreak::ButtonReleased),
                         [](const ::testing::TestParamInfo<LockBreak>& info) {
                             return std::string(info.param == LockBreak::TargetLost ? "TargetLost" : "ButtonReleased");
                         });

}  // namespace
}  // namespace content
