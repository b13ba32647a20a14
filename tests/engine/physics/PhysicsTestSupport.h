/*
 * Builds one-collider game objects for the physics tests and compares vectors by component. The
 * tests create an Engine before they call the builders. The object is placed before its collider
 * is added, so the collider starts out at that position; its dimensions are set afterwards.
 */
#pragma once
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/GameObject.h"

namespace physics_test {
using namespace engine;

inline BoxCollider* MakeBox(const Vector3& position, const Vector3& size, int layer = 0, std::string name = "box") {
    GameObject* go = GameObject::Create(std::move(name));
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

inline SphereCollider* MakeSphere(const Vector3& position, float radius, int layer = 0, std::string name = "sphere") {
    GameObject* go = GameObject::Create(std::move(name));
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
}

// Has no layer parameter. Direction 0 lies along x, 1 along y; height includes the caps, so 3 with
// radius 0.5 reaches 1.5 from the centre.
inline CapsuleCollider* MakeCapsule(const Vector3& position, float radius, float height, int direction = 1,
                                    std::string name = "capsule") {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform()->SetPosition(position);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetDirection(direction);
    return capsule;
}

// The tolerance applies to each component, not to the distance.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace physics_test
