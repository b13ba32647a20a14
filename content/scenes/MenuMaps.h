#pragma once

namespace engine {
class GameObject;
}

namespace drennvale {
class UIPopup;
class UIScreen;
}  // namespace drennvale

namespace content {

// The chapter map's screen: under its object, chapterText, mapTitleText, mapImage (tapped: the chapter
// carousel), topStageText, reachStageText, btnPlay (with energyCostPlay), btnMap, btnCollect,
// btnTimeRewards and btnDailyRewards. Returns the screen component it added.
drennvale::UIScreen* BuildMapsScreen(engine::GameObject* object);

// The chapter carousel popup: panel/chapterText, mapName, topStage, btnSelect and Scroller/Content with
// one item per chapter slot (Item0 ..., each with container/mapImage, container/mapLengthText, locked).
drennvale::UIPopup* BuildMapSelectPopup(engine::GameObject* object);
namespace map_select {
inline constexpr int kItems = 4;  // the sample content's chapters and room for more
inline constexpr float kScrollerWidth = 900;
inline constexpr float kItemWidth = 600;
inline constexpr float kItemSpacing = 100;
}  // namespace map_select

}  // namespace content
