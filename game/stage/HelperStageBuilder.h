#pragma once
#include "engine/render/PreviewDrawer.h"
#include "game/data/StageData.h"

namespace engine {
class Transform;
}

namespace drennvale {

class HelperStage;

// Lays a stage definition out as level-design markers, for tools that show a stage without an editor.
class HelperStageBuilder {
public:
    // A "Stage" object with a HelperStage and, below it, the player start, one enemy marker per entry, one
    // box per collider, the barrels and the targets, each with the definition's values. The enemy entries'
    // named overrides are looked up among the chapter's enemy definitions.
    static HelperStage* Build(const StageData& stage, int chapter, engine::Transform* parent = nullptr);

    // Every active marker's preview, as if each were selected: the stage first, then the markers below it in
    // hierarchy order.
    static void DrawAll(const HelperStage& stage, engine::PreviewDrawer& drawer);
};

}  // namespace drennvale
