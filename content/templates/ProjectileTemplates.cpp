/*
 * Builds the projectiles, the pools that hold them, the ejected casings and the effect pools, and
 * registers a template for each projectile and manager. One table drives both the projectile
 * templates and their pools, so each row yields a template and a filled pool. The ballistics
 * object fills its pools by instantiating the projectile templates, so those must be registered
 * before it is built. Effect items are made directly, without templates of their own.
 */
#include "content/templates/ProjectileTemplates.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletPool.h"
#include "game/combat/CasingScript.h"
#include "game/core/effects/VfxManager.h"
#include "game/core/effects/VfxPool.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CHazardDamage.h"

namespace content {
namespace {

using drennvale::BulletType;
using drennvale::Const;
using drennvale::ImpactType;
using drennvale::Sfx;
using drennvale::VfxType;
using engine::GameObject;

// The sound goes to the pool of the type, while the other values shape the projectile itself. A
// radius of 0 means no collider at all.
struct ProjectileSpec {
    BulletType type;
    Sfx sound;
    ImpactType impact;
    float radius;
    bool shootable;  // tagged so the player can shoot it down
};

// Adding a row is enough to give a type its template and pool; the pool's size comes from
// ProjectilePoolSize.
constexpr ProjectileSpec kProjectiles[] = {
    {BulletType::Missile, Sfx::WeaponShot_RPG, ImpactType::None, 0.2f, true},
    {BulletType::PlayerMissile, Sfx::None, ImpactType::None, 0.2f, false},
    {BulletType::Grenade, Sfx::WeaponShot_Grenade, ImpactType::None, 0.15f, false},
    {BulletType::Bullet, Sfx::None, ImpactType::PassiveImpact, 0.05f, false},
    {BulletType::FastBullet, Sfx::None, ImpactType::PassiveImpact, 0.05f, false},
    {BulletType::PlayerBullet, Sfx::None, ImpactType::ActiveImpact, 0.0f, false},
    {BulletType::BulletSmall, Sfx::None, ImpactType::PassiveImpact, 0.04f, false},
    {BulletType::MediumBullet, Sfx::None, ImpactType::PassiveImpact, 0.06f, false},
    {BulletType::CannonShell, Sfx::WeaponShot_Cannon, ImpactType::None, 0.2f, false},
};

GameObject* BuildProjectile(const ProjectileSpec& spec) {
    // Player shots skip the hazard component and the scatter given to the others, so they keep the
    // spread that Bullet sets by default.
    const bool playerShot = spec.type == BulletType::PlayerBullet || spec.type == BulletType::PlayerMissile;
    GameObject* root = GameObject::Create(drennvale::ToString(spec.type));
    root->AddComponent<drennvale::PoolItem>();
    auto* bullet = root->AddComponent<drennvale::Bullet>();
    bullet->bType = spec.type;
    bullet->impactType = spec.impact;
    if (!playerShot) {
        root->AddComponent<drennvale::CHazardDamage>();
        // A little scatter so volleys do not stack on one line.
        bullet->spreadV = {-1.0f, 1.0f};
        bullet->spreadH = {-1.5f, 1.5f};
    }
    // The player's bullet, with radius 0, skips this whole block and so keeps the default layer
    // and tag.
    if (spec.radius > 0) {
        // Missiles the player can shoot down are solid; everything else is a trigger that shots ignore.
        const bool missileLayer = spec.type == BulletType::Missile || spec.type == BulletType::PlayerMissile;
        // The player test comes first, so the player's missile ends up on the ignore-shot layer
        // although it also counts as a missile. An enemy missile gets the missile layer, a solid
        // collider and the rocket tag; a grenade gets the bullet layer and a trigger.
        root->SetLayer(playerShot ? Const::LAYER_IGNORE_SHOT
                                  : (missileLayer ? Const::LAYER_MISSILE : Const::LAYER_BULLET));
        auto* collider = root->AddComponent<engine::SphereCollider>();
        collider->SetRadius(spec.radius);
        collider->SetIsTrigger(!spec.shootable);
        if (spec.shootable) root->SetTag(std::string(Const::TAG_ROCKET));
    }
    GameObject* art = GameObject::Create("art", root->transform());
    bullet->art = art;
    GameObject* trail = GameObject::Create("trail", root->transform());
    trail->AddComponent<engine::TrailRenderer>()->SetTime(0.2f);
    return root;
}

GameObject* BuildBallistics() {
    GameObject* root = GameObject::Create("BallisticManager");
    root->AddComponent<drennvale::BallisticManager>();
    for (const ProjectileSpec& spec : kProjectiles) {
        GameObject* poolObject = GameObject::Create("Pool" + drennvale::ToString(spec.type), root->transform());
        auto* pool = poolObject->AddComponent<drennvale::BulletPool>();
        pool->type = spec.type;
        pool->sound = spec.sound;
        // The pools are filled when this object is built, so firing can draw on ready instances.
        // With the nine rows above that makes 24 + 4 + 7 × 12 = 112 projectiles.
        for (int i = 0; i < ProjectilePoolSize(spec.type); ++i)
            engine::Instantiate(engine::Templates::Find(ProjectileTemplatePath(spec.type)), poolObject->transform());
    }
    return root;
}

GameObject* BuildCasing() {
    GameObject* root = GameObject::Create("Casing");
    root->SetLayer(Const::LAYER_IGNORE_RAY);
    root->AddComponent<drennvale::PoolItem>();
    root->AddComponent<engine::Rigidbody>()->SetMass(0.01f);
    auto* casing = root->AddComponent<drennvale::CasingScript>();
    // The X and Y ranges are wholly positive, so a casing is pushed one way along those axes,
    // while the Z and rotation ranges are even around zero and vary to both sides.
    casing->minimumXForce = 0.5f;
    casing->maximumXForce = 1.0f;
    casing->minimumYForce = 0.5f;
    casing->maximumYForce = 1.0f;
    casing->minimumZForce = -0.2f;
    casing->maximumZForce = 0.2f;
    casing->minimumRotation = -10.0f;
    casing->maximumRotation = 10.0f;
    casing->despawnTime = 1.0f;
    return root;
}

GameObject* BuildVfx() {
    GameObject* root = GameObject::Create("VfxManager");
    root->AddComponent<drennvale::VfxManager>();
    // The cast turns each index into a type, so the enum has to run from 0 without gaps up to
    // kVfxTypeCount.
    for (int k = 0; k < drennvale::kVfxTypeCount; ++k) {
        const auto type = static_cast<VfxType>(k);
        GameObject* poolObject = GameObject::Create("Pool" + drennvale::ToString(type), root->transform());
        auto* pool = poolObject->AddComponent<drennvale::VfxPool>();
        pool->type = type;
        pool->sound = type == VfxType::GenericExplosion ? Sfx::Explosion : Sfx::None;
        for (int i = 0; i < 8; ++i) {
            GameObject* item =
                type == VfxType::BulletCase ? BuildCasing() : GameObject::Create(drennvale::ToString(type));
            // BuildCasing has already added a PoolItem, so casings are left out here to avoid a
            // second one.
            if (type != VfxType::BulletCase) item->AddComponent<drennvale::PoolItem>();
            item->transform()->SetParent(poolObject->transform(), false);
        }
    }
    return root;
}

}  // namespace

std::string ProjectileTemplatePath(BulletType type) { return "Projectiles/" + drennvale::ToString(type); }

// The default also covers types without a row in the table, so a size here does not mean that a
// pool exists.
int ProjectilePoolSize(BulletType type) {
    switch (type) {
        case BulletType::PlayerBullet: return 24;
        case BulletType::PlayerMissile: return 4;
        default: return 12;
    }
}

// Projectiles are registered before the ballistics object, whose builder looks them up by path.
// Each lambda copies its row of the table.
void RegisterProjectileTemplates() {
    for (const ProjectileSpec& spec : kProjectiles)
        engine::Templates::Register(ProjectileTemplatePath(spec.type), [spec] { return BuildProjectile(spec); });
    engine::Templates::Register(std::string(kBallisticsTemplate), BuildBallistics);
    engine::Templates::Register(std::string(kVfxTemplate), BuildVfx);
    engine::Templates::Register(std::string(kHealVfxTemplate), [] { return GameObject::Create("HealVfx"); });
}

}  // namespace content
