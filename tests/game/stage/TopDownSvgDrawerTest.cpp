/*
 * Draws a few shapes into a top-down SVG and checks the resulting text. Groups, colour and
 * outlines are state of the drawer that applies to the shapes drawn after them, so the order of
 * the calls matters, and Svg turns the collected shapes into the finished document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/stage/TopDownSvgDrawer.h"

namespace drennvale {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Continues one character after each hit, so overlapping occurrences count too.
int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(TopDownSvgDrawerTest, DrawsFromAboveInTheCurrentColourAndSkipsPointsThatAreNotFinite) {
    TopDownSvgDrawer svg;
    svg.pixelsPerUnit = 10;
    svg.marginUnits = 0;
    svg.BeginGroup("route-0", "route");
    svg.SetColor({1, 0, 0, 0.5f});
    svg.DrawLine({0, 5, 0}, {10, -3, 20});  // height is left out
    // This name has no outline set, so the box footprint is drawn in its place, turned by 45
    // degrees.
    svg.DrawMesh({"unknown"}, -1, {5, 0, 10}, Quaternion::Euler(0, 45, 0), {2, 2, 2});
    svg.SetOutline("arrow", {{0, 0, 1}, {0.5f, 0, 0}, {-0.5f, 0, 0}});
    svg.DrawWireMesh({"arrow"}, 0, {5, 0, 10}, Quaternion::identity, Vector3::one);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    svg.DrawWireSphere({nan, 0, 0}, 3);
    svg.DrawWireCube({0, 0, 0}, {4, 9, 2});
    svg.EndGroup();
    // Left open on purpose: Svg has to close it for the group tags to balance.
    svg.BeginGroup("left-open", "x");
    const std::string text = svg.Svg("a <stage> & its \"routes\"");

    EXPECT_NE(text.find("<title>a &lt;stage&gt; &amp; its &quot;routes&quot;</title>"), std::string::npos);
    EXPECT_NE(text.find("<g id=\"route-0\" class=\"route\">"), std::string::npos);
    EXPECT_EQ(Occurrences(text, "<g "), Occurrences(text, "</g>"));  // every group is closed
    EXPECT_EQ(Occurrences(text, "<circle"), 0);                      // the NaN sphere is left out
    EXPECT_NE(text.find("stroke=\"rgb(255,0,0)\" stroke-opacity=\"0.50\""), std::string::npos);
    // A mesh without an outline shows a unit box's footprint: a turned square has four corners.
    const std::size_t box = text.find("<polygon", text.find("route-0"));
    // The 8 skips the characters of points=" so that the search finds the closing quote of the
    // list.
    const std::size_t boxEnd = text.find('"', text.find("points=\"", box) + 8);
    const std::string corners = text.substr(text.find("points=\"", box) + 8, boxEnd - text.find("points=\"", box) - 8);
    // Each corner is written as x,y, so four commas mean four corners.
    EXPECT_EQ(Occurrences(corners, ","), 4) << corners;
    EXPECT_NE(text.find("<title>arrow</title>"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace drennvale
