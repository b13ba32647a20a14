/*
 * Exercises the widget classes through direct calls, with no pointer input. The tests hang an
 * Image, Button, Toggle, Slider or Text under the fixture's canvas, drive it through its setters
 * or Click, and compare state with what the listeners collected. The listeners capture locals by
 * reference, so what they saw can be checked at the end of each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ControlsTest : public engine::testing::UiTest {};

TEST_F(ControlsTest, FillAmountIsClampedToUnitRange) {
    Image* image = MakeImage("fill", canvasRect, {0, 0}, {10, 10});
    image->SetType(Image::Type::Filled);
    const struct {
        float in, expected;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {1, 1}, {0, 0}, {INFINITY, 1}, {-INFINITY, 0}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << c.in;
    }
    // NaN is neither below 0 nor above 1, so a plain clamp has no answer for it. The setter drops
    // it and the earlier 0.4 stays.
    image->SetFillAmount(0.4f);
    image->SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
}

TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractableActiveAndEnabled) {
    Image* image = MakeImage("button", canvasRect, {0, 0}, {100, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_TRUE(button->Click());
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->Click());
    button->gameObject()->SetActive(true);
    // A group on the canvas switches off the button beneath it, although the button's own flag is
    // still true. IsInteractable reports the combined result.
    auto* group = canvasRect->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    EXPECT_FALSE(button->IsInteractable());
    // The button's own group cuts it off from the canvas group, so it clicks again. The count ends
    // at 2: the first Click and this one.
    image->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ToggleAndSliderNotifyOnlyOnChange) {
    auto* toggle = RectTransform::Create("toggle", canvasRect)->gameObject()->AddComponent<Toggle>();
    std::vector<bool> toggles;
    toggle->onValueChanged.AddListener([&](bool on) { toggles.push_back(on); });
    toggle->SetIsOn(true);  // unchanged
    EXPECT_TRUE(toggle->Click());
    // Click has just turned the toggle off and logged false. This turns it back on without
    // logging, and the refused click adds nothing, so the log holds a single false.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetInteractable(false);
    EXPECT_FALSE(toggle->Click());
    EXPECT_EQ(toggles, (std::vector<bool>{false}));

    auto* slider = RectTransform::Create("slider", canvasRect)->gameObject()->AddComponent<Slider>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->SetMaxValue(10);
    // 12 is cut to the maximum of 10 and reported as 10, so setting 10 next is no change. With
    // whole numbers on, 2.6 becomes 3, which is 3 / 10 = 0.3 normalized.
    slider->SetValue(12);
    slider->SetValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    EXPECT_EQ(values, (std::vector<float>{10, 3}));
}

TEST_F(ControlsTest, TextCountsVisibleCharactersWithoutMarkup) {
    auto* text = RectTransform::Create("label", canvasRect)->gameObject()->AddComponent<Text>();
    text->SetText("<b>Hi</b> <color=#ff0000>é!</color> a<b");
    EXPECT_EQ(text->visibleText(), "Hi é! a<b");
    // Characters are counted, not bytes: é is one of the nine. The last "<b" is never closed by
    // ">", so it is kept as plain text. With rich text off, the tags count too and the same string
    // gives 39.
    EXPECT_EQ(text->characterCount(), 9);
    text->SetRichText(false);
    EXPECT_EQ(text->characterCount(), 39);
}

}  // namespace
