/*
 * Steps small scenes and checks state that changes over frames: camera shake fades and offsets,
 * the points a trail keeps, and the points of a line. The fixtures own their engine and create one
 * object in it, and the tests then advance time by kDt and compare counts, fades or positions. The
 * shake and trail results depend on how many steps have passed, so adding or removing a step
 * shifts the expected values that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/CameraShaker.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

using namespace engine;

namespace {

// An eighth is exact in binary, so summed steps hit the fade and lifetime boundaries exactly,
// without rounding drift.
constexpr float kDt = 0.125f;

// The engine is declared first so that it exists before the camera is created, and is destroyed
// last. Offset measures how far the shake has pushed the camera from home.
struct ShakenCamera {
    Engine engine;
    GameObject* camera = GameObject::Create("Camera");
    CameraShaker* shaker = camera->AddComponent<CameraShaker>();
    const Vector3 home{0, 2, -5};
    ShakenCamera() { camera->transform()->SetLocalPosition(home); }
    float Offset() const { return Vector3::Distance(camera->transform()->localPosition(), home); }
};

TEST(CameraShaker, ShakeStartsFadesInThenOutAndEnds) {
    ShakenCamera c;
    c.shaker->ShakeOnce(2.0f, 4.0f, 0.25f, 0.5f);
    ASSERT_EQ(c.shaker->shakeCount(), 1);
    EXPECT_FLOAT_EQ(c.shaker->shakes()[0].magnitude, 2.0f);
    EXPECT_FLOAT_EQ(c.shaker->shakes()[0].fadeOutTime, 0.5f);

    c.engine.Step(kDt);
    // One step of 0.125 is half of the 0.25 fade-in. The second step completes it and turns the
    // shake round to fading out.
    EXPECT_FLOAT_EQ(c.shaker->shakes()[0].fade, 0.5f);
    c.engine.Step(kDt);
    EXPECT_FLOAT_EQ(c.shaker->shakes()[0].fade, 1.0f);
    EXPECT_TRUE(c.shaker->shakes()[0].fadingOut);
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        c.engine.Step(kDt);
        // Collected over three steps, so one visible displacement among them is enough.
        moved = moved || c.Offset() > 1e-4f;
    }
    EXPECT_TRUE(moved);
    // Three steps into a 0.5 fade-out leave 1 - 0.375 / 0.5 = 0.25. The fourth reaches 0 and
    // removes the shake.
    EXPECT_FLOAT_EQ(c.shaker->shakes()[0].fade, 0.25f);
    c.engine.Step(kDt);
    EXPECT_EQ(c.shaker->shakeCount(), 0);
    EXPECT_EQ(c.camera->transform()->localPosition(), c.home) << "the pose comes back when the shakes end";
    EXPECT_EQ(c.camera->transform()->localRotation(), Quaternion::identity);
}

TEST(CameraShaker, OffsetIsDeterministic) {
    std::vector<Vector3> runs[2];
    // Each run gets a new engine and camera, and the positions are compared exactly, so a shake
    // seeded from a clock or from state left by the first run would fail here.
    for (auto& run : runs) {
        ShakenCamera c;
        c.shaker->ShakeOnce(1.0f, 10.0f, 0.0f, 1.0f);
        for (int i = 0; i < 6; ++i) {
            c.engine.Step(kDt);
            run.push_back(c.camera->transform()->localPosition());
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(CameraShaker, CancelAllEndsEveryShake) {
    ShakenCamera c;
    c.shaker->Shake();
    c.shaker->ShakeOnce(1.0f, 3.0f, 0.0f, 10.0f);
    c.engine.StepFrames(3, kDt);
    EXPECT_EQ(c.shaker->shakeCount(), 2);
    // Without a fade time the shakes are removed and the pose is restored inside the call; no step
    // is needed.
    c.shaker->CancelAll();
    EXPECT_EQ(c.shaker->shakeCount(), 0);
    EXPECT_EQ(c.camera->transform()->localPosition(), c.home);

    // With a fade-out time they fade out first.
    c.shaker->ShakeOnce(1.0f, 3.0f, 0.0f, 10.0f);
    c.engine.Step(kDt);
    // The new time replaces the 10 second fade-out. At 0.125 a step, 0.25 needs about two steps:
    // the shake is still there after one and gone after three.
    c.shaker->CancelAll(0.25f);
    c.engine.Step(kDt);
    EXPECT_EQ(c.shaker->shakeCount(), 1);
    c.engine.StepFrames(2, kDt);
    EXPECT_EQ(c.shaker->shakeCount(), 0);
    EXPECT_EQ(c.camera->transform()->localPosition(), c.home);
}

// Places the camera every frame, as a follow camera does.
class Placer : public Kestrane {
public:
    Vector3 spot;
    void LateUpdate() override { transform()->SetLocalPosition(spot); }
};

TEST(CameraShaker, OffsetLaysOverAPoseSetEachFrame) {
    ShakenCamera c;
    auto* placer = c.camera->AddComponent<Placer>();
    placer->spot = Vector3(10, 0, 0);
    c.shaker->ShakeOnce(1.0f, 4.0f, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        // The spot moves every frame, so the shaker must add its offset to the new pose. Restoring
        // a remembered pose, or letting offsets pile up, would break the equality.
        placer->spot.x += 1.0f;
        c.engine.Step(kDt);
        EXPECT_EQ(c.camera->transform()->localPosition(), placer->spot + c.shaker->positionOffset());
    }
}

struct TrailedDrop {
    Engine engine;
    GameObject* drop = GameObject::Create("Drop");
    TrailRenderer* trail = drop->AddComponent<TrailRenderer>();
    explicit TrailedDrop(float lifetime) { trail->SetTime(lifetime); }
};

TEST(TrailRenderer, RecordsPositionsWhileEmittingAndDropsOldOnes) {
    TrailedDrop t(0.5f);
    auto& engine = t.engine;
    auto* drop = t.drop;
    auto* trail = t.trail;
    engine.Step(kDt);
    EXPECT_EQ(trail->positionCount(), 1);
    engine.Step(kDt);
    EXPECT_EQ(trail->positionCount(), 1) << "standing still adds nothing";

    for (int i = 1; i <= 3; ++i) {
        drop->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 0));
        engine.Step(kDt);
    }
    // The starting point plus three moves. The starting point was recorded 0.5 seconds ago,
    // exactly the lifetime, and still counts.
    EXPECT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->GetPosition(3), Vector3(3, 0, 0));

    // Not emitting: no new points, and the old ones expire after `time`.
    trail->SetEmitting(false);
    drop->transform()->SetPosition(Vector3(9, 0, 0));
    engine.StepFrames(2, kDt);
    // After two more steps the starting point is 0.75 old and gone, while (1, 0, 0) is exactly 0.5
    // old and stays. The move to 9 was not recorded.
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));
    // Three steps are needed: after two, the newest point would be just 0.5 old and still kept.
    engine.StepFrames(3, kDt);
    EXPECT_EQ(trail->positionCount(), 0);

    trail->SetEmitting(true);
    engine.Step(kDt);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(TrailRenderer, UsesGameTime) {
    TrailedDrop t(0.25f);
    t.engine.Step(kDt);
    // With game time stopped, ten steps cover 1.25 seconds, five times the lifetime, and the point
    // must not age.
    Time::SetTimeScale(0.0f);
    t.engine.StepFrames(10, kDt);
    EXPECT_EQ(t.trail->positionCount(), 1);
}

TEST(LineRenderer, PositionsAndBadIndex) {
    LogCapture capture;
    Engine engine;
    auto* line = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    line->SetPosition(1, Vector3(0, 0, 7));
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 7));
    // Two points make index 1 the last valid one. Index 2 is reported with the object's name and
    // does not grow the line.
    line->SetPosition(2, Vector3::one);
    EXPECT_EQ(capture.Errors(),
              (std::vector<std::string>{"LineRenderer on \"Laser\": position index 2 is out of range (count 2)"}));
    const Vector3 points[] = {Vector3::zero, Vector3::up, Vector3::right};
    // SetPositions takes its count from the array, growing the line from 2 to 3; SetPositionCount
    // then cuts from the end and keeps the first point.
    line->SetPositions(points);
    EXPECT_EQ(line->positionCount(), 3);
    line->SetPositionCount(1);
    EXPECT_EQ(line->positions(), std::vector<Vector3>{Vector3::zero});
}

}  // namespace
