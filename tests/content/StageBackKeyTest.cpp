/*
 * Plays the back key through a loaded stage scene: the first Escape has to open the pause popup
 * and hide the HUD, and the second has to close the popup again. The keys go in as scripted taps,
 * and the frames run after each tap give the game time to react.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "game/core/utilities/Utils.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIHUD.h"
#include "game/ui/UIPopup.h"
#include "tests/content/StageSupport.h"

namespace content {
namespace {

using drennvale::PopupType;

class StageBackKeyTest : public StageRunFixture {};

TEST_F(StageBackKeyTest, TheBackKeyPausesTheStageAndWithThePauseOpenClosesIt) {
    LoadStageScene();
    ASSERT_TRUE(drennvale::Utils::InGame());
    auto* popups = drennvale::UIPopupManagerGame::Instance();
    // The pause popup's content is the stage's; a plain popup of its type stands in for it here.
    engine::GameObject* pause = engine::GameObject::Create("Paused", popups->transform());
    auto* popup = pause->AddComponent<drennvale::UIPopup>();
    popup->popupType = PopupType::Paused;
    // Starts closed, so that the first key press alone can account for the popup showing.
    pause->SetActive(false);
    popups->popupsList.emplace_back(popup);

    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(popups->IsShowing(PopupType::Paused));
    EXPECT_FALSE(drennvale::UIHUD::Instance()->gameObject()->activeSelf()) << "the pause button hides the HUD";

    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(popups->IsShowing(PopupType::Paused)) << "closed, not paused again";
}

}  // namespace
}  // namespace content
