/*
 * Drives the Animation component through clips by name, with a real engine supplying the time.
 * Each test builds a Target, starts a clip and steps the engine in fixed frames until the clip
 * should or should not have ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

using namespace engine;

namespace {

// A binary fraction, so clip times add up exactly and a clip ends on a known frame: 0.5 s is four
// steps.
constexpr float kDt = 0.125f;

// The engine is declared first because members are built in order and the object is created in a
// running engine.
struct Target {
    Engine engine;
    Animation* animation = GameObject::Create("Target")->AddComponent<Animation>();
    Target() {
        animation->AddClip("target_down", 0.5f);
        animation->AddClip("target_up", 0.25f);
        animation->AddClip("idle", 1.0f, true);
    }
};

TEST(Animation, PlaysAClipByNameUntilItsLength) {
    Target t;
    EXPECT_FALSE(t.animation->isPlaying());
    EXPECT_TRUE(t.animation->Play("target_down"));
    EXPECT_TRUE(t.animation->IsPlaying("target_down"));
    EXPECT_FALSE(t.animation->IsPlaying("target_up"));
    t.engine.StepFrames(3, kDt);
    EXPECT_TRUE(t.animation->isPlaying());
    // The fourth step brings the time to 4 * 0.125 = 0.5 s, the clip's length.
    t.engine.Step(kDt);
    EXPECT_FALSE(t.animation->isPlaying());
    EXPECT_EQ(t.animation->playingClip(), "");
}

TEST(Animation, PlayingAnotherClipReplacesTheFirstAndLoopsDoNotEnd) {
    Target t;
    t.animation->Play("target_down");
    t.engine.Step(kDt);
    t.animation->Play("idle");
    EXPECT_FALSE(t.animation->IsPlaying("target_down"));
    // 5 s, five times the length of the looping clip.
    t.engine.StepFrames(40, kDt);
    EXPECT_TRUE(t.animation->IsPlaying("idle"));
    t.animation->Stop("target_up");  // not the playing clip: nothing
    EXPECT_TRUE(t.animation->isPlaying());
    t.animation->Stop();
    EXPECT_FALSE(t.animation->isPlaying());
}

TEST(Animation, UnknownClipWarnsAndKeepsPlayback) {
    LogCapture capture;
    Target t;
    t.animation->Play("target_up");
    EXPECT_FALSE(t.animation->Play("target_sideways"));
    EXPECT_TRUE(t.animation->IsPlaying("target_up"));
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Animation on \"Target\": no clip \"target_sideways\""}));
}

TEST(Animation, RunsOnGameTime) {
    Target t;
    t.animation->Play("target_up");
    Time::SetTimeScale(0.0f);
    t.engine.StepFrames(10, kDt);
    EXPECT_TRUE(t.animation->isPlaying());
    Time::SetTimeScale(1.0f);
    // The ten frames at scale zero added nothing, so the full 0.25 s still takes two steps.
    t.engine.StepFrames(2, kDt);
    EXPECT_FALSE(t.animation->isPlaying());
}

}  // namespace
