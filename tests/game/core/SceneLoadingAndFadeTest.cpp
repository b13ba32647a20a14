/*
 * Checks the loader that brings in the stage scene beside the menu, and the full-screen image
 * fade. The loader tests register scenes by name, load the menu and step frames while the loader
 * fills its bar and then hides itself. The fade tests trigger a fade by call or key and count
 * frames until a condition on the image holds. Frame counts are exact, so they depend on the fixed
 * step length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "game/core/Loader.h"
#include "game/core/effects/ImageFade.h"

using namespace engine;
using namespace drennvale;

namespace {

// Binary-exact step: 1/64 s.
constexpr float kDt = 0.015625f;

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        // The build callback runs when the scene loads, not here, so loader stays empty until a
        // test has loaded the menu and stepped a frame. It captures the fixture, and TearDown
        // clears the registry so that no callback outlives it.
        SceneManager::Register(1, "menu", [this] {
            GameObject* object = GameObject::Create("Loader");
            auto* fill = GameObject::Create("Fill", object->transform())->AddComponent<Image>();
            fill->SetFillAmount(0);
            loader = object->AddComponent<Loader>();
            loader->loaderFill = fill;
        });
    }
    void TearDown() override { SceneManager::ClearRegistry(); }

    Engine engine;
    Ref<Loader> loader;
};

TEST_F(LoaderTest, FromTheMenuTheStageSceneLoadsAdditivelyBesideItAndTheLoaderHidesItself) {
    SceneManager::Register(2, "game", [] { GameObject::Create("Stage"); });
    SceneManager::LoadScene("menu");
    engine.Step(kDt);  // the menu is in
    ASSERT_TRUE(loader);
    Image* fill = loader->loaderFill.get();

    std::vector<float> fills;
    // The fill is sampled before each step, so the last sample is the bar as it stood just before
    // the loader hid. The cap of 20 frames ends the test even if the loader never finishes.
    for (int frame = 0; frame < 20 && loader->gameObject()->activeSelf(); ++frame) {
        fills.push_back(fill->fillAmount());
        engine.Step(kDt);
    }
    EXPECT_FALSE(loader->gameObject()->activeSelf());
    ASSERT_FALSE(fills.empty());
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);

    Scene* game = SceneManager::GetSceneByName("game");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isLoaded());
    // An additive load leaves the menu in place: two scenes are loaded and the menu is still the
    // active one.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "menu");
}

TEST_F(LoaderTest, AMissingStageSceneIsLoggedInsteadOfWaitedFor) {
    LogCapture capture;
    // SetUp registers only the menu, so the scene the loader asks for doesn't exist. The loader
    // must log that and stay visible.
    SceneManager::LoadScene("menu");
    engine.StepFrames(3, kDt);
    EXPECT_TRUE(capture.ContainsError("Loader: scene \"game\" is not in the build"));
    EXPECT_TRUE(loader->gameObject()->activeSelf());
}

class ImageFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = GameObject::Create("Fade");
        image = object->AddComponent<Image>();
        fade = object->AddComponent<ImageFade>();
        fade->img = image;
        engine.Step(kDt);  // before its first frame the image is switched off
    }

    // Frames stepped until `done` holds (or -1 after `limit`).
    template <class Done>
    int FramesUntil(Done done, int limit = 400) {
        // Steps before it tests, so the result counts from 1 and a condition that already holds
        // still costs one frame. Callers compare with 0, which makes the -1 of a timeout fail.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(kDt);
            if (done()) return frame;
        }
        return -1;
    }

    Engine engine;
    Image* image = nullptr;
    ImageFade* fade = nullptr;
};

TEST_F(ImageFadeTest, DefaultsAndStartState) {
    EXPECT_FLOAT_EQ(fade->fadeInTime, 0.26f);
    EXPECT_FLOAT_EQ(fade->fadeOutTime, 0.06f);
    EXPECT_EQ(fade->lerpType, LerpType::SmootherStep);
    EXPECT_EQ(ImageFade::Instance(), fade);
    EXPECT_FALSE(image->enabled());
}

TEST_F(ImageFadeTest, AFullFlashTakesTheFadeInTimeToWhiteAndTheFadeOutTimeBack) {
    fade->FadeInOut();
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    // Each fade's first step counts the frame it starts in, so its timer reads k/64 s on its k-th frame:
    // white on the first frame at or past 0.26 s (17/64), off on the first at or past 0.06 s (4/64) later.
    std::vector<float> alphas;
    const int toWhite = FramesUntil([&] {
        // The condition runs once per frame, which makes it a handy place to record the whole
        // alpha curve.
        alphas.push_back(image->color().a);
        return image->color().a >= 1;
    });
    EXPECT_EQ(toWhite, 17);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]);
    const int back = FramesUntil([&] { return !image->enabled(); });
    EXPECT_EQ(back, 4);
    // The image goes off and the fading flag drops in the same frame.
    EXPECT_FALSE(fade->fading);
}

TEST_F(ImageFadeTest, AFadeStartedWhilePausedWaitsForTimeToRun) {
    Time::SetTimeScale(0);
    engine.Step(kDt);  // a paused frame: no game time passes
    fade->FadeInOut();
    engine.StepFrames(30, kDt);
    EXPECT_TRUE(image->enabled());
    // Thirty frames would be enough for a whole flash at normal speed, yet alpha hasn't moved. The
    // image is already on, so the fade is waiting, not lost.
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    Time::SetTimeScale(1);
    EXPECT_GT(FramesUntil([&] { return !image->enabled(); }), 0);
}

TEST_F(ImageFadeTest, FadeInOutDuringAFadeOutRestartsFromAlphaZero) {
    fade->FadeInOut();
    FramesUntil([&] { return image->color().a >= 1; });
    engine.Step(kDt);  // fading out
    ASSERT_LT(image->color().a, 1.0f);
    ASSERT_TRUE(image->enabled());
    fade->FadeInOut();
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    // The second fade takes the full 17 frames again. If the interrupted fade-out were still
    // running, it would pull alpha down or switch the image off in between.
    EXPECT_EQ(FramesUntil([&] { return image->color().a >= 1; }), 17);
}

TEST_F(ImageFadeTest, EveryEasingCurveFinishesItsFade) {
    // Relies on the curve values running from 0 without gaps, with SmootherStep last. A flash
    // takes about 21 frames, so a limit of 60 is ample, and waiting for each to end keeps the
    // curves from overlapping.
    for (int type = 0; type <= static_cast<int>(LerpType::SmootherStep); ++type) {
        fade->lerpType = static_cast<LerpType>(type);
        fade->FadeInOut();
        EXPECT_GT(FramesUntil([&] { return !image->enabled(); }, 60), 0) << "lerp type " << type;
    }
}

TEST_F(ImageFadeTest, KeypadKeysFadeInToStayWhiteAndFadeOut) {
    InputScript::KeyTap(KeyCode::KeypadPlus);
    EXPECT_GT(FramesUntil([&] { return !fade->fading && image->color().a >= 1; }), 0);
    // Ten frames are more than the four a fade-out needs, so an automatic fade-out would show up
    // here.
    engine.StepFrames(10, kDt);
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    InputScript::KeyTap(KeyCode::KeypadMinus);
    EXPECT_GT(FramesUntil([&] { return !image->enabled(); }), 0);
}

}  // namespace

TEST_F(ImageFadeTest, AFadeOfNoLengthIsOverAtOnceWithoutANaNAlpha) {
    fade->fadeInTime = 0.0f;
    fade->fadeOutTime = 0.0f;
    fade->FadeInOut();
    bool sawNaN = false;
    // A timer divided by a zero duration could give 0 / 0. The flag is sticky, so a NaN in any
    // frame is caught even if a later frame overwrites it. Two frames allow one for each
    // direction.
    const int frames = FramesUntil([&] {
        sawNaN = sawNaN || std::isnan(image->color().a);
        return !image->enabled();
    });
    EXPECT_FALSE(sawNaN);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 2);
}
