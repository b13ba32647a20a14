/*
 * Checks the process-wide settings of Application, QualitySettings and Screen: their defaults, the
 * values they accept or refuse, and the pause notifications. All of this is static state shared by
 * the tests, and Application::Reset is the one call that puts the three back, so the fixture wraps
 * each test in it.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// Resets on both sides: before, so that a test does not inherit changed settings, and after, so
// that it leaves none to tests outside this fixture.
struct ApplicationTest : ::testing::Test {
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};
}  // namespace

TEST_F(ApplicationTest, DefaultsAndResetRestoresThem) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(Application::productName(), "Drennvale");
    EXPECT_EQ(Application::identifier(), "com.drennvale.game");
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // Levels are indices into these names, so the default level 2 is "High".
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    // By default the safe area is the whole screen.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, Screen::width(), Screen::height()));

    // From here on values differ from their defaults, so the checks after Reset cannot pass by
    // chance.
    Application::SetPlatform(RuntimePlatform::Editor);
    Application::SetIdentifier("com.other");
    Application::SetTargetFrameRate(60);
    // Only records the request and the exit code. The process goes on, but isPlaying turns false.
    Application::Quit(3);
    Application::OpenURL("market://details?id=com.other");
    QualitySettings::SetQualityLevel(1);
    Screen::Configure(2340, 1080, 0, Rect(80, 0, 2180, 1080));
    EXPECT_TRUE(Application::isEditor());
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 3);
    EXPECT_FALSE(Application::isPlaying());
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"market://details?id=com.other"});
    EXPECT_EQ(Screen::width(), 2340);
    EXPECT_EQ(Screen::dpi(), 0.0f);
    EXPECT_EQ(Screen::safeArea(), Rect(80, 0, 2180, 1080));

    // One call covers all three classes: quality level and screen size return as well as the
    // application's own values.
    Application::Reset();
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::identifier(), "com.drennvale.game");
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_TRUE(Application::openedURLs().empty());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

// A listener may remove itself and add another while the notification is going round. The change
// must not disturb the current round, and the new listener is heard from the next one on.
TEST_F(ApplicationTest, PauseListenersHearInOrderAndMayRemoveThemselves) {
    std::vector<std::string> heard;
    // Declared ahead of the lambda, which captures it by reference: the id is known only when
    // AddPauseListener returns, well before the first call.
    int second = 0;
    Application::AddPauseListener([&](bool p) { heard.push_back(std::string("a") + (p ? "1" : "0")); });
    second = Application::AddPauseListener([&](bool p) {
        heard.push_back(std::string("b") + (p ? "1" : "0"));
        Application::RemovePauseListener(second);
        Application::AddPauseListener([&](bool q) { heard.push_back(std::string("c") + (q ? "1" : "0")); });
    });
    Application::SimulatePause(true);
    EXPECT_TRUE(Application::isPaused());
    Application::SimulatePause(false);
    EXPECT_FALSE(Application::isPaused());
    // In the first round a and b are heard, and c, added during it, is not. In the second b is
    // gone and c has joined.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a0", "c0"}));
    // Reset drops the listeners too. They hold references to this test's locals, so none may
    // outlive it.
    Application::Reset();
    heard.clear();
    Application::SimulatePause(true);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ApplicationTest, TheVerticalSyncCountStartsAtOneKeepsZeroToFourAndComesBackWithReset) {
    LogCapture capture;
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    QualitySettings::SetVSyncCount(0);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    // Refused, not clamped: a clamp would turn 5 into 4, but the 0 set before stays.
    QualitySettings::SetVSyncCount(5);
    QualitySettings::SetVSyncCount(-1);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Vertical sync count 5 is outside 0..4; keeping 0",
                                                          "Vertical sync count -1 is outside 0..4; keeping 0"}));
    QualitySettings::SetVSyncCount(4);
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
    Application::Reset();
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
}

TEST_F(ApplicationTest, UnknownQualityLevelIsLoggedAndIgnored) {
    LogCapture capture;
    // A valid level other than the default, so that "keeping level 0" shows the last good value is
    // kept rather than the default restored.
    QualitySettings::SetQualityLevel(0);
    // One past the end: the three levels are 0 to 2.
    QualitySettings::SetQualityLevel(3);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Quality level 3 does not exist; keeping level 0",
                                                          "Quality level -1 does not exist; keeping level 0"}));
}
