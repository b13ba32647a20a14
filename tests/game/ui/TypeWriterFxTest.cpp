#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/ui/TypeWriterFx.h"
#include "game/ui/UIPopup.h"

namespace {

using drennvale::TypeWriterFx;

// A popup that counts its closes instead of playing the close.
class CountingPopup : public drennvale::UIPopup {
public:
    int closes = 0;
    void OnClickClose() override {
        ++closes;
        gameObject()->SetActive(false);
    }
};

// One frame per wait: the frame time equals the pause between characters. Time stands still, as the
// waits are real time.
class TypeWriterFxTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    void SetUp() override { engine::Time::SetTimeScale(0); }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // A popup holding the label and its hint, shown; or the label alone when `inPopup` is false.
    void Make(const std::string& text, bool inPopup = true) {
        engine::GameObject* root = engine::GameObject::Create("Popup");
        root->SetActive(false);
        if (inPopup) popup = root->AddComponent<CountingPopup>();
        engine::GameObject* labelObject = engine::GameObject::Create("Story");
        labelObject->transform()->SetParent(root->transform());
        label = labelObject->AddComponent<engine::Text>();
        label->SetText(text);
        engine::GameObject* hintObject = engine::GameObject::Create("TapToClose");
        hintObject->transform()->SetParent(root->transform());
        hint = hintObject->AddComponent<engine::Text>();
        hint->SetEnabled(false);  // authored hidden: it shows once the text is out
        fx = labelObject->AddComponent<TypeWriterFx>();
        fx->waitBetweenChars = kDt;
        fx->textTapToClose = hint;
        root->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }

    engine::LogCapture log;
    engine::Engine engine;
    CountingPopup* popup = nullptr;
    engine::Text* label = nullptr;
    engine::Text* hint = nullptr;
    TypeWriterFx* fx = nullptr;
};

TEST_F(TypeWriterFxTest, AnEmptyLabelEndsAtOnceWithTheHint) {
    Make("");
    EXPECT_EQ(label->maxVisibleCharacters(), 0);
    Frames(1);
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(label->maxVisibleCharacters(), 0);
}

TEST_F(TypeWriterFxTest, NCharactersTakeNPlusOneWaits) {
    Make("Hel<b>lo</b>");  // five characters shown
    Frames(1);             // the end of the first frame: step 0
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(label->maxVisibleCharacters(), 0);
    Frames(2);
    EXPECT_EQ(label->maxVisibleCharacters(), 2);
    Frames(3);  // step 5 shows them all, and waits once more
    EXPECT_EQ(label->maxVisibleCharacters(), 5);
    EXPECT_FALSE(hint->enabled());
    Frames(1);
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(label->maxVisibleCharacters(), 5);
}

TEST_F(TypeWriterFxTest, ATapDuringTheRevealShowsTheRestAtTheNextStep) {
    Make("Hello world");
    Frames(3);
    ASSERT_EQ(label->maxVisibleCharacters(), 2);
    fx->OnClickedText();
    EXPECT_EQ(popup->closes, 0);
    Frames(1);
    EXPECT_EQ(label->maxVisibleCharacters(), 11);
    EXPECT_TRUE(hint->enabled());
}

TEST_F(TypeWriterFxTest, ATapInTheEndOfFrameWaitIsIgnored) {
    Make("Hello");
    fx->OnClickedText();
    Frames(3);
    EXPECT_EQ(label->maxVisibleCharacters(), 2);
    EXPECT_FALSE(hint->enabled());
}

TEST_F(TypeWriterFxTest, ATapAfterTheEndClosesThePopup) {
    Make("Hi");
    Frames(5);
    ASSERT_TRUE(hint->enabled());
    fx->OnClickedText();
    EXPECT_EQ(popup->closes, 1);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TypeWriterFxTest, AClosingTapOutsideAPopupSaysSo) {
    Make("Hi", false);
    Frames(5);
    ASSERT_TRUE(hint->enabled());
    fx->OnClickedText();
    EXPECT_TRUE(log.ContainsError("not inside a popup"));
}

}  // namespace
