/*
 * Feeds a fixed series of draw calls to a recorder that stores them instead of drawing, then reads
 * them back by index, by kind and after clearing. The colour is state on the recorder: each call
 * copies the one set at that moment, so SetColor affects later calls and leaves earlier ones
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/render/PreviewDrawer.h"

namespace engine {
namespace {

using Kind = PreviewDrawCall::Kind;

TEST(PreviewRecorder, KeepsEveryCallInOrderWithTheColourCurrentWhenItWasMade) {
    PreviewRecorder recorder;
    EXPECT_EQ(recorder.color(), Color::white);
    recorder.SetColor(Color::red);
    recorder.DrawMesh({"figure"}, 2, {1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    recorder.DrawLine({0, 0, 0}, {0, 0, 3});
    recorder.SetColor(Color::green);
    recorder.DrawWireMesh({"box"}, 0, {4, 0, 0}, Quaternion::identity, {1, 2, 3});
    recorder.DrawWireSphere({5, 0, 0}, 3);
    recorder.DrawWireCube({6, 0, 0}, {4, 4, 4});

    const auto& calls = recorder.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, Kind::Mesh);
    EXPECT_EQ(calls[0].color, Color::red);
    EXPECT_EQ(calls[0].mesh.name, "figure");
    EXPECT_EQ(calls[0].subMesh, 2);
    EXPECT_EQ(calls[0].position, Vector3(1, 2, 3));
    EXPECT_EQ(calls[0].rotation, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(calls[0].scale, Vector3(2, 2, 2));
    EXPECT_EQ(calls[1].kind, Kind::Line);
    EXPECT_EQ(calls[1].color, Color::red);
    // A line keeps its second point in a field of its own, apart from the position and scale used
    // by meshes.
    EXPECT_EQ(calls[1].end, Vector3(0, 0, 3));
    EXPECT_EQ(calls[2].kind, Kind::WireMesh);
    EXPECT_EQ(calls[2].color, Color::green);
    EXPECT_EQ(calls[3].radius, 3);
    EXPECT_EQ(calls[4].scale, Vector3(4, 4, 4));  // a box's size

    // Count and Of filter by exact kind, so the wire mesh and the wire cube are not counted as
    // spheres.
    EXPECT_EQ(recorder.Count(Kind::WireSphere), 1u);
    EXPECT_EQ(recorder.Of(Kind::WireCube).front().position, Vector3(6, 0, 0));
    recorder.Clear();
    EXPECT_TRUE(recorder.calls().empty());
}

}  // namespace
}  // namespace engine
