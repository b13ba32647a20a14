/*
 * Turns the fire button into shots from the carried weapons and poses the player's upper body for
 * aiming. Update checks whether the player may shoot, starts a burst or a reload, and advances the
 * shot cycle, which fires the rest of the burst and then frees the trigger. Bullets hit at once
 * along a ray from the camera, while a rocket first needs an uninterrupted lock. The weapon list
 * and activeWeapon belong together, and ChangeWeapon is the step that keeps index, muzzle, widget
 * and animator in agreement. OnAnimatorIK tests for obstacles and bends the spine, and LateUpdate
 * adjusts the hand and arm afterwards.
 */
#include "game/combat/ShootBehaviour.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CombatFx.h"
#include "game/combat/HealthManager.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/utilities/Const.h"
#include "game/stage/ExplosiveBarrelScript.h"
#include "game/stage/Game.h"
#include "game/stage/TargetScript.h"
#include "game/stage/UIPopupTutorialFire.h"
#include "game/stage/hud/GUICrosshair.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"
#include "game/stage/hud/GUIRocketLock.h"

namespace drennvale {

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Vector3;

namespace {

engine::Transform* Bone(engine::Animator* animator, HumanBodyBones bone) {
    return animator ? animator->GetBoneTransform(bone) : nullptr;
}

void ShowCrosshair(WeaponType type, bool shot) {
    if (GUICrosshair* crosshair = GUICrosshair::Instance()) crosshair->Show(type, shot);
}

void MarkTutorialFired() {
    if (UIPopupTutorialFire* tutorial = UIPopupTutorialFire::Instance()) tutorial->hasFired = true;
}

}  // namespace

// StartRecoil asks for ResetRecoil by its name, so the string here and the one given to Invoke
// must stay the same.
const engine::MethodTable<ShootBehaviour>& ShootBehaviour::Methods() {
    static const engine::MethodTable<ShootBehaviour> table{
        {"ResetRecoil", &ShootBehaviour::ResetRecoil},
        {kEndReloadWeaponEvent, &ShootBehaviour::EndReloadWeapon},
    };
    return table;
}

void ShootBehaviour::Awake() {
    _animator = GetComponent<engine::Animator>();
    _controller = GetComponent<CPlayerController>();
    _health = GetComponent<CPlayerHealth>();
    engine::Animator* animator = _animator.get();
    engine::Transform* neck = Bone(animator, HumanBodyBones::Neck);
    // A skeleton without a neck bone uses the parent of the head in its place.
    if (!neck)
        if (engine::Transform* head = Bone(animator, HumanBodyBones::Head)) neck = head->parent();
    hips = Bone(animator, HumanBodyBones::Hips);
    spine = Bone(animator, HumanBodyBones::Spine);
    chest = Bone(animator, HumanBodyBones::Chest);
    rightHand = Bone(animator, HumanBodyBones::RightHand);
    leftArm = Bone(animator, HumanBodyBones::LeftUpperArm);
    // The rest rotations are taken once, before any bending, because BendSpineAndChest and
    // LateUpdate build each pose from them. The hips' parent counts as the root of that chain.
    if (engine::Transform* h = hips.get()) {
        if (h->parent()) initialRootRotation = h->parent()->localEulerAngles();
        initialHipsRotation = h->localEulerAngles();
    }
    if (spine) initialSpineRotation = spine->localEulerAngles();
    if (chest) initialChestRotation = chest->localEulerAngles();
    if (rightHand) m_RightHandBase = rightHand->localRotation();
    if (leftArm) m_LeftArmBase = leftArm->localRotation();
    shotDecayPercent = 1;
    if (neck) {
        castRelativeOrigin = neck->position() - transform()->position();
        // Half as much again as the distance from neck to hand: 0.6 apart gives 0.9, which
        // CheckAimBlocked uses as the free space a raised gun needs.
        if (rightHand) distToHand = 1.5f * (rightHand->position() - neck->position()).magnitude();
    }
}

// An index of -1 means no weapon. The result is null for that, for an index past the end and for
// an empty reference, so callers have to test it.
InteractiveWeapon* ShootBehaviour::ActiveWeapon() const {
    if (activeWeapon < 0 || activeWeapon >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<size_t>(activeWeapon)].get();
}

// Prefers the orbit camera's own camera object, then the orbit's transform. It is null without an
// orbit camera, and the shooting code then uses the player's transform.
engine::Transform* ShootBehaviour::CameraTransform() const {
    ThirdPersonOrbitCam* orbit = ThirdPersonOrbitCam::Instance();
    return orbit && orbit->cam ? orbit->cam.get() : (orbit ? orbit->transform() : nullptr);
}

bool ShootBehaviour::IsDead() const {
    const CPlayerHealth* health = _health.get();
    return health && health->IsDead();
}

// The lock display is switched off only on the change from a running lock to zero, so callers may
// pass 0 each frame without touching it again.
void ShootBehaviour::SetLockingTime(float value) {
    if (value == 0 && _lockingTime != 0)
        if (GUIRocketLock* lock = GUIRocketLock::Instance()) lock->Toggle(false);
    _lockingTime = value;
}

// The order matters: the trigger comes first, then the shot cycle, then the fresh aim state. A
// shot fired here therefore relies on the isAiming value of the frame before.
void ShootBehaviour::Update() {
    CPlayerController* controller = _controller.get();
    InteractiveWeapon* weapon = ActiveWeapon();
    // Leaving cover, dying or having no weapon releases the trigger and drops a lock. A shot cycle
    // in progress is not ended here; it stands still and continues once these conditions hold
    // again.
    if (IsDead() || !controller || !controller->IsCovering() || !weapon) {
        isShooting = false;
        SetLockingTime(0);
        return;
    }
    engine::Animator* animator = _animator.get();
    bool reloading = animator && animator->GetBool(reloadBool);
    const GUIFireBtn* fire = GUIFireBtn::Instance();
    const bool pressed = fire && fire->pressed;
    bool triggerFired = false;
    // A burst count above zero means the last cycle is still running, so a held button cannot
    // start another burst until EndShotCycle clears it.
    if (pressed && burstShotCount == 0) {
        if (weapon->mag == 0 && !reloading)
            if (GUIReloadCTA* prompt = GUIReloadCTA::Instance()) prompt->Show();
        // The press only counts once an attempt reaches the weapon: the frame of the press usually comes
        // before the aim, and the first real attempt must still play the empty click.
        if (ShootWeapon(activeWeapon, !isShooting)) isShooting = true;
        triggerFired = burstShotCount > 0;
    } else if (isShooting && !pressed) {
        // Releasing the button makes the next press a first shot again, with its empty click, and
        // throws away a partial rocket lock.
        isShooting = false;
        SetLockingTime(0);
    } else if (!reloading && !controller->IsAiming()) {
        // Ducked in cover with a partly empty magazine: reload by itself.
        if (weapon->StartReload()) {
            CombatFx::Play3D(weapon->reloadSfx, transform()->position());
            if (animator) {
                animator->SetFloat(reloadSpeedFloat, weapon->ReloadSpeed());
                animator->SetBool(reloadBool, true);
            }
            reloading = true;
        }
    }
    // The cycle starts counting on the frame after the trigger's shot, so burst shots leave 0.5 / rate apart.
    if (isShotAlive && !triggerFired) ShotProgress();
    // Read after the trigger has been handled, so OnAnimatorIK, LateUpdate and the next Update all
    // work with this value.
    isAiming = animator && animator->GetBool(aimBool);
    // Aiming interrupts a reload while there is something left to shoot.
    if (reloading && isAiming) {
        // Cancelling loses nothing, because rounds move only in EndReload. With an empty magazine
        // the reload goes on even while aiming.
        if (InteractiveWeapon* current = ActiveWeapon(); current && current->mag > 0) {
            if (GUIReloadIndicator* indicator = GUIReloadIndicator::Instance()) indicator->Hide();
            if (animator) animator->SetBool(reloadBool, false);
        }
    }
}

// Returns true when the attempt reached the weapon, not when a shot left: an empty click or an
// unfinished lock counts too. Update uses this to decide when a press stops being the first
// attempt. Not aiming, a blocked aim or a running reload refuses the attempt and ends a lock.
bool ShootBehaviour::ShootWeapon(int index, bool firstShot) {
    engine::Animator* animator = _animator.get();
    InteractiveWeapon* weapon =
        index >= 0 && index < static_cast<int>(weapons.size()) ? weapons[static_cast<size_t>(index)].get() : nullptr;
    if (!weapon || !isAiming || isAimBlocked || (animator && animator->GetBool(reloadBool))) {
        SetLockingTime(0);
        return false;
    }
    if (weapon->weaponType != WeaponType::Rpg) {
        FireBullets(weapon, firstShot);
    } else if (weapon->IsLoaded(firstShot)) {
        RocketLock(weapon);
    } else if (weapon->IsOutOfBullets()) {
        SwitchFromEmptyWeapon();
    } else {
        SetLockingTime(0);
    }
    return true;
}

// Starts a new cycle at 1, for burst shots too, so the pause before the next press is counted from
// the last shot of the burst.
void ShootBehaviour::AfterShot(InteractiveWeapon* weapon) {
    CombatFx::Play3D(weapon->shotSfx, transform()->position());
    MarkTutorialFired();
    isShotAlive = true;
    shotDecayPercent = 1;
}

void ShootBehaviour::FireBullets(InteractiveWeapon* weapon, bool firstShot) {
    // An empty magazine with rounds in reserve keeps the weapon, as Update can reload it once the
    // player stops aiming. Only a gun without a reserve is given up.
    if (!weapon->Shoot(firstShot)) {
        if (weapon->IsOutOfBullets()) SwitchFromEmptyWeapon();
        return;
    }
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger(shootingTrigger);
    // Update reads this count right after ShootWeapon to see whether the trigger fired, and
    // ShotProgress compares it with the burst size.
    ++burstShotCount;
    ShowCrosshair(weapon->weaponType, true);
    StartRecoil(*weapon);

    engine::Transform* cam = CameraTransform();
    const Quaternion camRotation = cam ? cam->rotation() : transform()->rotation();
    CombatFx::ShowVfx(VfxType::Muzzle, MuzzlePosition(), camRotation);
    if (engine::Transform* casing = gunBulletCase.get())
        CombatFx::ShowVfx(VfxType::BulletCase, casing->position(), casing->rotation());

    const int shotCount = weapon->weaponData ? weapon->weaponData->shotCount : 1;
    const float spread = weapon->weaponData ? weapon->weaponData->spread : 0.0f;
    const Vector3 origin = cam ? cam->position() : transform()->position();
    const Vector3 camForward = cam ? cam->forward() : transform()->forward();
    const Vector3 camRight = cam ? cam->right() : transform()->right();
    const Vector3 camUp = cam ? cam->up() : transform()->up();
    // Each pellet casts its own ray and deals the weapon's full damage if it hits, so a close
    // shotgun blast adds up.
    for (int i = 0; i < shotCount; ++i) {
        engine::Vector2 offset = engine::Random::insideUnitCircle() * spread;
        // A shotgun's first pellet goes exactly where the camera looks; a single pellet always spreads.
        if (shotCount != 1 && i == 0) offset = engine::Vector2(0, 0);
        // The offset is applied one unit ahead of the camera: a spread of 0.05 moves a pellet at
        // most 0.05 aside there, about 2.9 degrees, or one unit at a distance of 20. Normalizing
        // keeps the ray's length at 1 whatever the offset.
        const engine::Ray ray(origin, Vector3::Normalize(camForward + camRight * offset.x + camUp * offset.y));
        engine::RaycastHit hit;
        if (WeaponRayCast(ray, hit)) {
            engine::Collider* collider = hit.collider.get();
            // A ray that meets the player's own collider draws no bullet and does no damage.
            if (collider && collider->transform() != transform()) {
                // Enemies get no sparks; other surfaces do.
                DrawShot(hit.point, collider->gameObject()->layer() != Const::LAYER_ENEMY);
                DoDamage(ray, hit, *weapon);
            }
        } else {
            // Without a hit the bullet is still drawn, toward a far point on the same ray, so a
            // miss looks like a shot too.
            DrawShot(ray.origin + ray.direction * kMissDistance, false);
        }
    }
    AfterShot(weapon);
}

Vector3 ShootBehaviour::MuzzlePosition() const {
    if (engine::Transform* muzzle = gunMuzzle.get()) return muzzle->position();
    const InteractiveWeapon* weapon = ActiveWeapon();
    return weapon ? weapon->transform()->position() : transform()->position();
}

// The target point comes from the camera's ray but the bullet starts at the muzzle, so its
// direction is computed anew from there to meet the same point.
void ShootBehaviour::DrawShot(const Vector3& destination, bool sparks) {
    const Vector3 from = MuzzlePosition();
    BallisticManager::Instance()->OnShowPoolItem(BulletType::PlayerBullet, from,
                                                 Quaternion::LookRotation(destination - from));
    if (sparks) CombatFx::ShowVfx(VfxType::Spark, destination, Quaternion::identity);
}

// The health receiver and the tag are checked independently, so an object that has both gets the
// hit and its special reaction. The tags exclude one another through the else chain.
void ShootBehaviour::DoDamage(const engine::Ray& ray, const engine::RaycastHit& hit, const InteractiveWeapon& weapon) {
    engine::Collider* collider = hit.collider.get();
    if (!collider) return;
    if (HealthManager* receiver = collider->GetComponentInParent<HealthManager>())
        receiver->HitCallback({hit.point, ray.direction, static_cast<float>(weapon.Damage()), collider, nullptr});
    if (collider->CompareTag(Const::TAG_EXPLOSIVE_BARREL)) {
        if (auto* barrel = collider->GetComponentInParent<ExplosiveBarrelScript>()) barrel->Explode();
    } else if (collider->CompareTag(Const::TAG_ROCKET)) {
        if (auto* rocket = collider->GetComponentInParent<Bullet>()) rocket->SetExplode(true);
    } else if (collider->CompareTag(Const::TAG_DUMMY_TARGET)) {
        if (auto* target = collider->GetComponentInParent<TargetScript>()) target->isHit = true;
    }
}

// Accepts the same kinds of object that DoDamage reacts to. A new kind added there has to be added
// here as well before rockets can lock on it.
bool ShootBehaviour::IsValidTarget(engine::Collider* collider) const {
    if (!collider || collider->transform() == transform()) return false;
    return collider->GetComponentInParent<HealthManager>() || collider->CompareTag(Const::TAG_EXPLOSIVE_BARREL) ||
           collider->CompareTag(Const::TAG_ROCKET) || collider->CompareTag(Const::TAG_DUMMY_TARGET);
}

// Runs once per frame while the button is held and adds the frame time as long as the ray meets a
// valid target. One frame without a target starts the lock over, but moving straight from one
// valid target to another keeps the time.
void ShootBehaviour::RocketLock(InteractiveWeapon* weapon) {
    engine::Transform* cam = CameraTransform();
    const engine::Ray ray(cam ? cam->position() : transform()->position(),
                          cam ? cam->forward() : transform()->forward());
    engine::RaycastHit hit;
    engine::Collider* target = WeaponRayCast(ray, hit) ? hit.collider.get() : nullptr;
    if (IsValidTarget(target)) {
        SetLockingTime(_lockingTime + engine::Time::deltaTime());
        if (GUIRocketLock* lock = GUIRocketLock::Instance()) lock->Show(_lockingTime / ROCKET_LOCK_MIN_TIME, target);
    } else {
        SetLockingTime(0);
    }
    // With a minimum time above zero, passing this line means that this frame's ray hit a valid
    // target, which is why hit and target are used below without another test.
    if (_lockingTime < ROCKET_LOCK_MIN_TIME) return;

    // The result can be ignored, since ShootWeapon enters the lock only after IsLoaded has found a
    // round.
    weapon->Shoot(false);
    ++burstShotCount;
    ShowCrosshair(weapon->weaponType, true);
    StartRecoil(*weapon);
    const Vector3 from = MuzzlePosition();
    if (PoolItem* item = BallisticManager::Instance()->OnShowPoolItem(
            BulletType::PlayerMissile, from, Quaternion::LookRotation(Vector3::Normalize(hit.point - from))))
        if (auto* missile = item->GetComponent<Bullet>()) {
            missile->SetLinkedWeapon(weapon);
            engine::Transform* aimed = target->transform();
            // The second value is the height of the hit above the target's origin: a hit at 1.5 on
            // a target standing at 0.2 gives 1.3.
            missile->SetTargetPos(aimed, hit.point.y - aimed->position().y);
        }
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger(shootingTrigger);
    AfterShot(weapon);
    // The next rocket has to build up its lock from zero, even if the button stays down.
    SetLockingTime(0);
}

// Lowers the cycle from 1 at the weapon's fire rate and fires the remaining burst shots at the
// halfway mark. At 4 per second with a burst of 3, shots leave at about 0, 0.125 and 0.25 seconds,
// and the trigger is free at 0.5.
void ShootBehaviour::ShotProgress() {
    InteractiveWeapon* weapon = ActiveWeapon();
    if (shotDecayPercent <= 0 || !weapon) {
        EndShotCycle();
        return;
    }
    shotDecayPercent -= weapon->FireRate() * engine::Time::deltaTime();
    if (shotDecayPercent <= 0.5f) {
        ShowCrosshair(weapon->weaponType, false);
        const int burstSize = weapon->weaponData ? weapon->weaponData->burstSize : 1;
        // A successful shot puts the cycle back to 1, so this waits for the next half. A refused
        // one, for instance because the aim was dropped, is tried again each frame until the cycle
        // runs out.
        if (burstShotCount < burstSize) ShootWeapon(activeWeapon, false);
    }
    // The trigger is free as soon as the cycle runs out, so a held button starts the next burst on the
    // next frame: 1 / rate after the burst's last shot, not a frame later.
    if (shotDecayPercent <= 0) EndShotCycle();
}

void ShootBehaviour::EndShotCycle() {
    isShotAlive = false;
    if (ThirdPersonOrbitCam* orbit = ThirdPersonOrbitCam::Instance()) orbit->recoilAngle = 0;
    burstShotCount = 0;
}

void ShootBehaviour::StartRecoil(const InteractiveWeapon& weapon) {
    if (ThirdPersonOrbitCam* orbit = ThirdPersonOrbitCam::Instance())
        orbit->recoilAngle = weapon.weaponData ? weapon.weaponData->recoilAngle : 0.0f;
    // A reset still pending from the previous shot would cut this kick short, so it is cancelled
    // before the new delay begins.
    CancelInvoke("ResetRecoil");
    Invoke("ResetRecoil", kRecoilResetDelay);
}

// Lets the camera swing slightly past its rest position, by a tenth of the kick: an angle of 5
// becomes -0.5. EndShotCycle sets it to 0.
void ShootBehaviour::ResetRecoil() {
    const InteractiveWeapon* weapon = ActiveWeapon();
    if (ThirdPersonOrbitCam* orbit = ThirdPersonOrbitCam::Instance())
        orbit->recoilAngle = -0.1f * (weapon && weapon->weaponData ? weapon->weaponData->recoilAngle : 0.0f);
}

// Takes the first other weapon in carrying order that has a reserve, drops the spent one and
// removes it from the list. If no other weapon qualifies, nothing changes and the player keeps the
// empty gun.
void ShootBehaviour::SwitchFromEmptyWeapon() {
    const int count = static_cast<int>(weapons.size());
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; ++i)
        if (InteractiveWeapon* w = weapons[static_cast<size_t>(i)].get();
            w && i != activeWeapon && !w->IsOutOfBullets())
            chosen = i;
    InteractiveWeapon* spent = ActiveWeapon();
    if (chosen < 0 || !spent) return;
    const int removed = activeWeapon;
    spent->Drop();
    // ChangeWeapon needs both indices in the full list, so the spent gun is erased only
    // afterwards.
    ChangeWeapon(removed, chosen);
    // The switch hides the old weapon; the dropped gun stays visible where it falls.
    spent->gameObject()->SetActive(true);
    weapons.erase(weapons.begin() + removed);
    // Erasing moves later entries down by one: with slot 0 removed, a choice of 2 becomes 1, while
    // with slot 2 removed, a choice of 0 stays 0.
    activeWeapon = chosen > removed ? chosen - 1 : chosen;
}

void ShootBehaviour::SetDefaultWeapon(WeaponType weaponType) {
    for (const auto& carried : weapons)
        if (InteractiveWeapon* weapon = carried.get()) weapon->Drop();
    // The list must be empty before the pick-up. Otherwise AddWeapon would find the gun already
    // carried and skip hanging it back in the hand that Drop took it from.
    weapons.clear();
    activeWeapon = -1;
    Game* game = Game::Current();
    if (!game) return;
    for (const auto& candidate : game->weapons)
        if (InteractiveWeapon* weapon = candidate.get(); weapon && weapon->weaponType == weaponType) {
            // PickUpWeapon reaches the shooter through the player instance and calls AddWeapon
            // there, so nothing more is needed here. Only the first gun of the wanted type is
            // taken.
            weapon->PickUpWeapon();
            return;
        }
}

// Fills the gun and makes it active. A gun already in the list is only refilled and selected, so
// the list holds no duplicates.
void ShootBehaviour::AddWeapon(InteractiveWeapon* weapon) {
    if (!weapon) return;
    weapon->ResetBullets();
    const auto carried = std::find(weapons.begin(), weapons.end(), engine::Ref<InteractiveWeapon>(weapon));
    if (carried != weapons.end()) {
        ChangeWeapon(activeWeapon, static_cast<int>(carried - weapons.begin()));
        return;
    }
    engine::Transform* weaponTransform = weapon->transform();
    // Position and rotation are relative to the hand, so the parent has to be set first. Without a
    // hand bone the gun hangs on the player itself.
    weaponTransform->SetParent(rightHand.get() ? rightHand.get() : transform());
    weaponTransform->SetLocalPosition(weapon->rightHandPosition);
    weaponTransform->SetLocalRotation(Quaternion::Euler(weapon->relativeRotation));
    weapons.emplace_back(weapon);
    // The gun must already be in the list, because ChangeWeapon rejects an index past its end.
    ChangeWeapon(activeWeapon, static_cast<int>(weapons.size()) - 1);
}

// Ends the animator's reload state and moves the rounds. It works on the weapon that is active
// now, whichever one started the reload.
void ShootBehaviour::EndReloadWeapon() {
    if (engine::Animator* animator = _animator.get()) animator->SetBool(reloadBool, false);
    if (InteractiveWeapon* weapon = ActiveWeapon()) weapon->EndReload();
}

// The old weapon is put away before the new one is shown, as both use the same widget and muzzle
// references; the other way round, the new gun's widget would end up hidden. An invalid new index
// changes nothing.
void ShootBehaviour::ChangeWeapon(int oldWeapon, int newWeapon) {
    const int count = static_cast<int>(weapons.size());
    if (newWeapon < 0 || newWeapon >= count) return;
    if (oldWeapon >= 0 && oldWeapon < count) {
        if (InteractiveWeapon* old = weapons[static_cast<size_t>(oldWeapon)].get()) {
            old->gameObject()->SetActive(false);
            gunMuzzle.reset();
            gunBulletCase.reset();
            old->Toggle(false);
        }
    }
    InteractiveWeapon* next = weapons[static_cast<size_t>(newWeapon)].get();
    if (!next) return;
    next->gameObject()->SetActive(true);
    // Either child may be absent. MuzzlePosition then uses the weapon's own position, and no
    // bullet case is shown.
    gunMuzzle = next->transform()->Find("muzzle");
    gunBulletCase = next->transform()->Find("bulletcase");
    next->Toggle(true);
    activeWeapon = newWeapon;
    // Selecting the weapon already in hand refreshes its display without playing the change
    // animation.
    if (oldWeapon != newWeapon) {
        if (engine::Animator* animator = _animator.get()) {
            animator->SetTrigger(changeWeaponTrigger);
            animator->SetInteger(weaponTypeInt, static_cast<int>(next->size));
        }
    }
    ShowCrosshair(next->weaponType, false);
    if (GUIRocketLock* lock = GUIRocketLock::Instance()) lock->Toggle(false);
    if (GUIReloadCTA* prompt = GUIReloadCTA::Instance()) prompt->Hide();
}

// Bullets and the rocket lock share this ray, so they have the same range and see the same layers.
bool ShootBehaviour::WeaponRayCast(const engine::Ray& ray, engine::RaycastHit& hit) const {
    return engine::Physics::Raycast(ray, hit, RAY_SHOT_MAX_DIST, Const::MASK_PLAYER_SHOT);
}

// The obstacle test comes first, since its fresh result decides whether the body is bent toward
// the aim in this same pass.
void ShootBehaviour::OnAnimatorIK(int /*layer*/) {
    if (!isAiming || IsDead()) return;
    CheckAimBlocked();
    if (!isAimBlocked) BendSpineAndChest();
}

// Sweeps a small sphere from neck height along the view to find a wall too close for the raised
// gun. The sweep is shortened by the sphere's radius of 0.1, so its front ends at distToHand.
// Without a camera the previous result stays.
void ShootBehaviour::CheckAimBlocked() {
    engine::Transform* cam = CameraTransform();
    if (!cam) return;
    engine::RaycastHit hit;
    // The carried weapons sit on the ignore-ray layer, so they never block.
    const bool hitSomething = engine::Physics::SphereCast(transform()->position() + castRelativeOrigin, 0.1f,
                                                          cam->forward(), hit, distToHand - 0.1f, -5);
    engine::Collider* collider = hit.collider.get();
    isAimBlocked = hitSomething && collider && collider->transform() != transform();
    if (engine::Animator* animator = _animator.get()) animator->SetBool(blockedAimBool, isAimBlocked);
}

void ShootBehaviour::BendSpineAndChest() {
    engine::Transform* cam = CameraTransform();
    engine::Transform* spineBone = spine.get();
    engine::Transform* chestBone = chest.get();
    engine::Transform* hipsBone = hips.get();
    if (!cam || !spineBone || !chestBone || !hipsBone) return;
    const Quaternion yaw = Quaternion::AngleAxis(transform()->eulerAngles().y, Vector3::up);
    const Quaternion spineGoal = yaw * Quaternion::Euler(initialRootRotation) * Quaternion::Euler(initialHipsRotation) *
                                 Quaternion::Euler(initialSpineRotation);
    // The goal is a world rotation, so the hips' current rotation is divided out. The spine then
    // keeps its rest pose facing the player's direction, whatever the animation does with the
    // hips.
    spineBone->SetLocalRotation(Quaternion::Inverse(hipsBone->rotation()) * spineGoal);

    // The angle may arrive as 350 instead of -10, which makes no difference as both are the same
    // turn about an axis.
    const float pitch = Quaternion::LookRotation(cam->forward()).eulerAngles().x;
    const Vector3 right = transform()->right();
    Quaternion chestTurn = Quaternion::AngleAxis(pitch + armsRotation, right);
    const InteractiveWeapon* weapon = ActiveWeapon();
    // A LONG weapon turns the chest by a further 9 and 20 degrees about the player's right and up
    // axes.
    if (weapon && weapon->size == InteractiveWeapon::WeaponSlotSize::LONG)
        chestTurn = chestTurn * Quaternion::AngleAxis(9, right) * Quaternion::AngleAxis(20, transform()->up());
    // Read only after the spine has been set, as the chest goal is built on the spine's new
    // rotation and converted back through it.
    const Quaternion spineRotation = spineBone->rotation();
    const Quaternion chestGoal = chestTurn * spineRotation * Quaternion::Euler(initialChestRotation);
    chestBone->SetLocalRotation(Quaternion::Inverse(spineRotation) * chestGoal);
}

void ShootBehaviour::LateUpdate() {
    // Offsets start from the bones' rest poses, so they never pile up from frame to frame.
    engine::Animator* animator = _animator.get();
    const bool cover = animator && animator->GetBool(coveringBool);
    const float crouch = animator ? animator->GetFloat(crouchFloat) : 0.0f;
    // Crouched in cover without a usable aim, only the right hand is adjusted. The early return
    // keeps the aiming offset for the left arm out of this pose.
    if ((!isAiming || isAimBlocked) && cover && crouch > 0.5f) {
        if (engine::Transform* hand = rightHand.get())
            hand->SetLocalRotation(m_RightHandBase * Quaternion::Euler(RightHandCover));
        return;
    }
    const InteractiveWeapon* weapon = ActiveWeapon();
    // Only SHORT weapons move the left arm. The offset is added to the rest pose's Euler angles
    // axis by axis, not combined as a rotation, so its values depend on that form.
    if (isAiming && weapon && weapon->size == InteractiveWeapon::WeaponSlotSize::SHORT)
        if (engine::Transform* arm = leftArm.get())
            arm->SetLocalEulerAngles(m_LeftArmBase.eulerAngles() + LeftArmShortAim);
}

}  // namespace drennvale
