/*
 * Checks colour parsing, formatting and blending, then the edge rules of rectangles. Colours go
 * from text to floats and back to text, so the parser and the formatter are held to the same
 * format.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

using namespace engine;

TEST(Color, HexRoundTripAndParsing) {
    struct Case {
        const char* text;
        bool valid;
        Color color;
        const char* hex;  // ToHex of the parsed colour
    };
    // Each pair of digits is divided by 255, so 1A gives 26 / 255. The # is optional, lower case
    // is accepted and a missing alpha means opaque. "0xFF0000" has eight characters, a valid
    // length, and is refused because x is no hex digit.
    const Case cases[] = {
        {"#FF000080", true, {1, 0, 0, 128 / 255.0f}, "#FF000080"},
        {"#00ff00", true, {0, 1, 0, 1}, "#00FF00FF"},
        {"1A2B3C4D", true, {26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 77 / 255.0f}, "#1A2B3C4D"},
        {"#FFFFFF", true, Color::white, "#FFFFFFFF"},
        {"", false, {}, ""},
        {"#FFF", false, {}, ""},
        {"#FFFFFFF", false, {}, ""},
        {"#GG0000", false, {}, ""},
        {"#FF 000", false, {}, ""},
        {"0xFF0000", false, {}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = Color::FromHex(c.text);
        // Stops here on a mismatch, because the lines below dereference the result.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(*parsed, c.color) << c.text;
        EXPECT_EQ(parsed->ToHex(), c.hex);
        EXPECT_EQ(Color::FromHex(parsed->ToHex()), parsed);
    }
    // Passing false leaves out the alpha. 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(false), "#FF8000");
    EXPECT_EQ(Color(2, -1, 0.2f, 0.5f).ToHex(), "#FF003380");  // out-of-range components clamp
}

TEST(Color, LerpClamps) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
    // A factor of -1 clamps to 0 and gives the start colour, and 3 above clamps to 1.
    EXPECT_EQ(Color::Lerp(Color::red, Color::clear, -1), Color::red);
    EXPECT_EQ(Color{}.a, 1.0f);
}

TEST(Rect, EdgesContainsAndOverlaps) {
    // The arguments are x, y, width and height, so the far edges are 10 + 30 = 40 and 20 + 40 =
    // 60.
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), (Vector2{25, 40}));
    EXPECT_EQ(r.size(), (Vector2{30, 40}));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjacent rectangles is in only one of them.
    const Case points[] = {
        {{10, 20}, true}, {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{9.9f, 30}, false}, {{25, 60}, false}};
    for (const Case& c : points) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(r.Overlaps(Rect{35, 55, 10, 10}));
    EXPECT_FALSE(r.Overlaps(Rect{40, 20, 10, 10}));  // touching edges only
    EXPECT_TRUE(r.Overlaps(Rect{0, 0, 100, 100}));
    // Negative sizes reach back from (40, 60) to (10, 20), the same area as r. xMin() and
    // Contains() have to order the edges first.
    const Rect flipped{40, 60, -30, -40};
    EXPECT_EQ(flipped.xMin(), 10.0f);
    EXPECT_TRUE(flipped.Contains(Vector2{20, 30}));
}
