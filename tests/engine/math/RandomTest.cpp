/*
 * Exercises the global Random facade and the sources that can feed it: the seeded built-in
 * generator, queued scripted values and an injected source. A draw takes a queued value first and
 * otherwise turns to the current source, and ranges, circles, spheres and rotations are all mapped
 * from such draws. Since that state is shared by the whole process, the fixture resets it around
 * every test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Random.h"
#include "tests/engine/math/MathTestUtil.h"

using namespace engine;

namespace {

// Every test starts from the same global state and leaves none behind.
class RandomTest : public testing::Test {
protected:
    void SetUp() override { Random::Reset(); }
    void TearDown() override { Random::Reset(); }
};

// Always returns the same raw word.
class FixedSource final : public RandomSource {
public:
    // The word is fixed at construction, so a test can hold the generator at either end of its
    // range.
    explicit FixedSource(uint32_t word) : m_Word(word) {}
    uint32_t NextUInt() override { return m_Word; }

private:
    uint32_t m_Word;
};

// Reseeds before drawing, so two calls can be compared whatever was drawn earlier. It leaves the
// global generator advanced by count draws.
std::vector<float> Draws(uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::value());
    return out;
}

}  // namespace

TEST_F(RandomTest, SameSeedSameSequence) {
    EXPECT_EQ(Draws(42, 50), Draws(42, 50));
    // Zero gets its own check because a xorshift generator whose state is all zero can never leave
    // it.
    EXPECT_EQ(Draws(0, 50), Draws(0, 50));
    EXPECT_NE(Draws(42, 50), Draws(43, 50));
    EXPECT_NE(Draws(0, 50), Draws(1, 50));
    XorShift128Source a(7);
    XorShift128Source b(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST_F(RandomTest, DrawsStayInRangeAndCoverIt) {
    Random::InitState(1234);
    int intCounts[5] = {};
    // The bounds start at the opposite ends, so the first draw replaces both.
    float lo = 1;
    float hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        // Shifts -2 to 2 onto indices 0 to 4; the assertions above must come first to keep the
        // index within the array.
        ++intCounts[n + 2];
        const float f = Random::Range(5.0f, 6.0f);
        ASSERT_GE(f, 5.0f);
        ASSERT_LE(f, 6.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::rotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    for (int count : intCounts) EXPECT_GT(count, 800);  // about 1000 each
}

TEST_F(RandomTest, RangeInclusivityRules) {
    struct Case {
        float scripted;
        int min, max;
        int expectedInt;
        float fmin, fmax;
        float expectedFloat;
    };
    const Case cases[] = {
        {0.0f, 0, 10, 0, 0, 10, 0},       {1.0f, 0, 10, 9, 0, 10, 10},  // int max excluded, float max included
        {0.5f, 0, 10, 5, 0, 10, 5},       {0.99f, 0, 10, 9, 2, 4, 3.98f},
        {0.25f, -4, 4, -2, -1, 1, -0.5f}, {0.7f, 3, 3, 3, 3, 3, 3},  // empty int range gives min, without a draw
        {0.7f, 5, 1, 5, 4, 2, 2.6f},  // reversed float range still maps min + v * (max - min)
        {2.0f, 0, 4, 3, 0, 4, 4},     // scripted values are clamped to [0, 1]
    };
    for (const Case& c : cases) {
        // Two values are queued because two draws follow. An int range with max at or below min
        // takes none, so value() uses up the first and the float range gets the second. For 0.25,
        // -4 + 0.25 * 8 gives -2, and -1 + 0.25 * 2 gives -0.5.
        Random::ScriptValues({c.scripted, c.scripted});
        EXPECT_EQ(Random::Range(c.min, c.max), c.expectedInt) << c.scripted;
        if (c.max <= c.min) {
            EXPECT_EQ(Random::value(), c.scripted);  // still queued
        }
        EXPECT_NEAR(Random::Range(c.fmin, c.fmax), c.expectedFloat, 1e-5f) << c.scripted;
    }
    EXPECT_EQ(Random::scriptedPending(), 0);
}

TEST_F(RandomTest, ScriptedValuesComeFirstThenTheGenerator) {
    const std::vector<float> expected = Draws(9, 2);
    // Reseeding rewinds the generator to where the expected values were drawn from.
    Random::InitState(9);
    Random::ScriptValues({0.1f, 0.9f});
    EXPECT_EQ(Random::value(), 0.1f);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), 9.0f);
    // The generator was not consumed by the scripted draws.
    EXPECT_EQ(Random::value(), expected[0]);
    EXPECT_EQ(Random::value(), expected[1]);

    // Documented draw mappings.
    Random::ScriptValues({0.25f, 0.25f});
    // Consistent with a quarter turn onto +y and a radius of sqrt(0.25) = 0.5, the root keeping
    // points evenly spread over the area.
    EXPECT_TRUE(Near(Random::insideUnitCircle(), Vector2{0, 0.5f}));
    Random::ScriptValues({1.0f, 0.0f, 0.125f});
    // The first value puts the point on the +z pole, and the cube root of 0.125 gives the radius
    // 0.5.
    EXPECT_TRUE(Near(Random::insideUnitSphere(), Vector3{0, 0, 0.5f}));
}

TEST_F(RandomTest, InjectedSources) {
    FixedSource maxWord(0xFFFFFFFFu);
    Random::SetSource(&maxWord);
    EXPECT_EQ(Random::value(), 1.0f);
    // The largest draw is exactly 1, so 1 * 7 has to be held down to 6 to keep max excluded.
    EXPECT_EQ(Random::Range(0, 7), 6);
    FixedSource zeroWord(0);
    Random::SetSource(&zeroWord);
    EXPECT_EQ(Random::value(), 0.0f);
    Random::InitState(5);  // reseeds the built-in generator only
    EXPECT_EQ(Random::value(), 0.0f);

    ScriptedRandomSource scripted(3);
    scripted.Push({0.5f, 0.75f});
    Random::SetSource(&scripted);
    EXPECT_EQ(Random::value(), 0.5f);
    EXPECT_EQ(Random::Range(0, 4), 3);
    EXPECT_EQ(scripted.pending(), 0);
    XorShift128Source fallback(3);
    // With its queue empty, the scripted source continues as a generator with its own seed, here
    // matched by a second one seeded alike.
    EXPECT_EQ(Random::value(), fallback.NextValue());

    // The injected sources are locals passed by address, so the built-in one is put back before
    // they go out of scope.
    Random::SetSource(nullptr);
    EXPECT_EQ(&Random::source(), &Random::source());
    EXPECT_NE(&Random::source(), static_cast<RandomSource*>(&scripted));
}
