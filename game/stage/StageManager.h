#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/world/MethodTable.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/data/StageData.h"

namespace drennvale {

// The conductor of a run: decides when the stage scene starts whether a run begins, switches between the
// menu and the stage, loads each stage of the chapter in turn from a random layout variant and ends the
// run after the last one.
class StageManager : public SceneInstance<StageManager> {
public:
    using StageVariants = std::vector<std::shared_ptr<StageData>>;

    static constexpr char kTryTutorial[] = "TryTutorial";
    static constexpr char kShowAbilityPopup[] = "ShowAbilityPopup";
    static constexpr int kMenuScene = 1;
    static constexpr int kStageScene = 2;

    // Index of the stage being played; after the chapter's last stage it holds the stage count.
    int currentStage = 0;
    int currentChapter = 0;
    // The current chapter's stages: for each stage index its layout variants. Layouts placed here before
    // the component wakes are kept (a scene that brings its own).
    std::vector<StageVariants> stages;
    // The drag tutorial opens at every stage load.
    bool forceTutorial = false;

    static const engine::MethodTable<StageManager>& Methods();

    void Awake() override;
    void Start() override;
#if defined(DRENN_DEVELOPER_BUILD) && DRENN_DEVELOPER_BUILD
    // Developer keys; other builds have no per-frame work here.
    void Update() override;
#endif

    // Starts a run, fresh or from the saved run.
    void OnStartGame(bool fromSaved);
    // The next stage, or the end of the run after the last one.
    void OnNextStage();
    void OnPrevStage();
    // Leaves the run for the menu (offline: starts it over with one revive).
    void BackToMenu();
    // The player and the camera at the loaded variant's start.
    void RepositionPlayer();
    // Per stage of the chapter, the first variant's counted enemies by kind name.
    std::vector<std::map<std::string, int>> GetEnemiesByStage() const;

    // Start rotation (Euler degrees) of the loaded variant; zero, logged, when there is none.
    engine::Vector3 PlayerStartRot() const;
    int randomStageIndex() const { return randomStage; }

    // Called by name.
    void TryTutorial();
    void ShowAbilityPopup();

private:
    engine::Routine StartScene();
    void LoadStage();
    void ToggleGame(bool active);
    int GetMinimunEnemyCount() const;
    void HideAllBulletPools();
    void HideAllVfxPools();
    // Drops what the run left pending: delayed calls, drops, a level still filling and in-stage popups.
    void CancelRun();
    const StageData& CurrentVariant() const;

    int randomStage = 0;
    bool m_Resuming = false;  // the stage load of a resume leaves the saved run as it is
};

}  // namespace drennvale
