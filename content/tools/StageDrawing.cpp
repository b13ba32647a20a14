/*
 * Draws a stage layout from above as an SVG picture for level designers. WriteStageSvg loads the
 * layout, builds a palette of helper meshes and colours, turns the layout into marker objects and
 * lets those markers draw themselves into a TopDownSvgDrawer. The drawer is given flat outlines
 * under the same names as the palette's meshes, so the two lists must stay in step. The palette
 * has to exist before labels are written, because they take their colours from HelperManager's
 * instance.
 */
#include "content/tools/StageDrawing.h"

#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string_view>
#include <vector>

#include "content/templates/DataTemplates.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/AssetManager.h"
#include "game/stage/HelperManager.h"
#include "game/stage/HelperSpawnBarrel.h"
#include "game/stage/HelperSpawnCollider.h"
#include "game/stage/HelperSpawnEnemy.h"
#include "game/stage/HelperSpawnPlayer.h"
#include "game/stage/HelperSpawnTarget.h"
#include "game/stage/HelperStage.h"
#include "game/stage/HelperStageBuilder.h"
#include "game/stage/TopDownSvgDrawer.h"

namespace content {

using drennvale::EnemyType;
using drennvale::HelperEnemyPoses;
using drennvale::HelperManager;
using engine::Color;
using engine::Vector3;
using Pose = HelperEnemyPoses::Pose;

namespace {

// Each name is used twice, to load the model for the palette and as the key of its outline in
// SetOutlines.
constexpr std::string_view kArrow = "helper_arrow";
constexpr std::string_view kPlayer = "helper_player";
constexpr std::string_view kBox = "helper_box";
constexpr std::string_view kBarrel = "helper_barrel";
constexpr std::string_view kTarget = "helper_target";

// Returns an empty handle both for an empty name and for a model that cannot be found, so callers
// need no check of their own.
engine::ModelHandle Model(std::string_view name) {
    if (name.empty()) return {};
    auto model = engine::Resources::Model(name);
    return model ? *model : engine::ModelHandle{};
}

// The figure families: soldiers show each pose with its own figure; machines one figure for every pose.
enum class Family { Soldier, Vehicle, Drone, Mech, Turret };

// Ties an enemy type to its figure family and its colour, which is used for its route label too.
struct Kind {
    EnemyType type;
    Family family;
    Color color;
};

// BuildPalette makes one palette entry per row, in this order. A new enemy type needs a row here
// to get its poses and colour.
constexpr std::array kKinds{
    Kind{EnemyType::Soldier, Family::Soldier, {1.0f, 0.55f, 0.2f, 1}},
    Kind{EnemyType::Rocketeer, Family::Soldier, {1.0f, 0.3f, 0.3f, 1}},
    Kind{EnemyType::Sniper, Family::Soldier, {0.8f, 0.5f, 1.0f, 1}},
    Kind{EnemyType::Grenader, Family::Soldier, {0.6f, 0.9f, 0.3f, 1}},
    Kind{EnemyType::Gunner, Family::Soldier, {1.0f, 0.85f, 0.3f, 1}},
    Kind{EnemyType::ShotGun, Family::Soldier, {0.95f, 0.6f, 0.6f, 1}},
    Kind{EnemyType::Flammer, Family::Soldier, {1.0f, 0.45f, 0.0f, 1}},
    Kind{EnemyType::Melee, Family::Soldier, {0.9f, 0.9f, 0.9f, 1}},
    Kind{EnemyType::Helicopter, Family::Vehicle, {0.3f, 0.9f, 0.9f, 1}},
    Kind{EnemyType::Tank, Family::Vehicle, {0.55f, 0.75f, 0.35f, 1}},
    Kind{EnemyType::ArmoredCar, Family::Vehicle, {0.85f, 0.75f, 0.5f, 1}},
    Kind{EnemyType::Chopper, Family::Vehicle, {0.4f, 0.7f, 1.0f, 1}},
    Kind{EnemyType::BotSpider, Family::Drone, {0.9f, 0.4f, 0.8f, 1}},
    Kind{EnemyType::BotOrb, Family::Drone, {0.7f, 0.6f, 1.0f, 1}},
    Kind{EnemyType::DroneShotgun, Family::Drone, {0.5f, 1.0f, 0.7f, 1}},
    Kind{EnemyType::DroneGunner, Family::Drone, {0.4f, 0.9f, 0.5f, 1}},
    Kind{EnemyType::MechaBiped, Family::Mech, {1.0f, 0.6f, 0.8f, 1}},
    Kind{EnemyType::MechaSpider, Family::Mech, {0.9f, 0.5f, 0.5f, 1}},
    Kind{EnemyType::TurretGatling, Family::Turret, {1.0f, 1.0f, 0.5f, 1}},
};

// The figure and the distance between figures for one soldier pose.
struct PoseLook {
    Pose pose;
    const char* mesh;
    float spacing;
};

// The three shooting poses share one mesh, and `none` has an empty name, which Model turns into an
// empty handle. Machines walk this list too, but take just the pose from it.
constexpr std::array kSoldierPoses{
    PoseLook{Pose::roll, "helper_pose_roll", 1.0f},        PoseLook{Pose::prone, "helper_pose_prone", 1.2f},
    PoseLook{Pose::walk, "helper_pose_walk", 1.5f},        PoseLook{Pose::run, "helper_pose_run", 2.0f},
    PoseLook{Pose::clim, "helper_pose_clim", 0.8f},        PoseLook{Pose::crouch, "helper_pose_crouch", 1.2f},
    PoseLook{Pose::stand_shot, "helper_pose_shot", 1.5f},  PoseLook{Pose::prone_shot, "helper_pose_shot", 1.5f},
    PoseLook{Pose::crouch_shot, "helper_pose_shot", 1.5f}, PoseLook{Pose::none, "", 1.5f},
    PoseLook{Pose::jump, "helper_pose_jump", 0.8f},
};

// Called for machine families alone, so the default case stands for turrets. A new family would be
// drawn as a turret until it gets a case.
const char* MachineMesh(Family family) {
    switch (family) {
        case Family::Vehicle: return "helper_pose_vehicle";
        case Family::Drone: return "helper_pose_drone";
        case Family::Mech: return "helper_pose_mech";
        default: return "helper_pose_turret";
    }
}

// Must list the same families as MachineMesh; the result also sets the spacing in BuildPoses.
float MachineScale(Family family) {
    switch (family) {
        case Family::Vehicle: return 2.5f;
        case Family::Drone: return 1.5f;
        case Family::Mech: return 2.5f;
        default: return 2.0f;
    }
}

// Fills one entry per pose for an enemy kind. Soldiers take mesh and spacing from the table and
// keep the default scale, while machines repeat one mesh at their family's scale.
HelperEnemyPoses* BuildPoses(engine::Transform* parent, const Kind& kind) {
    auto* poses =
        engine::GameObject::Create("Poses " + drennvale::ToString(kind.type), parent)->AddComponent<HelperEnemyPoses>();
    poses->noneMesh = Model("helper_pose_none");
    for (const PoseLook& look : kSoldierPoses) {
        HelperEnemyPoses::PoseData data;
        data.type = look.pose;
        if (kind.family == Family::Soldier) {
            data.Mesh = Model(look.mesh);
            data.distBetween = look.spacing;
        } else {
            // `none` stays without a figure for machines as it does for soldiers.
            data.Mesh = look.pose == Pose::none ? engine::ModelHandle{} : Model(MachineMesh(kind.family));
            data.scale = MachineScale(kind.family);
            // Spacing grows with the figure so that large machines do not crowd: a vehicle at
            // scale 2.5 gets 6.25, a drone at 1.5 gets 3.75.
            data.distBetween = MachineScale(kind.family) * 2.5f;
        }
        poses->poses.push_back(std::move(data));
    }
    return poses;
}

// The palette the level designers use for stage pictures.
HelperManager* BuildPalette() {
    engine::GameObject* root = engine::GameObject::Create("HelperManager");
    auto* palette = root->AddComponent<HelperManager>();
    palette->meshArrow = Model(kArrow);
    palette->meshPlayer = Model(kPlayer);
    palette->meshCollider = Model(kBox);
    palette->meshBarrel = Model(kBarrel);
    palette->meshTarget = Model(kTarget);
    palette->colorCollider = {0.3f, 0.85f, 0.3f, 0.8f};
    palette->colorBarrel = {1.0f, 0.35f, 0.2f, 0.9f};
    palette->colorPlayer = {0.35f, 0.55f, 1.0f, 1};
    // The pose objects are children of the palette's root, so they belong to the same tree as the
    // manager that refers to them.
    for (const Kind& kind : kKinds)
        palette->enemyPoses.push_back({kind.type, BuildPoses(root->transform(), kind), kind.color});
    return palette;
}

// An arrowhead pointing along +z with a notch in its back. Chevron(0.4, 0.55) has its tip at z =
// 0.275, rear corners at x = ±0.2, z = -0.275, and the notch at z = -0.11.
std::vector<Vector3> Chevron(float width, float length) {
    return {{0, 0, length * 0.5f},
            {width * 0.5f, 0, -length * 0.5f},
            {0, 0, -length * 0.2f},
            {-width * 0.5f, 0, -length * 0.5f}};
}

// A regular polygon whose first corner lies on +z, since x uses the sine and z the cosine.
// Ring(0.35, 4) is therefore a diamond with corners on the axes, not an upright square. Zero
// corners give an empty list.
std::vector<Vector3> Ring(float radius, int corners) {
    std::vector<Vector3> points;
    for (int i = 0; i < corners; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::sin(angle), 0, radius * std::cos(angle)});
    }
    return points;
}

// A rectangle centred on the origin: Bar(1.0, 0.12) reaches 0.5 to each side in x and 0.06 in z.
std::vector<Vector3> Bar(float width, float depth) {
    return {{-width * 0.5f, 0, -depth * 0.5f},
            {width * 0.5f, 0, -depth * 0.5f},
            {width * 0.5f, 0, depth * 0.5f},
            {-width * 0.5f, 0, depth * 0.5f}};
}

// The shapes seen from above of the palette's meshes (each in its own frame, 1 unit of the mesh's scale).
void SetOutlines(drennvale::TopDownSvgDrawer& svg) {
    svg.SetOutline(std::string(kArrow), {{0, 0.12f, 0}, {0.05f, 0, 0}, {-0.05f, 0, 0}});  // points along its up axis
    svg.SetOutline(std::string(kPlayer), Chevron(0.4f, 0.55f));
    svg.SetOutline(std::string(kBarrel), Ring(0.3f, 8));
    svg.SetOutline(std::string(kTarget), Bar(1.0f, 0.12f));
    svg.SetOutline("helper_pose_walk", Chevron(0.55f, 0.7f));
    svg.SetOutline("helper_pose_run", Chevron(0.45f, 0.9f));
    svg.SetOutline("helper_pose_crouch", Chevron(0.5f, 0.5f));
    svg.SetOutline("helper_pose_prone", Chevron(0.35f, 1.2f));
    svg.SetOutline("helper_pose_roll", Ring(0.3f, 8));
    svg.SetOutline("helper_pose_clim", Bar(0.6f, 0.15f));
    svg.SetOutline("helper_pose_jump", Ring(0.35f, 4));
    // A narrow nose from z = 0.2 to 0.75 on a wider body shows the direction of fire; the turret's
    // outline below uses the same idea.
    svg.SetOutline("helper_pose_shot",
                   {{0, 0, 0.75f}, {0.08f, 0, 0.2f}, {0.3f, 0, -0.35f}, {-0.3f, 0, -0.35f}, {-0.08f, 0, 0.2f}});
    svg.SetOutline("helper_pose_none", Ring(0.2f, 4));
    svg.SetOutline("helper_pose_vehicle",
                   {{0, 0, 0.8f}, {0.5f, 0, 0.4f}, {0.5f, 0, -0.8f}, {-0.5f, 0, -0.8f}, {-0.5f, 0, 0.4f}});
    svg.SetOutline("helper_pose_drone", Ring(0.4f, 6));
    svg.SetOutline("helper_pose_mech", Chevron(0.8f, 0.8f));
    svg.SetOutline("helper_pose_turret",
                   {{0, 0, 0.9f}, {0.08f, 0, 0.3f}, {0.35f, 0, 0}, {0, 0, -0.35f}, {-0.35f, 0, 0}, {-0.08f, 0, 0.3f}});
}

// Wraps each marker of one type in its own group, with ids such as "route-0" and "route-1" and a
// shared class name. Numbering restarts for each marker type, so the prefix keeps ids apart.
template <class Marker>
void DrawGroup(const drennvale::HelperStage& stage, drennvale::TopDownSvgDrawer& svg, std::string_view prefix,
               std::string_view className) {
    int index = 0;
    for (Marker* marker : stage.gameObject()->template GetComponentsInChildren<Marker>()) {
        svg.BeginGroup(std::string(prefix) + "-" + std::to_string(index++), className);
        marker->OnDrawSelected(svg);
        svg.EndGroup();
    }
}

// Names each route at its first point, so a designer can tell the entries apart.
void LabelMarkers(const drennvale::HelperStage& stage, drennvale::TopDownSvgDrawer& svg) {
    const HelperManager& palette = *HelperManager::Instance();
    svg.BeginGroup("labels", "labels");
    std::vector<Vector3> placed;
    // Routes often start side by side: a label close to an earlier one moves a line down.
    auto place = [&placed](Vector3 at) {
        // Moving down from one label can bring the text close to another, so a pass that moved it
        // is followed by a new one. With labels at z = 10 and 8.8 in the same column, a third
        // wanted at 10 goes to 8.8 and then to 7.6.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Vector3& other : placed)
                if (std::abs(other.x - at.x) < 8 && std::abs(other.z - at.z) < 1.2f) {
                    at.z = other.z - 1.2f;
                    moved = true;
                }
        }
        // The final position is remembered, not the wanted one, so later labels, including the
        // player's, keep away from where the text really is.
        placed.push_back(at);
        return at;
    };
    int index = 0;
    for (const auto* enemy : stage.gameObject()->GetComponentsInChildren<drennvale::HelperSpawnEnemy>()) {
        // Counted before the skip below, so a route without points still uses up its number. This
        // keeps the label's number equal to the one in the "route-N" id from DrawGroup, which
        // walks the same list.
        const int entry = index++;
        // The label sits at the first point, and front() on an empty vector is undefined.
        if (enemy->wayPoints.empty()) continue;
        std::string text = std::to_string(entry) + " " + drennvale::ToString(enemy->eType);
        // A staged enemy is marked as such in place of its count; others end in a count such as
        // "x3".
        text += enemy->isCinematic ? " (staged)" : " x" + std::to_string(enemy->spawnCount);
        svg.SetColor(palette.GetEnemyColor(enemy->eType));
        svg.Label(place(enemy->wayPoints.front().position), text);
    }
    // A stage without a player marker simply gets no start label.
    if (const auto* start = stage.gameObject()->GetComponentInChildren<drennvale::HelperSpawnPlayer>()) {
        svg.SetColor(palette.colorPlayer);
        svg.Label(place(start->transform()->position()), "player start");
    }
    svg.EndGroup();
}

}  // namespace

// Returns false when the layout is not found or the file cannot be written, and true once the
// picture is on disk. An unknown stage leaves an existing file at `path` untouched, because the
// file is opened after the drawing is done.
bool WriteStageSvg(int chapter, int stage, const std::string& path) {
    // The asset manager is used on the next line, so its template has to be registered first. The
    // check avoids a second registration when the game's data is already set up.
    if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
    const auto layout = drennvale::AssetManager::Instance()->GetStage(chapter, stage, 0);
    if (!layout) return false;  // logged by the store

    // The result is not kept because LabelMarkers reaches the palette through
    // HelperManager::Instance(), which it dereferences without a check.
    BuildPalette();
    drennvale::HelperStage* markers = drennvale::HelperStageBuilder::Build(*layout, chapter);
    drennvale::TopDownSvgDrawer svg;
    SetOutlines(svg);
    // Grouped by marker kind, so the picture can be read (and checked) per route.
    svg.BeginGroup("stage", "bounds");
    // The stage draws itself first under its own group; the markers follow by kind.
    markers->OnDrawSelected(svg);
    svg.EndGroup();
    DrawGroup<drennvale::HelperSpawnCollider>(*markers, svg, "box", "box");
    DrawGroup<drennvale::HelperSpawnBarrel>(*markers, svg, "barrel", "barrel");
    DrawGroup<drennvale::HelperSpawnTarget>(*markers, svg, "target", "target");
    DrawGroup<drennvale::HelperSpawnEnemy>(*markers, svg, "route", "route");
    DrawGroup<drennvale::HelperSpawnPlayer>(*markers, svg, "player", "player");
    LabelMarkers(*markers, svg);

    // Binary mode keeps line ends the same on each platform, and an existing picture is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << svg.Svg("chapter " + std::to_string(chapter) + ", stage " + std::to_string(stage) + " (" + layout->name +
                    ")");
    // Closed before the test, since closing flushes the buffer and can itself fail. The one check
    // below then covers a failed open, write or flush.
    file.close();
    if (!file) {
        engine::Log::Error("drennvale: could not write the stage picture to ", path);
        return false;
    }
    engine::Log::Info("drennvale: wrote chapter ", chapter, ", stage ", stage, " to ", path);
    return true;
}

}  // namespace content
