#pragma once
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "engine/data/Handles.h"
#include "engine/math/Matrix4x4.h"
#include "engine/world/Object.h"
#include "game/data/EnemyData.h"
#include "game/data/StageData.h"
#include "game/enemies/IEnemySimulator.h"
#include "game/stage/HelperEnemyPoses.h"
#include "game/stage/HelperSpawnBase.h"

namespace engine {
class Camera;
}

namespace drennvale {

class HelperSpawnEnemy;

// One figure at a route point, for editor tools: the point's index, the mesh, its placement and whether it
// is the attack figure.
struct HelperGizmo {
    int index = 0;
    engine::ModelHandle mesh;
    engine::Matrix4x4 matrix;
    bool attack = false;
};

// The point figures of a marker's route, worked out one at a time as they are asked for. Single pass: it
// reads the marker as it goes and cannot be started over.
class HelperGizmoListing {
public:
    explicit HelperGizmoListing(HelperSpawnEnemy* marker);

    // Steps to the next figure; false once the route is done (or the marker is gone).
    bool MoveNext();
    // The figure MoveNext stepped to.
    const HelperGizmo& Current() const { return m_Current; }
    // Starting over is not supported: logs an error and returns false.
    [[nodiscard]] bool Reset();

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = HelperGizmo;
        using difference_type = std::ptrdiff_t;
        explicit iterator(HelperGizmoListing* listing) : m_Listing(listing) {}
        const HelperGizmo& operator*() const { return m_Listing->Current(); }
        const HelperGizmo* operator->() const { return &m_Listing->Current(); }
        iterator& operator++() {
            if (!m_Listing->MoveNext()) m_Listing = nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return m_Listing == nullptr; }

    private:
        HelperGizmoListing* m_Listing;
    };
    // Range-for over what is left; the listing steps as the loop does.
    iterator begin();
    std::default_sentinel_t end() const { return {}; }

private:
    engine::Ref<HelperSpawnEnemy> m_Marker;
    engine::Ref<HelperEnemyPoses> m_Poses;
    bool m_Started = false;
    bool m_Done = false;
    std::size_t m_Point = 0;
    bool m_AttackNext = false;  // the current point's attack figure is still to come
    HelperGizmo m_Current;
};

// The level-design marker of one enemy entry of a stage: the entry's settings and route, drawn while
// selected with the kind's figures from the palette.
class HelperSpawnEnemy : public HelperSpawnBase {
public:
    EnemyType eType = EnemyType::None;
    bool isCinematic = false;
    float useParachute = 0;
    float firstSpawnDelay = 0;
    int maxAliveUnitsInStage = 0;
    int spawnCount = 1;
    int minAliveUnits = 1;
    int maxAliveUnits = 1;
    float timeBetweenSpawns = 0;
    bool disableHurtAnimation = false;
    std::vector<EnemyWayPoint> wayPoints;
    std::shared_ptr<EnemyData> enemyDataOverride;  // the definition itself, or none

    // State a timed preview would keep; the hooks below leave it as it is.
    std::vector<engine::Ref<IEnemySimulator>> simulators;
    int remainingCount = 0;
    float nextSpawnTime = 0;
    float spawnDelay = 0;
    static inline int totalAliveCount = 0;  // shared by every marker

    // True while a timed preview runs; the route is then drawn faded.
    bool Simulating() const { return m_Simulating; }

    // Hooks of a timed preview; a preview of routes over time is not part of this marker.
    void StartSimulation() {}
    void StopSimulation() {}
    void Simulate(float /*dt*/) {}
    // Refreshes every preview enemy's life bar toward the view, in list order.
    void UpdateLifebars(engine::Camera* view);

    // The waiting and attack figures of every point (transitions are not listed).
    HelperGizmoListing GetAllGizmos() { return HelperGizmoListing(this); }

    // Every point's waiting figure, its attack line and figure, and a row of moving figures along every
    // leg and every jump back of a repeat.
    void OnDrawSelected(engine::PreviewDrawer& drawer) override;

protected:
    // Set by a timed preview while it runs.
    bool m_Simulating = false;

private:
    void Spawn() {}
    void DrawTransition(engine::PreviewDrawer& drawer, const HelperEnemyPoses& poses, const EnemyWayPoint& from,
                        const EnemyWayPoint& to) const;
};

}  // namespace drennvale
