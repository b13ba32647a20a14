/*
 * Builds a small tree of widgets in various states and compares its text dump with the exact
 * expected string. Children are indented two spaces below their parent and follow hierarchy order,
 * so the order of creation here fixes the order of the lines.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InterfaceDump.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class InterfaceDumpTest : public engine::testing::UiTest {};

TEST_F(InterfaceDumpTest, OneLinePerActiveObjectWithWhatIsSeenOfItsWidgets) {
    Image* bar = MakeImage("Bar", canvasRect, {0, 0}, {100, 20});
    bar->SetSprite({"barFrame"});
    Image* fill = MakeImage("fill", bar->transform(), {0, 0}, {100, 20});
    fill->SetType(Image::Type::Filled);
    // The fill amount is printed for this image of type Filled, while the bar shows just its
    // sprite name.
    fill->SetFillAmount(0.98f);
    Text* label = MakeImage("label", bar->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    label->SetText("<b>49</b>/50");
    Image* buttonImage = MakeImage("Play", canvasRect, {0, 0}, {10, 10});
    buttonImage->gameObject()->AddComponent<Button>()->SetInteractable(false);
    Toggle* toggle = MakeImage("Music", canvasRect, {0, 0}, {10, 10})->gameObject()->AddComponent<Toggle>();
    toggle->SetIsOn(false);
    // An inactive object drops out together with its children, so "Inside" has no line although it
    // is active itself.
    Image* hidden = MakeImage("Hidden", canvasRect, {0, 0}, {10, 10});
    MakeImage("Inside", hidden->transform(), {0, 0}, {10, 10});
    hidden->gameObject()->SetActive(false);
    Text* off = MakeImage("Caption", canvasRect, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    off->SetText("Maps");
    // A disabled component differs from an inactive object: "Caption" keeps its line but loses its
    // text.
    off->SetEnabled(false);
    auto* scroll = MakeImage("List", canvasRect, {0, 0}, {10, 10})->gameObject()->AddComponent<ScrollRect>();
    // With horizontal scrolling off, only scrollY is printed. No content is set here, and the
    // position reads 0.
    scroll->SetHorizontal(false);

    EXPECT_EQ(DumpInterfaceTree(canvasRect->gameObject()),
              "Canvas\n"
              "  Bar sprite=barFrame\n"
              "    fill fill=0.98\n"
              "    label text=\"49/50\"\n"
              "  Play (not interactable)\n"
              "  Music off\n"
              "  Caption\n"
              "  List scrollY=0\n");
    // An inactive root and a null root both give an empty dump.
    EXPECT_EQ(DumpInterfaceTree(hidden->gameObject()), "");
    EXPECT_EQ(DumpInterfaceTree(nullptr), "");
}

}  // namespace
