#pragma once

namespace drennvale {

// Popup ids: in a stage from 1, in the menu from 100, tutorials from 200.
enum class PopupType : int {
    None = 0,
    Levelup = 1,
    StartAbility = 2,
    Revive = 3,
    ReachedStage = 4,
    Paused = 5,
    BackToMenu = 6,
    AreaProgress = 7,
    NPC = 8,
    BuyEnergy = 100,
    TimeRewards = 101,
    InsufficientHC = 102,
    EquipItemDetails = 103,
    SkillUpgraded = 104,
    InsufficientSC = 105,
    CrateReward = 106,
    FusionReward = 107,
    ResumeProgress = 108,
    MapSelect = 109,
    DailyRewards = 110,
    GenericReward = 111,
    QuitConfirmation = 112,
    TutorialDrag = 200,
    TutorialFire = 201,
};

}  // namespace drennvale
