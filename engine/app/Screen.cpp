/*
 * Serves the display's size, density and safe area from one record that Configure replaces as a
 * whole, with the sleep timeout held beside it. Reconfiguring the screen thus keeps the timeout,
 * while Reset restores both.
 */
#include "engine/app/Screen.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    Rect safeArea{0, 0, 1080, 1920};
};

int s_SleepTimeout = Screen::kSystemSetting;  // apart from the display, which Configure replaces

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
Rect Screen::safeArea() { return State().safeArea; }
int Screen::sleepTimeout() { return s_SleepTimeout; }
void Screen::SetSleepTimeout(int value) { s_SleepTimeout = value; }

void Screen::Configure(int width, int height, float dpi, const Rect& safeArea) {
    // The values fill ScreenState in declaration order, so reordering its fields would mix up
    // width, height and dpi.
    State() = ScreenState{width, height, dpi, safeArea};
}

void Screen::Configure(int width, int height, float dpi) {
    Configure(width, height, dpi, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void Screen::Reset() {
    State() = ScreenState{};
    s_SleepTimeout = kSystemSetting;
}

}  // namespace engine
