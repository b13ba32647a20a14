/*
 * Keeps the ammunition of one gun and moves the gun between lying in the stage and hanging in the
 * player's hand. Picking it up stops its physics, loads its definition, sizes magazine and
 * reserve, and hands it to the player's shooter, which fills it and makes it active. The shooter
 * drives it from then on: Shoot takes a round, StartReload only decides whether a reload may
 * begin, and EndReload later moves the rounds. Shoot and EndReload push the new counts to the
 * weapon widget when there is one. Fire and reload rates come from the definition, scaled by the
 * attack speed ability and kept above zero.
 */
#include "game/combat/InteractiveWeapon.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/combat/ShootBehaviour.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/AssetStore.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"
#include "game/stage/hud/UIWeapon.h"

namespace drennvale {
namespace {

using engine::Log;

// A rate that is not positive (or not a number) is replaced by the minimum, reported once per weapon.
float PositiveRate(float rate, float minimum, bool& reported, const std::string& weapon, const char* what) {
    // NaN fails this comparison and so reaches the fallback as well; a test for rate <= 0 would
    // let it through.
    if (rate > 0.0f) return rate;
    if (!reported) {
        reported = true;
        Log::Error("InteractiveWeapon> ", weapon, ": ", what, " ", rate, " is not positive; using ", minimum);
    }
    return minimum;
}

}  // namespace

void InteractiveWeapon::Awake() {
    engine::GameObject* self = gameObject();
    self->SetName(label);
    // The player's own shot and camera rays must pass through the weapons.
    const int ignoreRaycast = engine::LayerMask::NameToLayer("Ignore Raycast");
    self->SetLayer(ignoreRaycast);
    engine::Transform* t = transform();
    // The loop reaches direct children only, so a collider nested deeper keeps the layer it was
    // built with.
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetLayer(ignoreRaycast);

    // A dropped weapon rests on the ground by its model's box.
    engine::GameObject* colliderHolder = t->childCount() > 0 ? t->GetChild(0)->gameObject() : self;
    col = colliderHolder->AddComponent<engine::BoxCollider>();
    rbody = self->AddComponent<engine::Rigidbody>();

    // ChangeWeapon passes the slot size to the animator as a number, so a gun without one is
    // treated as SHORT.
    if (size == WeaponSlotSize::NONE) {
        Log::Warning("Set correct weapon slot ( 1 - small/ 2- big)");
        size = WeaponSlotSize::SHORT;
    }
    if (!t->Find("muzzle"))
        Log::Error(self->name(),
                   " muzzle is not present. Create a game object named 'muzzle' as a child of this game object");
}

// Both capacities grow by the same factor and are rounded: with a bonus of 0.1, a magazine of 30
// becomes 33 and a reserve of 90 becomes 99. The final values are the caps that EndReload and
// ResetBullets fill up to later.
void InteractiveWeapon::ApplyLoadout(const WeaponItemData& data, float magazineBonus, WeaponType equippedWeapon) {
    const float factor = 1.0f + magazineBonus;
    finalMagSize = mag = engine::Mathf::RoundToInt(factor * static_cast<float>(data.magSize));
    finalTotalBullets = totalBullets = engine::Mathf::RoundToInt(factor * static_cast<float>(data.totalBullets));
    // The weapon the player brought into the run never runs dry; others found in the stage do.
    infiniteBullets = weaponType == equippedWeapon;
}

void InteractiveWeapon::PickUpWeapon() {
    // Physics goes off before the gun is parented to the hand, so it follows the hand instead of
    // falling or colliding.
    if (engine::Rigidbody* body = rbody.get()) body->SetIsKinematic(true);
    if (engine::BoxCollider* box = col.get()) box->SetEnabled(false);

    weaponData = AssetStore::Get().GetItem(weaponType);
    bulletDamage = static_cast<float>(PlayerProfile::GetPlayerDamage(weaponType, true));
    // This has to come before AddWeapon, which calls ResetBullets and would otherwise fill the gun
    // to its previous capacities.
    ApplyLoadout(*weaponData, PlayerProfile::GetPlayerMagazineBonus(), PlayerProfile::GetEquipedWeapon());

    const CPlayer* player = CPlayer::Instance();
    if (ShootBehaviour* shooter = player ? player->shootBehaviour.get() : nullptr)
        shooter->AddWeapon(this);
    else
        Log::Error("InteractiveWeapon> ", label, ": no player shooter to carry the weapon");
    Toggle(true);
}

// Reverses the pick-up on the gun's side only: the shooter's list still holds the gun until the
// caller removes it.
void InteractiveWeapon::Drop() {
    engine::GameObject* self = gameObject();
    self->SetActive(true);
    engine::Transform* t = transform();
    // Lifted by one unit while still kinematic, so the fall starts above the place where the hand
    // held it.
    t->SetPosition(t->position() + engine::Vector3::up);
    if (engine::Rigidbody* body = rbody.get()) body->SetIsKinematic(false);
    t->SetParent(nullptr);
    if (engine::BoxCollider* box = col.get()) box->SetEnabled(true);
    if (UIWeapon* widget = UIWeapon::Instance()) widget->Toggle(false);
}

void InteractiveWeapon::Toggle(bool active) {
    if (active)
        if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(pickSfx);
    if (UIWeapon* widget = UIWeapon::Instance()) widget->Toggle(active);
    RefreshWidget();
}

// Takes one round and returns true, or returns false with the counts untouched. The empty click
// sounds only for the first attempt of a press, since a held trigger asks again each frame.
bool InteractiveWeapon::Shoot(bool firstShot) {
    if (mag > 0) {
        --mag;
        RefreshWidget();
        return true;
    }
    if (firstShot) PlayNoBullet();
    return false;
}

// Same test and click as Shoot, but no round is spent: a rocket has to be loaded during the whole
// lock and is taken only at launch.
bool InteractiveWeapon::IsLoaded(bool firstShot) {
    if (mag > 0) return true;
    if (firstShot) PlayNoBullet();
    return false;
}

// Looks at the reserve alone, so it can be true with rounds left in the magazine. FireBullets and
// ShootWeapon ask only after the magazine has proved empty.
bool InteractiveWeapon::IsOutOfBullets() const { return totalBullets <= 0 && !infiniteBullets; }

bool InteractiveWeapon::StartReload() {
    // An unlimited reserve always reloads, whatever it holds, so the default weapon never runs dry.
    if (mag >= finalMagSize || (totalBullets <= 0 && !infiniteBullets)) return false;
    // The progress indicator appears only for an empty magazine, and its duration is the inverse
    // of the speed: 0.5 reloads per second gives 2 seconds.
    if (mag <= 0)
        if (GUIReloadIndicator* indicator = GUIReloadIndicator::Instance()) indicator->Show(1.0f / ReloadSpeed());
    return true;
}

// Moves rounds from the reserve to the magazine, never more than are missing. With a cap of 30 and
// 10 loaded, 20 are needed: a reserve of 15 ends as 25 loaded and 0 left, a reserve of 50 as 30
// loaded and 30 left. An infinite reserve is not reduced.
void InteractiveWeapon::EndReload() {
    const int need = finalMagSize - mag;
    if (infiniteBullets) {
        mag = finalMagSize;
    } else if (totalBullets < need) {
        mag += totalBullets;
        totalBullets = 0;
    } else {
        mag = finalMagSize;
        totalBullets -= need;
    }
    RefreshWidget();
    if (GUIReloadCTA* prompt = GUIReloadCTA::Instance()) prompt->Hide();
}

void InteractiveWeapon::ResetBullets() {
    mag = finalMagSize;
    totalBullets = finalTotalBullets;
}

// Before the first pick-up there is no definition, so the rates and the icon are read from a
// default one instead of a null pointer.
const WeaponItemData& InteractiveWeapon::Definition() const {
    static const WeaponItemData defaults;
    return weaponData ? *weaponData : defaults;
}

// The ability value is a fraction added to 1, so 0.5 makes both firing and reloading half as fast
// again.
float InteractiveWeapon::AttackSpeedFactor() const {
    const AbilitiesManager* abilities = AbilitiesManager::Instance();
    return 1.0f + (abilities ? abilities->stats.attackSpeed : 0.0f);
}

int InteractiveWeapon::Damage() const { return engine::Mathf::TruncToInt(bulletDamage); }

float InteractiveWeapon::FireRate() const {
    return PositiveRate(Definition().shotRateFactor * AttackSpeedFactor(), kMinFireRate, m_FireRateReported, label,
                        "fire rate");
}

float InteractiveWeapon::ReloadSpeed() const {
    return PositiveRate(Definition().reloadSpeed * AttackSpeedFactor(), kMinReloadSpeed, m_ReloadSpeedReported, label,
                        "reload speed");
}

const SpriteRef& InteractiveWeapon::sprite() const {
    static const SpriteRef none;
    const WeaponItemData& data = Definition();
    return data.icon.empty() ? none : data.icon.front();
}

void InteractiveWeapon::PlayNoBullet() const {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->Play3D(noBulletSfx, transform()->position());
}

void InteractiveWeapon::RefreshWidget() const {
    if (UIWeapon* widget = UIWeapon::Instance())
        widget->UpdateWeaponHUD(sprite(), mag, finalMagSize, totalBullets, infiniteBullets);
}

}  // namespace drennvale
