/*
 * Checks what an enemy spawn marker draws for its route when it is selected, and what its listing
 * of figures yields. The fixture builds a palette with one pose set, in which each pose has its
 * own mesh, and a marker of kind Soldier. A test fills the marker's waypoints, records a drawing
 * and reads poses, positions and colours back from the recorded calls, whose order is part of the
 * result. Route, pose set and palette are read anew at each drawing, so a change between two
 * drawings shows in the next one. The last tests cover the fading while a preview runs and the
 * life bars of preview enemies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/render/PreviewDrawer.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/enemies/IEnemySimulator.h"
#include "game/stage/HelperEnemyPoses.h"
#include "game/stage/HelperManager.h"
#include "game/stage/HelperSpawnEnemy.h"
#include "tests/engine/math/MathTestUtil.h"

namespace drennvale {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PreviewDrawCall;
using engine::PreviewRecorder;
using engine::Quaternion;
using engine::Vector3;
using Kind = PreviewDrawCall::Kind;
using Pose = HelperEnemyPoses::Pose;
using MovementType = EnemyWayPoint::MovementType;
using PoseType = EnemyWayPoint::PoseType;

// Differs from the red of the fallback in each colour channel, so a figure's colour tells whether
// the palette entry or the fallback was used.
constexpr Color kSoldierColor{0.8f, 0.6f, 0.4f, 1};

// The fixture names its meshes through this function and the expectations look them up through it,
// so the two cannot drift apart when the pose numbers change.
std::string MeshOf(Pose pose) { return "pose" + std::to_string(static_cast<int>(pose)); }

// The engine is declared first because members are initialised in order of declaration: it exists
// before the initialisers below create objects, and it is destroyed after the other members.
class HelperSpawnEnemyTest : public ::testing::Test {
protected:
    engine::Engine engine;
    HelperManager* palette = GameObject::Create("HelperManager")->AddComponent<HelperManager>();
    HelperEnemyPoses* poses = GameObject::Create("Poses")->AddComponent<HelperEnemyPoses>();
    HelperSpawnEnemy* enemy = GameObject::Create("Enemy")->AddComponent<HelperSpawnEnemy>();

    HelperSpawnEnemyTest() {
        // Every pose its own mesh, so each drawn figure tells which pose it shows.
        for (int p = 0; p <= static_cast<int>(Pose::jump); ++p) {
            HelperEnemyPoses::PoseData data;
            data.type = static_cast<Pose>(p);
            data.Mesh = {MeshOf(data.type)};
            data.distBetween = 1;
            // Pushed in the order of the enum values, which is what lets Entry find a pose by its
            // number.
            poses->poses.push_back(data);
        }
        palette->enemyPoses.push_back({EnemyType::Soldier, poses, kSoldierColor});
        enemy->eType = EnemyType::Soldier;
    }

    // Indexes the set by the pose's number, which holds only while no entry has been removed. It
    // returns the live entry, so a test can change offset, scale or spacing and see the effect in
    // the next Draw.
    HelperEnemyPoses::PoseData& Entry(Pose pose) { return poses->poses[static_cast<std::size_t>(pose)]; }

    // Appends a point and returns a reference into the route's vector. The next Add can move the
    // vector's storage, so finish with one point's reference before adding another.
    EnemyWayPoint& Add(const Vector3& position, MovementType reach = MovementType::Walk,
                       PoseType idle = PoseType::Standing) {
        EnemyWayPoint& point = enemy->wayPoints.emplace_back();
        point.position = position;
        point.reachMode = reach;
        point.idleMode = idle;
        return point;
    }

    // Uses a fresh recorder for each drawing, so the calls of an earlier one never mix into the
    // result.
    std::vector<PreviewDrawCall> Draw() {
        PreviewRecorder recorder;
        enemy->OnDrawSelected(recorder);
        return recorder.calls();
    }

    // Keeps the recorded order, so index i is the i-th figure along a leg. The kind is tested as
    // well as the name, which leaves out lines.
    static std::vector<PreviewDrawCall> WithMesh(const std::vector<PreviewDrawCall>& calls, Pose pose) {
        std::vector<PreviewDrawCall> out;
        for (const auto& c : calls)
            if (c.kind == Kind::Mesh && c.mesh.name == MeshOf(pose)) out.push_back(c);
        return out;
    }
};

TEST_F(HelperSpawnEnemyTest, TheMarkerStartsWithTheEntryDefaultsAndNoPreview) {
    HelperSpawnEnemy* fresh = GameObject::Create("Fresh")->AddComponent<HelperSpawnEnemy>();
    EXPECT_EQ(fresh->eType, EnemyType::None);
    EXPECT_EQ(fresh->spawnCount, 1);
    EXPECT_EQ(fresh->minAliveUnits, 1);
    EXPECT_EQ(fresh->maxAliveUnits, 1);
    EXPECT_EQ(fresh->maxAliveUnitsInStage, 0);
    EXPECT_FALSE(fresh->isCinematic);
    EXPECT_EQ(fresh->enemyDataOverride, nullptr);
    // On the plain marker, starting and stepping a simulation change nothing: it stays not
    // simulating and creates no simulators.
    fresh->StartSimulation();
    fresh->Simulate(0.5f);
    EXPECT_FALSE(fresh->Simulating());
    EXPECT_TRUE(fresh->simulators.empty());
}

TEST_F(HelperSpawnEnemyTest, APointShowsItsWaitingFigureAndItsAttackWithALineAndNoTransition) {
    // The pose's offset of one unit along z is turned by the point's yaw of 90 degrees into one
    // unit along x, so the figure of the point at (1, 0, 2) stands at (2, 0, 2).
    Entry(Pose::walk).offset = {0, 0, 1};
    Entry(Pose::walk).scale = 2;
    EnemyWayPoint& point = Add({1, 0, 2}, MovementType::Walk, PoseType::Standing);
    point.rotation = {0, 90, 0};  // facing +x
    const auto waitingOnly = Draw();
    ASSERT_EQ(waitingOnly.size(), 1u);
    EXPECT_EQ(waitingOnly[0].mesh.name, MeshOf(Pose::walk));
    EXPECT_TRUE(engine::Near(waitingOnly[0].position, {2, 0, 2}));  // offset turned with the point
    EXPECT_TRUE(engine::SameRotation(waitingOnly[0].rotation, Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(waitingOnly[0].scale, Vector3(2, 2, 2));
    EXPECT_EQ(waitingOnly[0].color, kSoldierColor);

    point.shootMode = PoseType::Crouching;
    // The attack position is added to the point without the point's rotation: (1, 0, 2) plus (0,
    // 0, 3) gives (1, 0, 5), where a turned offset would give (4, 0, 2). The line runs between the
    // two places, raised by 0.1.
    point.attackRelativePosition = {0, 0, 3};
    const auto calls = Draw();
    ASSERT_EQ(calls.size(), 3u);
    // Halves the colour channels and keeps the alpha, so the soldier colour becomes (0.4, 0.3,
    // 0.2, 1) for the line and the attack figure.
    const Color shaded = kSoldierColor * Color(0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(calls[1].kind, Kind::Line);
    EXPECT_TRUE(engine::Near(calls[1].position, {1, 0.1f, 2}));
    EXPECT_TRUE(engine::Near(calls[1].end, {1, 0.1f, 5}));
    EXPECT_EQ(calls[1].color, shaded);
    EXPECT_EQ(calls[2].mesh.name, MeshOf(Pose::crouch_shot));
    EXPECT_TRUE(engine::Near(calls[2].position, {1, 0, 5}));
    EXPECT_EQ(calls[2].color, shaded);
}

TEST_F(HelperSpawnEnemyTest, FiguresAlongALegAreSpacedByThePoseAndEvenlyBetweenTheEnds) {
    struct Case {
        float length, spacing;
        std::vector<float> at;  // distances of the figures from the first point
    };
    // The count is the length divided by the spacing, rounded down, and the figures split the leg
    // into that many equal parts. For 10 with spacing 3 the count is 3, so the gap stretches to
    // 3.33 and two figures stand between the ends.
    const Case cases[] = {
        {1.5f, 1, {0.75f}},     // a count of 1: one figure at the midpoint
        {10, 2, {2, 4, 6, 8}},  // a count of 5: the end points get none
        {10, 3, {10 / 3.0f, 20 / 3.0f}},
        {3, 0, {1, 2}},    // no spacing authored: one unit
        {0.0005f, 1, {}},  // too short a leg: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " apart, spacing " << c.spacing);
        enemy->wayPoints.clear();
        Entry(Pose::run).distBetween = c.spacing;
        // The leg starts at x = 2 rather than at the origin, so distances must be measured from
        // the first point to come out right.
        Add({2, 0, 0});
        // The movement of a leg belongs to the point it leads to, so Run is set on the second
        // point.
        Add({2 + c.length, 0, 0}, MovementType::Run);
        // The two waiting figures use the walk mesh for the standing posture, so filtering by run
        // leaves just the figures of the leg.
        const auto figures = WithMesh(Draw(), Pose::run);
        ASSERT_EQ(figures.size(), c.at.size());
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_TRUE(engine::Near(figures[i].position, {2 + c.at[i], 0, 0}));
            EXPECT_TRUE(engine::SameRotation(figures[i].rotation, Quaternion::Euler(0, 90, 0)));  // the heading
            EXPECT_EQ(figures[i].color, kSoldierColor * Color(1, 1, 1, 0.4f));
        }
        EXPECT_EQ(Entry(Pose::run).distBetween, c.spacing);  // the drawing never writes the spacing back
    }
}

TEST_F(HelperSpawnEnemyTest, AJumpFollowsAnArcOfOneAndAHalfAndAClimbFacesAsTheTargetPoint) {
    // A leg of 8 with spacing 2 has a count of 4, which puts three figures at x = 2, 4 and 6.
    Entry(Pose::jump).distBetween = 2;
    Add({0, 0, 0});
    Add({8, 0, 0}, MovementType::Jump);
    const auto jumps = WithMesh(Draw(), Pose::jump);
    ASSERT_EQ(jumps.size(), 3u);
    const float heights[] = {1.125f, 1.5f, 1.125f};  // 4 * 1.5 * t * (1 - t) at t = 1/4, 1/2, 3/4
    for (std::size_t i = 0; i < jumps.size(); ++i)
        EXPECT_TRUE(engine::Near(jumps[i].position, {2.0f * static_cast<float>(i + 1), heights[i], 0}));

    enemy->wayPoints.clear();
    Add({0, 0, 0});
    // The leg is about 6.02 long, so spacing 1 gives a count of 6 and five figures. Its horizontal
    // direction is +z, a yaw of 0, while the point is turned by 180, so the check can tell the
    // point's rotation from the leg's heading.
    EnemyWayPoint& wall = Add({0, 6, 0.5f}, MovementType::Climb);
    wall.rotation = {0, 180, 0};
    const auto climbs = WithMesh(Draw(), Pose::clim);
    ASSERT_EQ(climbs.size(), 5u);
    for (const auto& figure : climbs) EXPECT_TRUE(engine::SameRotation(figure.rotation, Quaternion::Euler(0, 180, 0)));
}

TEST_F(HelperSpawnEnemyTest, ARepeatDrawsTheJumpBackOnlyToAPointOfTheRoute) {
    Entry(Pose::walk).distBetween = 100;  // one midpoint figure per leg
    Add({0, 0, 0});
    Add({4, 0, 0});
    EnemyWayPoint& last = Add({4, 0, 4});
    // A count other than 0 lets the last point lead back to the point goTo. The reference stays
    // valid through the test because no further point is added.
    last.repeatCount = -1;
    struct Case {
        int goTo;
        std::vector<Vector3> legs;  // midpoints of the drawn legs
    };
    // With goTo 0 the extra leg runs from (4, 0, 4) to the origin, with its midpoint at (2, 0, 2).
    // With goTo 1 it retraces the second leg, so the same midpoint comes twice. The indices -1 and
    // 3 lie outside the three points and add no leg.
    const Case cases[] = {
        {0, {{2, 0, 0}, {4, 0, 2}, {2, 0, 2}}},
        {1, {{2, 0, 0}, {4, 0, 2}, {4, 0, 2}}},
        {2, {{2, 0, 0}, {4, 0, 2}}},  // back to itself: a leg of no length
        {-1, {{2, 0, 0}, {4, 0, 2}}},
        {3, {{2, 0, 0}, {4, 0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goTo);
        last.goTo = c.goTo;
        std::vector<PreviewDrawCall> legs;
        for (const auto& call : WithMesh(Draw(), Pose::walk))
            if (call.color.a < 1) legs.push_back(call);  // the waiting figures are drawn at full alpha
        ASSERT_EQ(legs.size(), c.legs.size());
        for (std::size_t i = 0; i < legs.size(); ++i) EXPECT_TRUE(engine::Near(legs[i].position, c.legs[i]));
    }
    last.repeatCount = 0;  // no repeats left: no jump back
    last.goTo = 0;
    // Three waiting figures and two forward legs; a leg back would make it six.
    EXPECT_EQ(WithMesh(Draw(), Pose::walk).size(), 3u + 2u);
}

TEST_F(HelperSpawnEnemyTest, AKindWithoutPosesUsesTheDefaultSetInRedAndNoSetDrawsNothing) {
    // The palette has an entry for Soldier alone, so a Tank borrows that entry's figures but not
    // its colour.
    enemy->eType = EnemyType::Tank;
    Add({0, 0, 0});
    const auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mesh.name, MeshOf(Pose::walk));
    EXPECT_EQ(calls[0].color, Color::red);

    // The standing posture needs the walk figure, and a missing one is left out rather than
    // replaced. Entry must not be used after this, since the poses behind the removed one have
    // moved down by one.
    poses->poses.erase(poses->poses.begin() + static_cast<int>(Pose::walk));  // a figure missing from the set
    EXPECT_TRUE(Draw().empty());
    palette->enemyPoses.clear();
    EXPECT_TRUE(Draw().empty());
    EXPECT_FALSE(enemy->GetAllGizmos().MoveNext());
}

TEST_F(HelperSpawnEnemyTest, TheListingGivesEachPointsFiguresOnceAndCannotStartOver) {
    Entry(Pose::walk).offset = {0, 0, 1};
    EnemyWayPoint& plain = Add({0, 0, 0});
    plain.rotation = {0, 90, 0};
    EnemyWayPoint& inPlace = Add({5, 0, 0});  // attacks where it waits, in the same posture
    inPlace.shootMode = PoseType::Standing;
    // About 0.07 away from the point, which the listing treats as the same place.
    inPlace.attackRelativePosition = {0.05f, 0, 0.05f};
    EnemyWayPoint& stepsOut = Add({10, 0, 0}, MovementType::Walk, PoseType::Crouching);
    stepsOut.shootMode = PoseType::Standing;
    stepsOut.attackRelativePosition = {3, 0, 0};

    HelperGizmoListing listing = enemy->GetAllGizmos();
    // Appended after the listing was made and still listed as item 4. The append can move the
    // route's storage, so the point references above are not used from here on.
    enemy->wayPoints.push_back(enemy->wayPoints[0]);  // the listing reads the route as it goes
    std::vector<HelperGizmo> items;
    for (const HelperGizmo& item : listing) items.push_back(item);
    // Points 0 and 1 give one item each, point 2 gives its waiting and its attack figure, and the
    // appended copy gives one.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].index, 0);
    EXPECT_FALSE(items[0].attack);
    EXPECT_EQ(items[0].mesh.name, MeshOf(Pose::walk));
    EXPECT_TRUE(engine::Near(items[0].matrix.GetPosition(), {1, 0, 0}));
    EXPECT_TRUE(engine::SameRotation(items[0].matrix.rotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(items[1].index, 1);  // one item only: the attack figure would repeat the waiting one
    EXPECT_FALSE(items[1].attack);
    EXPECT_EQ(items[2].index, 2);
    EXPECT_EQ(items[2].mesh.name, MeshOf(Pose::crouch));
    EXPECT_EQ(items[3].index, 2);
    EXPECT_TRUE(items[3].attack);
    EXPECT_EQ(items[3].mesh.name, MeshOf(Pose::walk));  // the posture's waiting figure, not its attack one
    // The attack place is 10 + 3 = 13 along x, and the walk pose's offset adds 1 along z because
    // this point is not turned.
    EXPECT_TRUE(engine::Near(items[3].matrix.GetPosition(), {13, 0, 1}));
    EXPECT_EQ(items[4].index, 3);

    EXPECT_FALSE(listing.MoveNext());
    engine::LogCapture log;
    // A finished listing stays finished: the refused restart returns false and logs an error, and
    // the next MoveNext still fails.
    EXPECT_FALSE(listing.Reset());
    EXPECT_TRUE(log.ContainsError("cannot be started over"));
    EXPECT_FALSE(listing.MoveNext());

    // The drawing still shows both figures and the line of the point that attacks in place.
    enemy->wayPoints.resize(2);
    PreviewRecorder drawn;
    enemy->OnDrawSelected(drawn);
    // Of the two points left only the second attacks, hence one line. Unlike the listing, the
    // drawing shows the attack with the posture's shooting mesh and does not drop it for being in
    // place.
    EXPECT_EQ(drawn.Count(Kind::Line), 1u);
    EXPECT_EQ(WithMesh(drawn.calls(), Pose::stand_shot).size(), 1u);
}

// A marker whose timed preview is running.
class RunningPreview : public HelperSpawnEnemy {
public:
    // The base marker's StartSimulation leaves this flag false, so the subclass sets it directly.
    RunningPreview() { m_Simulating = true; }
};

TEST_F(HelperSpawnEnemyTest, WhileAPreviewRunsEveryFigureIsDrawnWithAFifthOfItsAlpha) {
    auto* running = GameObject::Create("Running")->AddComponent<RunningPreview>();
    running->eType = EnemyType::Soldier;
    EnemyWayPoint point;
    point.idleMode = PoseType::Standing;
    point.shootMode = PoseType::Standing;
    point.attackRelativePosition = {0, 0, 2};
    // Both points are copies with the same attack; only the second is then moved and given a way
    // to be reached. Its leg of 4 with spacing 1 has a count of 4 and so three figures.
    running->wayPoints = {point, point};
    running->wayPoints[1].position = {4, 0, 0};
    running->wayPoints[1].reachMode = MovementType::Run;
    PreviewRecorder drawn;
    running->OnDrawSelected(drawn);
    const Color faded = kSoldierColor * Color(1, 1, 1, 0.2f);
    const auto& calls = drawn.calls();
    ASSERT_EQ(calls.size(),
              3u + 3u + 3u);  // per point: figure, line, attack figure; three run figures between
    EXPECT_EQ(calls[0].color, faded);
    EXPECT_EQ(calls[1].color, faded * Color(0.5f, 0.5f, 0.5f, 1));
    // The calls run along the route: 0 to 2 belong to the first point, 3 to 5 to the leg and 6 to
    // 8 to the second point. The fade multiplies the leg's own alpha of 0.4, which gives 0.08.
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(calls[i].mesh.name, MeshOf(Pose::run));
        EXPECT_FLOAT_EQ(calls[i].color.a, 0.4f * 0.2f);
    }
}

// A preview enemy that does nothing but note the camera of each life bar call, so the length of
// the list is the number of refreshes.
class CountingSimulator : public engine::Kestrane, public IEnemySimulator {
public:
    std::vector<engine::Camera*> views;
    bool Dead() const override { return false; }
    engine::GameObject* PreviewObject() const override { return gameObject(); }
    void Simulate(float /*dt*/) override {}
    void SetEnemyData(const StageEnemyData& /*enemyData*/, const engine::Vector3& /*playerPos*/, int /*chapter*/,
                      const engine::Vector2& /*dieTimeRange*/) override {}
    void DrawLifeBar(engine::Camera* view) override { views.push_back(view); }
};

TEST_F(HelperSpawnEnemyTest, LifeBarsOfThePreviewEnemiesStillThereAreRefreshedInOrder) {
    auto* first = GameObject::Create("A")->AddComponent<CountingSimulator>();
    auto* gone = GameObject::Create("B")->AddComponent<CountingSimulator>();
    auto* third = GameObject::Create("C")->AddComponent<CountingSimulator>();
    enemy->simulators = {first, gone, third};
    // The marker's list still has an entry for the destroyed enemy. The update has to skip it and
    // go on, since the third enemy behind it must be refreshed too, and exactly once.
    engine::Object::DestroyImmediate(gone->gameObject());
    auto* view = GameObject::Create("View")->AddComponent<engine::Camera>();
    enemy->UpdateLifebars(view);
    EXPECT_EQ(first->views, std::vector<engine::Camera*>{view});
    EXPECT_EQ(third->views, std::vector<engine::Camera*>{view});
}

}  // namespace
}  // namespace drennvale
