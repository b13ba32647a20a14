#pragma once
#include "engine/math/Rect.h"

namespace engine {

// The device's screen in pixels. Defaults: a 1080 x 1920 portrait phone at 420 dpi, safe area the
// whole screen.
class Screen {
public:
    static int width();
    static int height();
    // Dots per inch; 0 when the device does not report one.
    static float dpi();
    static Rect safeArea();

    // How long the device waits before dimming: a number of seconds, or one of the two settings below.
    // Recorded only, headless.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static void Configure(int width, int height, float dpi, const Rect& safeArea);
    // The same with the whole screen as safe area.
    static void Configure(int width, int height, float dpi);
    static void Reset();
};

}  // namespace engine
