/*
 * Checks what the stage markers draw as their preview, by letting them draw into a recorder and
 * reading the calls back in order. Meshes, colours and sizes come from a shared palette, so tests
 * change the palette and draw again to see the fallbacks for missing meshes. The stage marker
 * gathers the markers below it into a clamped box, which is checked both as bounds and as a
 * drawing. The last tests cover the lookup of enemy pose sets, colours and single figures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/PreviewDrawer.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/stage/Game.h"
#include "game/stage/HelperEnemyPoses.h"
#include "game/stage/HelperManager.h"
#include "game/stage/HelperSpawnBarrel.h"
#include "game/stage/HelperSpawnCollider.h"
#include "game/stage/HelperSpawnEnemy.h"
#include "game/stage/HelperSpawnPlayer.h"
#include "game/stage/HelperSpawnTarget.h"
#include "game/stage/HelperStage.h"
#include "tests/engine/math/MathTestUtil.h"

namespace drennvale {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PreviewRecorder;
using engine::Quaternion;
using engine::Vector3;
using Kind = engine::PreviewDrawCall::Kind;
using Pose = HelperEnemyPoses::Pose;
using MovementType = EnemyWayPoint::MovementType;
using PoseType = EnemyWayPoint::PoseType;

// A scene with the palette and a stage object to place markers under.
struct MarkerScene {
    // Must stay the first member: the ones after it create game objects in their initialisers, and
    // members are built in the order of declaration and destroyed in reverse.
    engine::Engine engine;
    HelperManager* palette = GameObject::Create("HelperManager")->AddComponent<HelperManager>();
    GameObject* stageObject = GameObject::Create("Stage");
    HelperStage* stage = stageObject->AddComponent<HelperStage>();

    // Puts the marker below the stage object, where the stage looks for what it encloses. The
    // transform is complete before the component is added.
    template <class Marker>
    Marker* Place(const Vector3& position, const Vector3& euler = Vector3::zero) {
        GameObject* object = GameObject::Create("Marker", stageObject->transform());
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Marker>();
    }

    // Each pair is a way point's position and its attack offset relative to that point. The enemy
    // object itself stands at the origin, which matters when bounds are read.
    HelperSpawnEnemy* Route(std::initializer_list<std::pair<Vector3, Vector3>> points) {
        auto* enemy = Place<HelperSpawnEnemy>(Vector3::zero);
        for (const auto& [position, attack] : points) {
            EnemyWayPoint point;
            point.position = position;
            point.attackRelativePosition = attack;
            enemy->wayPoints.push_back(point);
        }
        return enemy;
    }
};

// Inheriting the scene gives each test a new engine, palette and stage, and lets the bodies use
// its members directly.
class HelperMarkersTest : public ::testing::Test, public MarkerScene {};

TEST_F(HelperMarkersTest, ThePlacedPaletteIsTheOneUsed) { EXPECT_EQ(HelperManager::Instance(), palette); }

// Runs without the fixture, since a MarkerScene would already have placed a palette; only an
// engine is needed for the request to create one.
TEST(HelperManagerTest, WithoutAPlacedPaletteAnEmptyOneWithTheDefaultsIsMade) {
    engine::Engine engine;
    HelperManager* made = HelperManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->colorPlayer, Color(0, 0, 1, 1));
    EXPECT_EQ(made->colorStage, Color(1, 1, 1, 1));
    EXPECT_EQ(made->colorCollider, Color(0, 1, 0, 0.7f));
    EXPECT_EQ(made->colorBarrel, Color(0, 1, 0, 0.7f));
    EXPECT_EQ(made->colorTarget, Color(1, 1, 1, 1));
    EXPECT_EQ(made->sizeArrow, 5);
    EXPECT_EQ(made->sizePlayer, 3);
    EXPECT_TRUE(made->meshPlayer.empty());
    EXPECT_TRUE(made->enemyPoses.empty());
}

TEST_F(HelperMarkersTest, ThePlayerStartDrawsItsFigureLineAndFiveArrowsOrOnlyTheLineWithoutMeshes) {
    auto* start = Place<HelperSpawnPlayer>({1, 0, 2}, {0, 90, 0});  // facing +x
    const Vector3 forward{1, 0, 0};
    struct Case {
        bool figure, arrows;
        std::size_t meshes;
    };
    // Both handles are set or emptied anew in each round, so no mesh is left over from the case
    // before. The counts add up as one figure plus five arrows.
    for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 5}, Case{true, true, 6}}) {
        palette->meshPlayer = c.figure ? engine::ModelHandle{"player"} : engine::ModelHandle{};
        palette->meshArrow = c.arrows ? engine::ModelHandle{"arrow"} : engine::ModelHandle{};
        PreviewRecorder drawn;
        start->OnDrawSelected(drawn);
        SCOPED_TRACE(testing::Message() << "figure " << c.figure << ", arrows " << c.arrows);
        ASSERT_EQ(drawn.Count(Kind::Line), 1u);
        ASSERT_EQ(drawn.Count(Kind::Mesh), c.meshes);
        for (const auto& call : drawn.calls()) EXPECT_EQ(call.color, palette->colorPlayer);
        // The line runs three units along the facing direction, from x = 1 to x = 4, and is drawn
        // whether or not there are meshes.
        const auto line = drawn.Of(Kind::Line)[0];
        EXPECT_TRUE(engine::Near(line.position, {1, 0, 2}));
        EXPECT_TRUE(engine::Near(line.end, {4, 0, 2}));
        if (c.figure) {  // the figure comes first, lifted by a fifth of its size
            const auto& figure = drawn.calls()[0];
            EXPECT_EQ(figure.mesh.name, "player");
            // The figure's size is 3, and a fifth of that gives the height of 0.6.
            EXPECT_TRUE(engine::Near(figure.position, {1, 0.6f, 2}));
            EXPECT_TRUE(engine::SameRotation(figure.rotation, Quaternion::LookRotation(forward)));
            EXPECT_EQ(figure.scale, Vector3(3, 3, 3));
        }
        if (c.arrows) {
            const auto meshes = drawn.Of(Kind::Mesh);
            // The right-hand rotation applies first, so the arrow is tipped by 90 degrees about
            // its own x axis and then turned to face forward. Swapping the factors would give
            // another rotation.
            const Quaternion tipped = Quaternion::LookRotation(forward, Vector3::up) * Quaternion::Euler(90, 0, 0);
            for (int i = 1; i <= 5; ++i) {
                // Counts from the end because the figure, when drawn, takes index 0: the arrows
                // are at 1 to 5 of six meshes, or at 0 to 4 of five. They stand one unit apart,
                // from x = 2 to x = 6.
                const auto& arrow = meshes[meshes.size() - 5 + static_cast<std::size_t>(i - 1)];
                EXPECT_EQ(arrow.mesh.name, "arrow");
                EXPECT_TRUE(engine::Near(arrow.position, Vector3{1, 0, 2} + forward * static_cast<float>(i)));
                EXPECT_TRUE(engine::SameRotation(arrow.rotation, tipped));
                EXPECT_EQ(arrow.scale, Vector3(5, 5, 5));
            }
        }
    }
}

TEST_F(HelperMarkersTest, ACoverBoxIsDrawnInThePlayerColourAnyOtherInTheColliderColour) {
    palette->meshCollider = {"box"};
    auto* box = Place<HelperSpawnCollider>({3, 1, 4}, {0, 30, 0});
    // Three different sizes, so that swapped axes would be noticed.
    box->transform()->SetLocalScale({2, 3, 4});
    // The flag changes just the colour; mesh, position, rotation and scale are the same in both
    // rounds.
    for (bool cover : {true, false}) {
        box->cover = cover;
        PreviewRecorder drawn;
        box->OnDrawSelected(drawn);
        ASSERT_EQ(drawn.calls().size(), 1u);
        const auto& call = drawn.calls()[0];
        EXPECT_EQ(call.kind, Kind::WireMesh);
        EXPECT_EQ(call.color, cover ? palette->colorPlayer : palette->colorCollider);
        EXPECT_EQ(call.mesh.name, "box");
        EXPECT_EQ(call.subMesh, 0);
        EXPECT_EQ(call.position, Vector3(3, 1, 4));
        EXPECT_TRUE(engine::SameRotation(call.rotation, Quaternion::Euler(0, 30, 0)));
        EXPECT_EQ(call.scale, Vector3(2, 3, 4));  // the box's size
    }
    palette->meshCollider = {};  // no box mesh: a wire box of its size still shows it
    PreviewRecorder drawn;
    box->OnDrawSelected(drawn);
    ASSERT_EQ(drawn.Count(Kind::WireCube), 1u);
    EXPECT_TRUE(engine::Near(drawn.calls()[0].scale, {2, 3, 4}));
}

TEST_F(HelperMarkersTest, BarrelsShowTheirBlastRadiusAndTargetsTheirMesh) {
    auto* game = GameObject::Create("Game")->AddComponent<Game>();
    // The barrel's radius is read from the running game's data, so a Game with data has to exist
    // before the barrel draws.
    game->data = std::make_shared<GameData>();
    game->data->barrelRadius = 4.5f;
    auto* barrel = Place<HelperSpawnBarrel>({1, 0, 1}, {0, 45, 0});
    auto* target = Place<HelperSpawnTarget>({2, 0, 2}, {0, 10, 0});

    PreviewRecorder bare;  // no meshes: the sphere alone, and nothing for the target
    barrel->OnDrawSelected(bare);
    target->OnDrawSelected(bare);
    ASSERT_EQ(bare.calls().size(), 1u);
    EXPECT_EQ(bare.calls()[0].kind, Kind::WireSphere);

    palette->meshBarrel = {"barrel"};
    palette->meshTarget = {"target"};
    PreviewRecorder drawn;
    barrel->OnDrawSelected(drawn);
    target->OnDrawSelected(drawn);
    // The barrel gives two calls, its mesh and then the sphere, and the target one. The checks
    // below go by index and so also fix this order.
    ASSERT_EQ(drawn.calls().size(), 3u);
    const auto& mesh = drawn.calls()[0];
    EXPECT_EQ(mesh.mesh.name, "barrel");
    EXPECT_EQ(mesh.subMesh, 0);
    EXPECT_EQ(mesh.scale, Vector3(2, 2, 2));
    EXPECT_EQ(mesh.color, palette->colorBarrel);
    const auto& sphere = drawn.calls()[1];
    EXPECT_EQ(sphere.kind, Kind::WireSphere);
    EXPECT_EQ(sphere.position, Vector3(1, 0, 1));
    EXPECT_EQ(sphere.radius, 4.5f);
    EXPECT_EQ(sphere.color, palette->colorBarrel);
    const auto& board = drawn.calls()[2];
    EXPECT_EQ(board.mesh.name, "target");
    EXPECT_EQ(board.scale, Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(board.color, palette->colorTarget);
    EXPECT_TRUE(engine::SameRotation(board.rotation, Quaternion::Euler(0, 10, 0)));
}

// The size is held between 4 and 50 across and between 4 and 10 in height, while the centre stays
// that of the unclamped box. Each case places its markers through a function, as it gets a scene
// of its own only in the loop.
TEST(HelperStageTest, BoundsOfTheStartRoutesAndBoxesClampedAcrossAndInHeight) {
    using T = MarkerScene;
    struct Case {
        const char* name;
        std::function<void(MarkerScene&)> place;
        Vector3 center, size;
    };
    const Case cases[] = {
        {"only a player start",
         [](T& t) {
             t.Place<HelperSpawnPlayer>({1, 2, 3});
         },
         {1, 2, 3},
         {4, 4, 4}},
        {"markers over 80 x 30 x 80",
         [](T& t) {
             // The markers span 80 x 30 x 80 around (40, 15, 40); the size is cut to 50 x 10 x 50
             // and the centre is kept.
             t.Place<HelperSpawnPlayer>({0, 0, 0});
             t.Route({{{80, 30, 80}, {0, 0, 0}}});
         },
         {40, 15, 40},
         {50, 10, 50}},
        {"an attack offset beyond the other markers",
         [](T& t) {
             // The offset is added to the way point, (2, 0, 2) + (20, 0, -30) = (22, 0, -28). So x
             // runs from 0 to 22 and z from -28 to 2, which gives the centre (11, 0, -13).
             t.Place<HelperSpawnPlayer>({0, 0, 0});
             t.Route({{{2, 0, 2}, {20, 0, -30}}});
         },
         {11, 0, -13},
         {22, 4, 30}},
        {"a box counts with its size, its rotation ignored",
         [](T& t) {
             // Unrotated, the box covers x 8 to 12, y 0 to 2 and z -3 to 3. With the start at the
             // origin that makes 12 x 2 x 6, and the height of 2 is raised to 4.
             t.Place<HelperSpawnPlayer>({0, 0, 0});
             auto* box = t.Place<HelperSpawnCollider>({10, 1, 0}, {0, 45, 0});
             box->transform()->SetLocalScale({4, 2, 6});
         },
         {6, 1, 0},
         {12, 4, 6}},
        {"barrels, targets and inactive markers do not count",
         [](T& t) {
             // Had any of the three others counted, the box would reach 30 or 40 units out instead
             // of keeping the smallest size around the start.
             t.Place<HelperSpawnPlayer>({0, 0, 0});
             t.Place<HelperSpawnBarrel>({30, 0, 0});
             t.Place<HelperSpawnTarget>({0, 0, 30});
             t.Route({{{0, 0, 40}, {0, 0, 0}}})->gameObject()->SetActive(false);
         },
         {0, 0, 0},
         {4, 4, 4}},
        {"no player start: the other markers alone",
         [](T& t) {
             // The enemy object at the origin does not count, only its way points: x runs from 10
             // to 20, not from 0.
             t.Route({{{10, 0, 0}, {0, 0, 0}}, {{20, 0, 0}, {0, 0, 0}}});
         },
         {15, 0, 0},
         {10, 4, 4}},
        {"no markers at all: a small box at the stage object",
         [](T& t) {
             t.stageObject->transform()->SetPosition({5, 0, 5});
         },
         {5, 0, 5},
         {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, with its own engine, keeps markers of one case out of the
        // bounds of the next. This is also why the test does not use the fixture.
        MarkerScene scene;
        c.place(scene);
        const engine::Bounds bounds = scene.stage->GetBounds();
        EXPECT_TRUE(engine::Near(bounds.center, c.center));
        EXPECT_TRUE(engine::Near(bounds.size(), c.size));

        PreviewRecorder drawn;  // the stage's own preview is that box
        scene.stage->OnDrawSelected(drawn);
        ASSERT_EQ(drawn.calls().size(), 1u);
        EXPECT_EQ(drawn.calls()[0].kind, Kind::WireCube);
        EXPECT_EQ(drawn.calls()[0].color, scene.palette->colorStage);
        EXPECT_TRUE(engine::Near(drawn.calls()[0].position, c.center));
        EXPECT_TRUE(engine::Near(drawn.calls()[0].scale, c.size));
    }
}

// Builds a set with one entry for each pose given, in that order, and a mesh name made from the
// pose's number so that entries can be told apart.
HelperEnemyPoses* PoseSet(std::initializer_list<Pose> poses, const char* noneMesh = "none-default") {
    auto* set = GameObject::Create("Poses")->AddComponent<HelperEnemyPoses>();
    set->noneMesh = {noneMesh};
    for (Pose pose : poses) {
        HelperEnemyPoses::PoseData data;
        data.type = pose;
        // The none entry is left without a mesh, so that a lookup has to fall back on noneMesh.
        if (pose != Pose::none) data.Mesh = {"mesh" + std::to_string(static_cast<int>(pose))};
        set->poses.push_back(data);
    }
    return set;
}

TEST_F(HelperMarkersTest, PoseSetsAndColoursByKindFallBackToTheFirstEntryInRed) {
    EXPECT_EQ(palette->GetEnemyPoseHelper(EnemyType::Soldier), nullptr);  // no entries at all
    EXPECT_EQ(palette->GetEnemyColor(EnemyType::Soldier), Color::red);
    HelperEnemyPoses* soldiers = PoseSet({Pose::walk});
    HelperEnemyPoses* tanks = PoseSet({Pose::run});
    palette->enemyPoses = {{EnemyType::Soldier, soldiers, Color::yellow}, {EnemyType::Tank, tanks, Color::cyan}};
    EXPECT_EQ(palette->GetEnemyPoseHelper(EnemyType::Tank), tanks);
    EXPECT_EQ(palette->GetEnemyColor(EnemyType::Tank), Color::cyan);
    // An unlisted kind gets the first entry's poses but not its yellow: the colour is red, the
    // same as with no entries.
    EXPECT_EQ(palette->GetEnemyPoseHelper(EnemyType::Sniper), soldiers);
    EXPECT_EQ(palette->GetEnemyColor(EnemyType::Sniper), Color::red);
}

TEST_F(HelperMarkersTest, WaysOfMovingAndPosturesPickTheirFigures) {
    // Holds every pose expected below and starts with roll, so a lookup that just returned the
    // first entry would fail.
    HelperEnemyPoses* set = PoseSet({Pose::roll, Pose::prone, Pose::walk, Pose::run, Pose::clim, Pose::crouch,
                                     Pose::stand_shot, Pose::prone_shot, Pose::crouch_shot, Pose::none, Pose::jump});
    const std::pair<MovementType, Pose> moves[] = {
        {MovementType::None, Pose::none},
        {MovementType::Walk, Pose::walk},
        {MovementType::Run, Pose::run},
        {MovementType::Crouch, Pose::crouch},
        {MovementType::Roll, Pose::roll},
        {MovementType::Climb, Pose::clim},
        {MovementType::Crawl, Pose::prone},
        {MovementType::Jump, Pose::jump},
        {static_cast<MovementType>(8), Pose::walk},
        {static_cast<MovementType>(-1), Pose::walk},
    };
    for (const auto& [move, pose] : moves) {
        const auto found = set->GetPose(move);
        ASSERT_TRUE(found.has_value()) << static_cast<int>(move);
        EXPECT_EQ(found->type, pose) << static_cast<int>(move);
    }
    struct Posture {
        PoseType type;
        Pose waiting, attacking;
    };
    // Attacking changes the figure of the three real postures only. None stays none, and the
    // unlisted value 7 walks in both states.
    const Posture postures[] = {
        {PoseType::None, Pose::none, Pose::none},
        {PoseType::Standing, Pose::walk, Pose::stand_shot},
        {PoseType::Crouching, Pose::crouch, Pose::crouch_shot},
        {PoseType::Crawling, Pose::prone, Pose::prone_shot},
        {static_cast<PoseType>(7), Pose::walk, Pose::walk},
    };
    for (const Posture& p : postures) {
        // The result is read without checking that there is one, so a pose added to the table must
        // also be added to the set above.
        EXPECT_EQ(set->GetPose(p.type, false)->type, p.waiting) << static_cast<int>(p.type);
        EXPECT_EQ(set->GetPose(p.type, true)->type, p.attacking) << static_cast<int>(p.type);
    }
}

TEST_F(HelperMarkersTest, TheNoneFigureBorrowsTheDefaultMeshWithoutWritingIntoThePoseSet) {
    HelperEnemyPoses* set = PoseSet({Pose::walk, Pose::none});
    // Asking twice would reveal a first lookup that had stored the borrowed mesh in the set.
    for (int ask = 0; ask < 2; ++ask) {  // a later request gives the same figure
        const auto none = set->GetPose(Pose::none);
        ASSERT_TRUE(none.has_value());
        EXPECT_EQ(none->Mesh.name, "none-default");
    }
    EXPECT_TRUE(set->poses[1].Mesh.empty());  // the authored entry is as it was
    // A mesh of the entry's own wins over the default.
    set->poses[1].Mesh = {"own"};
    EXPECT_EQ(set->GetPose(Pose::none)->Mesh.name, "own");
    EXPECT_FALSE(set->GetPose(Pose::jump).has_value());  // not in the set
    // An empty set has no figure even for walking, so callers must be ready for no result.
    EXPECT_FALSE(PoseSet({})->GetPose(MovementType::Walk).has_value());
    EXPECT_EQ(HelperEnemyPoses().poses.capacity(), 6u);
}

}  // namespace
}  // namespace drennvale
