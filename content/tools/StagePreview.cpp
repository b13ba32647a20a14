/*
 * Builds a stage's markers, gives each enemy marker one preview enemy and steps them all at a
 * fixed time step, writing what changes to a stream. A Watched record per marker goes from waiting
 * to started to dropped: Start makes the preview once the entry's delay has passed, and Report
 * compares the live preview with the values last seen and prints the differences. Each running
 * preview is also listed in its marker's simulators, so it has to leave that list when it is
 * destroyed. The time limits are checked before any marker or preview is made.
 */
#include "content/tools/StagePreview.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/templates/DataTemplates.h"
#include "content/templates/PreviewTemplates.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/AssetManager.h"
#include "game/enemies/CEnemyControllerSimulator.h"
#include "game/enemies/EnemySimulatorBase.h"
#include "game/stage/HelperSpawnEnemy.h"
#include "game/stage/HelperStage.h"
#include "game/stage/HelperStageBuilder.h"

namespace content {

using drennvale::EnemySimulatorBase;
using drennvale::HelperSpawnEnemy;
using engine::Vector3;
using State = EnemySimulatorBase::SoldierState;

namespace {

const char* StateName(State state) {
    switch (state) {
        case State::Aiming: return "Aiming";
        case State::MovingToPoint: return "MovingToPoint";
        case State::MovingToShoot: return "MovingToShoot";
        case State::Telling: return "Telling";
        case State::Shooting: return "Shooting";
        case State::MovingBackFromShoot: return "MovingBackFromShoot";
        case State::JumpingToPoint: return "JumpingToPoint";
    }
    // Reached only by a value outside the cases above. With no default case, a compiler that
    // checks enum switches can point out a state added later.
    return "?";
}

// The pattern may hold up to three conversions, all for doubles; arguments it doesn't use are
// ignored. Text beyond 95 characters is cut off, not overrun.
std::string Format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

std::string Where(const Vector3& at) { return Format("(%.2f, %.2f, %.2f)", at.x, at.y, at.z); }

// The entry a marker stands for.
drennvale::StageEnemyData EntryOf(const HelperSpawnEnemy& marker) {
    // Fields not copied here keep the defaults of StageEnemyData, so a marker field that should
    // affect the preview has to be added to this list.
    drennvale::StageEnemyData entry;
    entry.eType = marker.eType;
    entry.isCinematic = marker.isCinematic;
    entry.useParachute = marker.useParachute;
    entry.firstSpawnDelay = marker.firstSpawnDelay;
    entry.spawnCount = marker.spawnCount;
    entry.wayPoints = marker.wayPoints;
    return entry;
}

// One entry's preview and what was last seen of it.
struct Watched {
    // Not owned: the marker belongs to the object tree that HelperStageBuilder made.
    HelperSpawnEnemy* marker = nullptr;
    std::string label;
    drennvale::StageEnemyData entry;
    engine::Ref<EnemySimulatorBase> preview;
    // Neither flag set means waiting for the delay. A dropped entry stays in the list so that the
    // labels and the count hold, but it is passed over from then on.
    bool started = false;
    bool dropped = false;
    // From here on, the values last printed; Report writes a line only when the live preview
    // differs from them.
    State state = State::Aiming;
    int point = -1;
    int shots = 0;
    bool onAir = false;
    bool dead = false;
};

bool OnAir(const EnemySimulatorBase& preview) {
    // Other kinds of simulator have no such flag and count as being on the ground.
    const auto* soldier = dynamic_cast<const drennvale::CEnemyControllerSimulator*>(&preview);
    return soldier && soldier->onAir;
}

class Printer {
public:
    Printer(std::ostream& out) : m_Out(out) {}
    void Line(float time, const Watched& w, const std::string& text) {
        m_Out << Format("%7.2f ", time) << w.label << ": " << text << "\n";
    }

private:
    // Held by reference, so the stream must outlive the printer.
    std::ostream& m_Out;
};

void Start(Watched& w, float time, const StagePreviewOptions& options, const Vector3& player, int chapter,
           Printer& print) {
    // Set before anything can fail, so an entry that can't be previewed is tried and reported
    // once, not in each pass.
    w.started = true;
    if (!HasPreviewTemplate(w.entry.eType)) {
        print.Line(time, w, "no preview of this kind; left out");
        w.dropped = true;
        return;
    }
    // An entry without a route stands where its marker stands.
    const Vector3 at = w.entry.wayPoints.empty() ? w.marker->transform()->position() : w.entry.wayPoints[0].position;
    engine::GameObject* made =
        engine::Instantiate(PreviewTemplatePath(w.entry.eType), at, engine::Quaternion::identity);
    // Null both when the template gives no object and when the object has no simulator component.
    auto* preview = made ? made->GetComponent<EnemySimulatorBase>() : nullptr;
    if (!preview) {
        print.Line(time, w, "its preview template could not be made; left out");
        w.dropped = true;
        return;
    }
    // Must come before Previewable() and before the state is read below, as it hands over the
    // route, the player position and the life range.
    preview->SetEnemyData(w.entry, player, chapter, options.life);
    if (!preview->Previewable()) {
        print.Line(time, w, "cannot be previewed (see the log); left out");
        engine::Object::DestroyImmediate(preview->gameObject());
        w.dropped = true;
        return;
    }
    // The preview is recorded only now that it is accepted, so the failing paths above have no
    // reference to clear.
    w.preview = preview;
    w.marker->simulators.emplace_back(preview);
    // Taking the starting values as already seen keeps the first Report from printing them as
    // changes.
    w.state = preview->currentState;
    w.point = preview->currentPoint;
    w.onAir = OnAir(*preview);
    print.Line(time, w,
               "starts at " + Where(preview->transform()->position()) + " on a route of " +
                   std::to_string(w.entry.wayPoints.size()) + " points" + (w.entry.isCinematic ? " (staged)" : "") +
                   (w.onAir ? ", by parachute" : ""));
}

void Report(Watched& w, float time, Printer& print) {
    EnemySimulatorBase* preview = w.preview.get();
    if (!preview) return;
    // Landing is the change from on air to not on air, so the old flag is tested before the next
    // line overwrites it.
    if (w.onAir && !OnAir(*preview)) print.Line(time, w, "lands at " + Where(preview->transform()->position()));
    w.onAir = OnAir(*preview);
    if (preview->currentPoint != w.point) {
        w.point = preview->currentPoint;
        print.Line(time, w, "heads for point " + std::to_string(w.point));
    }
    if (preview->currentState != w.state) {
        w.state = preview->currentState;
        print.Line(time, w, StateName(w.state));
    }
    if (preview->shotsFired != w.shots) {
        // Several shots may fall in one step: a count going from 3 to 5 prints "fires 2 shots".
        const int shots = preview->shotsFired - w.shots;
        w.shots = preview->shotsFired;
        print.Line(time, w, shots == 1 ? "fires" : "fires " + std::to_string(shots) + " shots");
    }
    // The dead field announces the death once; the Dead() call below decides when the preview is
    // removed.
    if (preview->dead && !w.dead) {
        w.dead = true;
        print.Line(time, w, "dies at " + Where(preview->transform()->position()));
    }
    if (preview->Dead()) {
        print.Line(time, w, "dead; dropped");
        // The list entry is taken out first, while the object still exists to be matched by its
        // address; the marker then keeps no reference to a destroyed preview.
        auto& list = w.marker->simulators;
        std::erase_if(list, [preview](const engine::Ref<drennvale::IEnemySimulator>& s) { return s.get() == preview; });
        engine::Object::DestroyImmediate(preview->gameObject());
        w.preview.reset();
        w.dropped = true;
    }
}

}  // namespace

bool PrintStagePreview(int chapter, int stage, const StagePreviewOptions& options, std::ostream& out) {
    // The data templates are registered only when absent, and before AssetManager::Instance() is
    // asked for the stage.
    if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
    RegisterPreviewTemplates();
    const auto layout = drennvale::AssetManager::Instance()->GetStage(chapter, stage, 0);
    if (!layout) return false;  // logged by the store
    // Written so that NaN fails each comparison. The step limit also keeps the later cast to int
    // in range: 30 s at 0.05 s is 600 steps, while 3600 s at 0.001 s would be 3.6 million and is
    // refused.
    const bool timed = options.dt > 0 && std::isfinite(options.dt) && options.seconds >= 0 &&
                       options.seconds <= StagePreviewOptions::kLongest &&
                       options.seconds / options.dt <= static_cast<float>(StagePreviewOptions::kMostSteps);
    if (!timed) {
        engine::Log::Error("drennvale: a stage preview needs a positive step, a running time of 0 to ",
                           StagePreviewOptions::kLongest, " s and at most ", StagePreviewOptions::kMostSteps, " steps");
        return false;
    }

    drennvale::HelperStage* markers = drennvale::HelperStageBuilder::Build(*layout, chapter);
    const Vector3 player = layout->playerData.pos;
    // The view the life bars turn to: behind the player start, looking over the stage.
    engine::GameObject* eye = engine::GameObject::Create("PreviewCamera");
    eye->transform()->SetPositionAndRotation(player + Vector3(0, 6, -8), engine::Quaternion::Euler(25, 0, 0));
    auto* view = eye->AddComponent<engine::Camera>();

    std::vector<Watched> watched;
    int index = 0;
    for (HelperSpawnEnemy* marker : markers->gameObject()->GetComponentsInChildren<HelperSpawnEnemy>()) {
        Watched w;
        w.marker = marker;
        w.entry = EntryOf(*marker);
        // Numbers follow the order in which the markers are found and tell apart entries of the
        // same enemy type.
        w.label = "#" + std::to_string(index++) + " " + drennvale::ToString(marker->eType);
        watched.push_back(std::move(w));
    }
    out << "chapter " << chapter << ", stage " << stage << " (" << layout->name << "): " << watched.size()
        << " enemy entries, player at " << Where(player) << ", steps of " << Format("%.3f", options.dt) << " s for "
        << Format("%.1f", options.seconds) << " s\n";

    Printer print(out);
    // Rounds up so that the whole time is covered: 1 s in steps of 0.3 s takes 4. The small
    // subtraction stops a quotient a hair above a whole number from adding a step.
    const int steps = static_cast<int>(std::ceil(options.seconds / options.dt - 1e-4));
    float nextReport = options.reportEvery;
    // Runs steps + 1 passes: pass 0 is time zero, where entries without a delay start.
    for (int i = 0; i <= steps; ++i) {
        // Multiplied rather than summed, so rounding errors don't build up over many steps.
        const float time = static_cast<float>(i) * options.dt;
        for (Watched& w : watched) {
            if (w.dropped) continue;
            if (!w.started) {
                // The tolerance lets an entry start on time when the product lands just below its
                // delay. The entry gets its first step in the next pass, so it is announced where
                // it was placed.
                if (time + 1e-4f >= w.entry.firstSpawnDelay) Start(w, time, options, player, chapter, print);
                continue;
            }
            if (EnemySimulatorBase* preview = w.preview.get(); preview && i > 0) preview->Simulate(options.dt);
            Report(w, time, print);
        }
        // Done after all previews have moved, so the bars match this pass's positions.
        for (Watched& w : watched) w.marker->UpdateLifebars(view);
        if (options.reportEvery > 0 && time + 1e-4f >= nextReport) {
            // Moves on by one interval per pass, so a step longer than the interval gives one
            // round of position lines per pass.
            nextReport += options.reportEvery;
            for (const Watched& w : watched)
                if (const EnemySimulatorBase* preview = w.preview.get())
                    print.Line(
                        time, w,
                        "at " + Where(preview->transform()->position()) + ", " + StateName(preview->currentState));
        }
    }
    int left = 0;
    // Entries still waiting and entries dropped hold no preview and aren't counted.
    for (const Watched& w : watched) left += w.preview.get() != nullptr;
    // Prints the time really stepped, which may exceed the time asked for: 1.2 s in the 0.3 s
    // example.
    out << Format("%.2f", static_cast<double>(steps) * options.dt) << " s: " << left << " previews still running\n";
    return true;
}

}  // namespace content
