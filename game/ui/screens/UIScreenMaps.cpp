/*
 * Fills the chapter map's widgets and answers its taps. Refresh, run on each enable, reads the
 * profile, the title data and the chapter definitions, partly through the static helpers, and
 * pushes the results into whichever widgets are set. The click handlers play a sound first, then
 * start a game, open a popup or switch screens. Two chapters are in play: the selected one drives
 * the titles, the art and the top-stage line, while the highest one reached drives the next-goal
 * line.
 */
#include "game/ui/screens/UIScreenMaps.h"

#include "engine/core/Log.h"
#include "game/account/MyProfile.h"
#include "game/core/sound/Sfx.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetStore.h"
#include "game/data/ChapterData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SkillType.h"
#include "game/data/TitleData.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"

namespace drennvale {
namespace {

void Play(Sfx sfx) {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(sfx);
}

void ShowMenuPopup(PopupType type) {
    if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->ShowPopup(type);
}

}  // namespace

void UIScreenMaps::OnEnable() { Refresh(); }

void UIScreenMaps::Refresh() {
    const int currentChapter = PlayerProfile::currentChapter();
    if (engine::Text* cost = energyCostPlay.get()) cost->SetText("x" + std::to_string(Const::ENERGY_PLAY_COST));
    // Level 0 already shows the button; only a negative level hides it.
    if (engine::GameObject* button = timeRewardButton.get())
        button->SetActive(PlayerProfile::GetSkillLevel(SkillType::Benefits) >= 0);
    if (engine::Text* text = chapterText.get()) text->SetText(ChapterTitle(currentChapter));
    const ChapterData* chapter = Chapter(currentChapter);
    if (engine::Text* text = mapTitleText.get()) text->SetText(chapter ? chapter->chapterName : std::string());
    // Without preview art the image keeps the sprite it already has.
    if (engine::Image* image = mapImage.get(); image && HasPreview(chapter, currentChapter))
        image->SetSprite({chapter->art.chapterPreview});
    if (engine::Text* text = topStageText.get()) text->SetText(TopStageLine(currentChapter, PlayerProfile::stage));
    if (engine::Text* text = reachStageText.get()) {
        // The goal follows the player's furthest progress, not the selected chapter. Chapters
        // count from 0, so chapter 2 with next stage 15 reads "REACH: 3-15".
        const int next = TitleData::progressRewards.GetNextStage(PlayerProfile::chapter, PlayerProfile::stage);
        text->SetText("REACH: " + std::to_string(PlayerProfile::chapter + 1) + "-" + std::to_string(next));
    }
}

std::string UIScreenMaps::ChapterTitle(int chapter) { return "Chapter " + Utils::RomanNumeral(chapter + 1); }

int UIScreenMaps::ChapterLength(int chapter) {
    const auto& rewards = TitleData::progressRewards;
    // The negative test comes before the cast, which would turn a negative index into a huge
    // unsigned one. The check only logs; the lookup below runs either way.
    if (chapter < 0 || static_cast<std::size_t>(chapter) >= rewards.chapter.size() ||
        rewards.chapter[static_cast<std::size_t>(chapter)].data.empty())
        engine::Log::Error("UIScreenMaps> chapter ", chapter, " has no progress rewards");
    return rewards.GetMaxStage(chapter);
}

const ChapterData* UIScreenMaps::Chapter(int chapter) { return AssetStore::Get().GetChapter(chapter).get(); }

bool UIScreenMaps::HasPreview(const ChapterData* data, int chapter) {
    if (data && !data->art.chapterPreview.empty()) return true;
    engine::Log::Error("UIScreenMaps> chapter ", chapter, " has no preview");
    return false;
}

std::string UIScreenMaps::TopStageLine(int chapter, int stageReached) {
    // With highest chapter 3, chapter 1 reads as cleared, while chapter 3 at stage 12 of 30 reads
    // "TOP STAGE: 12/30".
    if (chapter < PlayerProfile::chapter) return "Chapter Cleared";
    return "TOP STAGE: " + std::to_string(stageReached) + "/" + std::to_string(ChapterLength(chapter));
}

void UIScreenMaps::OnClickPlay() {
    Play(Sfx::UIButtonBuy);
    MyProfile::EnterGame(true, false);
}

void UIScreenMaps::OnClickMap() {
    Play(Sfx::UIButtonGeneric);
    ShowMenuPopup(PopupType::MapSelect);
}

void UIScreenMaps::OnClickCollect() {
    Play(Sfx::UIButtonGeneric);
    if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(ScreenType::StageRewards);
}

void UIScreenMaps::OnClickTimeRewards() {
    Play(Sfx::UIButtonGeneric);
    ShowMenuPopup(PopupType::TimeRewards);
}

void UIScreenMaps::OnClickDailyRewards() {
    Play(Sfx::UIButtonGeneric);
    ShowMenuPopup(PopupType::DailyRewards);
}

}  // namespace drennvale
