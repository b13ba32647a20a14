/*
 * Draws an enemy marker's route and lists its figures for tools. OnDrawSelected walks the way
 * points in order, draws the figures at each point and hands the legs to DrawTransition, which
 * fills them with moving figures. HelperGizmoListing goes over the same points on its own, at most
 * one figure per MoveNext, and keeps its place between calls. Both take their figures from the
 * pose set that HelperManager gives for the marker's kind.
 */
#include "game/stage/HelperSpawnEnemy.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/core/utilities/MathParabola.h"
#include "game/stage/HelperManager.h"

namespace drennvale {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
using Pose = HelperEnemyPoses::Pose;
using PoseData = HelperEnemyPoses::PoseData;

namespace {

constexpr Color kSimulatingFade{1, 1, 1, 0.2f};
constexpr Color kAttackShade{0.5f, 0.5f, 0.5f, 1};
constexpr Color kTransitionFade{1, 1, 1, 0.4f};
constexpr float kLineLift = 0.1f;
constexpr float kJumpHeight = 1.5f;
// Legs shorter than this are skipped, because DrawTransition divides by the length to get a
// direction.
constexpr float kShortestLeg = 0.001f;
// A spacing below this counts as unset, which also keeps the division by it away from zero.
constexpr float kSmallestSpacing = 0.05f;

Quaternion RotationOf(const EnemyWayPoint& point) { return Quaternion::Euler(point.rotation); }

// The offset turns with the figure, while the lift goes along world up, so a jumping figure rises
// straight whatever its rotation. A missing pose or an empty mesh draws nothing.
void DrawFigure(engine::PreviewDrawer& drawer, const std::optional<PoseData>& pose, const Vector3& at,
                const Quaternion& rotation, float lift = 0) {
    if (!pose || pose->Mesh.empty()) return;
    drawer.DrawMesh(pose->Mesh, engine::PreviewDrawer::kAllSubMeshes, at + rotation * pose->offset + Vector3::up * lift,
                    rotation, Vector3::one * pose->scale);
}

// Same placement as DrawFigure without the lift; change both together, or listed and drawn figures
// no longer coincide.
engine::Matrix4x4 FigureMatrix(const PoseData& pose, const Vector3& at, const Quaternion& rotation) {
    return engine::Matrix4x4::TRS(at + rotation * pose.offset, rotation, Vector3::one * pose.scale);
}

}  // namespace

void HelperSpawnEnemy::UpdateLifebars(engine::Camera* view) {
    // A simulator that is gone gives null and is skipped; its slot stays in the list.
    for (const engine::Ref<IEnemySimulator>& simulator : simulators)
        if (IEnemySimulator* alive = simulator.get()) alive->DrawLifeBar(view);
}

void HelperSpawnEnemy::OnDrawSelected(engine::PreviewDrawer& drawer) {
    const HelperManager& palette = *HelperManager::Instance();
    const HelperEnemyPoses* poses = palette.GetEnemyPoseHelper(eType);
    if (!poses) return;
    const std::size_t n = wayPoints.size();
    for (std::size_t k = 0; k < n; ++k) {
        const EnemyWayPoint& point = wayPoints[k];
        const Quaternion rotation = RotationOf(point);
        // Chosen anew for each point, because the attack shade and DrawTransition leave another
        // colour in the drawer.
        Color color = palette.GetEnemyColor(eType);
        if (m_Simulating) color = color * kSimulatingFade;
        drawer.SetColor(color);
        DrawFigure(drawer, poses->GetPose(point.idleMode, false), point.position, rotation);

        if (point.shootMode != EnemyWayPoint::PoseType::None) {
            // Shades the colour set above, so the fade of a running preview carries over to the
            // attack figure.
            drawer.SetColor(drawer.color() * kAttackShade);
            const Vector3 attack = point.position + point.attackRelativePosition;
            drawer.DrawLine(point.position + Vector3::up * kLineLift, attack + Vector3::up * kLineLift);
            DrawFigure(drawer, poses->GetPose(point.shootMode, true), attack, rotation);
        }
        if (k + 1 < n) DrawTransition(drawer, *poses, point, wayPoints[k + 1]);
        // A repeat is drawn as one more leg, back or forward to goTo. The range check has to come
        // before the indexing, since goTo may be negative or past the end of the route.
        if (point.repeatCount != 0 && point.goTo >= 0 && static_cast<std::size_t>(point.goTo) < n)
            DrawTransition(drawer, *poses, point, wayPoints[static_cast<std::size_t>(point.goTo)]);
    }
}

void HelperSpawnEnemy::DrawTransition(engine::PreviewDrawer& drawer, const HelperEnemyPoses& poses,
                                      const EnemyWayPoint& from, const EnemyWayPoint& to) const {
    const Vector3 d = to.position - from.position;
    const float length = d.magnitude();
    if (length < kShortestLeg) return;
    // The figure comes from the target point: reachMode tells how that point is reached, not how
    // the leg's start is left.
    const std::optional<PoseData> pose = poses.GetPose(to.reachMode);
    if (!pose || pose->Mesh.empty()) return;
    // An unset spacing counts as one unit; the authored entry keeps its value.
    const float spacing = pose->distBetween < kSmallestSpacing ? 1.0f : pose->distBetween;
    // Climbing figures face the wall as the target point does; the others turn to the leg's heading only.
    const Quaternion rotation = pose->type == Pose::clim
                                    ? RotationOf(to)
                                    : Quaternion::Euler(0, std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 0);
    // A leg of 5 with spacing 1.5 gives floor(3.33) = 3, so the loop below places two figures, at
    // 1.67 and 3.33. The gap is stretched to length / count, which keeps the row even and clear of
    // both end points.
    const int count = engine::Mathf::FloorToInt(length / spacing);

    Color color = HelperManager::Instance()->GetEnemyColor(eType) * kTransitionFade;
    if (m_Simulating) color = color * kSimulatingFade;
    drawer.SetColor(color);

    // With a count of 0 or 1 the loop below would not run, so one figure in the middle stands for
    // the whole leg.
    if (count < 2) {
        DrawFigure(drawer, pose, (from.position + to.position) * 0.5f, rotation);
        return;
    }
    const Vector3 direction = d / length;
    for (int i = 1; i < count; ++i) {
        const Vector3 base = from.position + direction * (static_cast<float>(i) * length / static_cast<float>(count));
        float lift = 0;
        // DrawFigure adds the lift to base, which already follows the slope of the leg, so only
        // the parabola's height above base is passed.
        if (pose->type == Pose::jump)
            lift = MathParabola::Parabola(from.position, to.position, kJumpHeight,
                                          static_cast<float>(i) / static_cast<float>(count))
                       .y -
                   base.y;
        DrawFigure(drawer, pose, base, rotation, lift);
    }
}

HelperGizmoListing::HelperGizmoListing(HelperSpawnEnemy* marker) : m_Marker(marker) {}

bool HelperGizmoListing::MoveNext() {
    if (m_Done) return false;
    HelperSpawnEnemy* marker = m_Marker.get();
    // The pose set is looked up once, on the first step; changing the marker's eType afterwards
    // does not change the figures listed.
    if (!m_Started) {
        m_Started = true;
        if (marker) m_Poses = HelperManager::Instance()->GetEnemyPoseHelper(marker->eType);
    }
    const HelperEnemyPoses* poses = m_Poses.get();
    // Checked on every step, as the marker or the pose set may go away between two calls. The
    // listing then stays finished.
    if (!marker || !poses) {
        m_Done = true;
        return false;
    }
    while (m_Point < marker->wayPoints.size()) {
        const EnemyWayPoint& point = marker->wayPoints[m_Point];
        const Quaternion rotation = RotationOf(point);
        const int index = static_cast<int>(m_Point);
        // A point takes up to two steps, and m_AttackNext tells which is due. It is set before the
        // lookup, so a waiting pose without an entry falls through to the same point's attack
        // figure.
        if (!m_AttackNext) {
            m_AttackNext = true;
            if (const auto pose = poses->GetPose(point.idleMode, false)) {
                m_Current = {index, pose->Mesh, FigureMatrix(*pose, point.position, rotation), false};
                return true;
            }
        }
        // Moves on to the next point before the attack figure is judged, so that both the continue
        // and the return below resume there.
        m_AttackNext = false;
        ++m_Point;
        // An attack in the waiting posture at the point itself would list the same figure twice.
        const bool sameFigure =
            point.shootMode == point.idleMode && point.attackRelativePosition.sqrMagnitude() <= 0.01f;
        // The limit is on the squared length, so it means 0.1 units: an offset of 0.05 gives
        // 0.0025 and is left out, one of 0.2 gives 0.04 and is listed.
        if (point.shootMode == EnemyWayPoint::PoseType::None || sameFigure) continue;
        if (const auto pose = poses->GetPose(point.shootMode, false)) {
            m_Current = {index, pose->Mesh,
                         FigureMatrix(*pose, point.position + point.attackRelativePosition, rotation), true};
            return true;
        }
    }
    m_Done = true;
    return false;
}

bool HelperGizmoListing::Reset() {
    engine::Log::Error("HelperSpawnEnemy> the listing of figures cannot be started over; ask for a new one");
    return false;
}

// Takes the first step itself, so after a MoveNext by hand the loop starts with the figure after
// Current(). A null listing is what compares equal to end().
HelperGizmoListing::iterator HelperGizmoListing::begin() { return iterator(MoveNext() ? this : nullptr); }

}  // namespace drennvale
