/*
 * Checks the transform tree: conversion between local and world space, reparenting, sibling order,
 * path lookup and movement. Make builds an object with a given local pose, and ExpectNear compares
 * vectors by component within a tolerance, because rotations leave small rounding errors. The pose
 * tests set values in one space and read them back in the other.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    Engine engine;
    Transform* Make(const char* name, Vector3 pos, Vector3 euler, Vector3 scale = Vector3::one,
                    Transform* parent = nullptr) {
        // The parent is given at creation, before the pose is set, so the values are relative to
        // it.
        auto* t = GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(pos);
        t->SetLocalEulerAngles(euler);
        t->SetLocalScale(scale);
        return t;
    }
};
}  // namespace

TEST_F(TransformTest, WorldAndLocalUnderAParent) {
    Transform* parent = Make("p", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    Transform* child = Make("c", {0, 0, 1}, {0, 0, 0}, Vector3::one, parent);
    // Turned right by 90 degrees: local forward is world right, scaled by 2.
    ExpectNear(child->position(), {3, 2, 3});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
    ExpectNear(parent->TransformDirection(Vector3::forward), {1, 0, 0});
    ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // The offset from the parent is (0, 0, 2) in the world. Undoing the right turn gives (-2, 0,
    // 0), and dividing by the scale of 2 gives -1 on x.
    child->SetPosition({1, 2, 5});
    ExpectNear(child->localPosition(), {-1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    struct Case {
        bool worldStays;
        Vector3 expectWorld;
        Vector3 expectLocal;
    };
    const Case cases[] = {
        {true, {5, 0, 0}, {0, 0, -5}},  // world pose kept, local recomputed under the turned parent
        {false, {0, 0, 5}, {5, 0, 0}},  // local kept, so it turns with the parent
    };
    for (const auto& c : cases) {
        // With this left turn the parent's forward is world left, so world (5, 0, 0) becomes (0,
        // 0, -5) in its space.
        Transform* parent = Make("p", {0, 0, 0}, {0, -90, 0});
        Transform* child = Make("c", {5, 0, 0}, {0, 0, 0});
        child->SetParent(parent, c.worldStays);
        ExpectNear(child->position(), c.expectWorld);
        ExpectNear(child->localPosition(), c.expectLocal);
        EXPECT_EQ(child->parent(), parent);
        child->SetParent(nullptr, true);
        ExpectNear(child->position(), c.expectWorld);
        EXPECT_EQ(child->parent(), nullptr);
    }
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = Make("root", {}, {});
    Transform* a = Make("a", {}, {}, Vector3::one, root);
    Transform* b = Make("b", {}, {}, Vector3::one, root);
    Transform* c = Make("c", {}, {}, Vector3::one, root);
    Make("leaf", {}, {}, Vector3::one, b);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    // The order a, b, c becomes c, a, b here, then c, b, a once a is moved last.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(root->Find("b/leaf")->gameObject()->name(), "leaf");
    EXPECT_EQ(root->Find("missing"), nullptr);
    LogCapture capture;
    EXPECT_EQ(root->GetChild(7), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    b->SetParent(b->Find("leaf"));  // a cycle is refused
    EXPECT_EQ(b->parent(), root);
}

TEST_F(TransformTest, RotateAndLookAt) {
    Transform* t = Make("t", {0, 0, 0}, {0, 0, 0});
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->LookAt(Vector3{0, 0, -10});
    ExpectNear(t->forward(), {0, 0, -1});
    // Moves along the object's own axes by default; its forward is now world back, so z ends at
    // -2.
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {0, 0, -2});
    // In its own space the same move would go to world x -1, as the object faces backwards.
    t->Translate({1, 0, 0}, Space::World);
    ExpectNear(t->position(), {1, 0, -2});
}
