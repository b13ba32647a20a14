/*
 * Numbers the popups in separate ranges and turns a popup id into its name. The ids are explicit
 * because the ranges leave gaps between them, and the name lookup works from pairs of id and name
 * for the same reason.
 */
#pragma once
#include <string>

#include "game/data/EnumNames.h"

namespace drennvale {

// Popup ids: in a stage from 1, in the menu from 100, tutorials from 200.
enum class PopupType : int {
    // Zero lies outside all three ranges, so it can stand for no popup.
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

// A row's position cannot replace its id: Paused is 5 and sits at index 5, but BuyEnergy is 100
// and sits at index 9. A popup added to the enum needs its own row here too. The names are views
// of string literals, which live as long as the program.
inline std::string ToString(PopupType type) {
    static constexpr std::pair<PopupType, std::string_view> kNames[] = {
        {PopupType::None, "None"},
        {PopupType::Levelup, "Levelup"},
        {PopupType::StartAbility, "StartAbility"},
        {PopupType::Revive, "Revive"},
        {PopupType::ReachedStage, "ReachedStage"},
        {PopupType::Paused, "Paused"},
        {PopupType::BackToMenu, "BackToMenu"},
        {PopupType::AreaProgress, "AreaProgress"},
        {PopupType::NPC, "NPC"},
        {PopupType::BuyEnergy, "BuyEnergy"},
        {PopupType::TimeRewards, "TimeRewards"},
        {PopupType::InsufficientHC, "InsufficientHC"},
        {PopupType::EquipItemDetails, "EquipItemDetails"},
        {PopupType::SkillUpgraded, "SkillUpgraded"},
        {PopupType::InsufficientSC, "InsufficientSC"},
        {PopupType::CrateReward, "CrateReward"},
        {PopupType::FusionReward, "FusionReward"},
        {PopupType::ResumeProgress, "ResumeProgress"},
        {PopupType::MapSelect, "MapSelect"},
        {PopupType::DailyRewards, "DailyRewards"},
        {PopupType::GenericReward, "GenericReward"},
        {PopupType::QuitConfirmation, "QuitConfirmation"},
        {PopupType::TutorialDrag, "TutorialDrag"},
        {PopupType::TutorialFire, "TutorialFire"}};
    return EnumName(type, kNames);
}

}  // namespace drennvale
