/*
 * Exercises material ownership, shader property lookup, renderer visibility and camera projection
 * through the engine's public interface. Tests that create game objects need a live Engine first:
 * two put one on the stack and the camera tests get theirs from a fixture. That fixture also fixes
 * the screen at 1000 by 500 pixels, so expected pixel positions can be worked out by hand.
 * Projection is checked in both directions, against known pixels one way and by round trip the
 * other.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure names the component that is off. The same default tolerance
// serves world units and pixels.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MaterialTest, ReadingMaterialGivesTheRendererItsOwnCopyOnce) {
    Engine engine;
    auto shared = Material::Make(Shader::Find("Standard"), "Bubble");
    shared->SetFloat("_Brightness", 3);
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // This first read makes the copy. The later reads return the same pointer, which is why
    // instancedCount() stays at 1.
    MaterialPtr own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name(), "Bubble (Instance)");
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);  // the copy replaced the asset on this renderer
    EXPECT_EQ(a->instancedCount(), 1);
    // Writing 6 to the copy must leave 3 in the asset, because b still draws with that asset.
    own->SetFloat("_Brightness", 6);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Brightness"), 3);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Brightness"), 3);

    // Giving the renderer a material of its own, or the asset back, makes no copy.
    auto flash = Material::Copy(*shared);
    // flash already differs from the asset, so material() hands back this very pointer instead of
    // copying again. The count of 1 below still comes from the first read.
    a->SetMaterial(flash);
    EXPECT_EQ(a->material(), flash);
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_EQ(a->instancedCount(), 1);

    // With no material assigned there is nothing to copy, and the read gives null.
    auto* empty = GameObject::Create("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(empty->material(), nullptr);
}

TEST(MaterialTest, PropertiesComeFromTheMaterialThenItsShader) {
    Material m(Shader::Find("Standard"));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.color(), Color::white);
    // The Standard shader does not declare this property, so it exists only once the material
    // itself sets it. HasProperty therefore has to look in both places.
    EXPECT_FALSE(m.HasProperty("_Brightness"));
    // A name maps to the same id on each call, so a value written by id can be read back by name.
    const int id = Shader::PropertyToID("_Brightness");
    EXPECT_EQ(Shader::PropertyToID("_Brightness"), id);
    m.SetFloat(id, 2.5f);
    EXPECT_TRUE(m.HasProperty("_Brightness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Brightness"), 2.5f);
    // A colour is readable as a vector, components in r, g, b, a order: opaque red comes back as
    // (1, 0, 0, 1).
    m.SetColor("_TintColor", Color::red);
    EXPECT_EQ(m.GetVector("_TintColor"), Vector4(1, 0, 0, 1));
    m.SetMainTextureOffset({0.25f, 0});
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0));

    // The capture has to exist before the failing lookups, or their messages would not be
    // collected. A missing property reads as 0 and an unknown shader as null, and both are logged.
    LogCapture capture;
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
    EXPECT_TRUE(capture.Contains("has no property \"_Missing\""));
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    EXPECT_TRUE(capture.ContainsError("Shader \"No/Such\" not found"));
    // Nothing is set on the new material, so the 3 read below can only be the default given to the
    // shader here.
    Shader* custom = Shader::Register("Test/Custom", {{"_Brightness", {3, 0}}});
    EXPECT_EQ(Shader::Find("Test/Custom"), custom);
    EXPECT_FLOAT_EQ(Material(custom).GetFloat("_Brightness"), 3);
}

// Three switches control visibility: the renderer's own flag, its enabled state and the object's
// active state. Each is restored before the next is turned off, so a false result has a single
// cause.
TEST(RendererTest, VisibleWhileEnabledActiveAndOnScreen) {
    Engine engine;
    GameObject* go = GameObject::Create("Track");
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_TRUE(r->isVisible());
    r->SetVisible(false);
    EXPECT_FALSE(r->isVisible());
    r->SetVisible(true);
    r->SetEnabled(false);
    EXPECT_FALSE(r->isVisible());
    r->SetEnabled(true);
    go->SetActive(false);
    EXPECT_FALSE(r->isVisible());
}

// The engine member is built before SetUp and destroyed after TearDown, so an engine exists for as
// long as the screen settings are changed and reset.
class CameraTest : public ::testing::Test {
protected:
    // Width over height gives aspect 2, and the centre of the screen is pixel (500, 250).
    void SetUp() override { Screen::Configure(1000, 500, 160); }
    void TearDown() override { Screen::Reset(); }
    // The tag is set before the component is added, so the camera already carries it when it comes
    // to life. The default tag keeps a camera out of Camera::main().
    Camera* MakeCamera(const char* tag = "Untagged") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
    Engine engine;
};

TEST_F(CameraTest, WorldToScreenPointProjectsInPixelsFromTheBottomLeft) {
    Camera* cam = MakeCamera();
    cam->fieldOfView = 90;  // at depth 10 the view is 20 high and 40 wide (aspect 2)
    struct Case {
        Vector3 world, screen;
    };
    // At depth 10 the view reaches 20 to each side, so x = 10 is halfway to the right edge: 500 +
    // 0.5 * 500 = 750. Likewise y = 5 is halfway up: 250 + 0.5 * 250 = 375. The screen z is the
    // depth in world units.
    const Case perspective[] = {
        {{0, 0, 10}, {500, 250, 10}}, {{10, 0, 10}, {750, 250, 10}}, {{0, 5, 10}, {500, 375, 10}},
        {{-20, -10, 10}, {0, 0, 10}}, {{0, 0, 2}, {500, 250, 2}},
    };
    for (const auto& c : perspective) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({0, 0, -4}).z, -4);  // behind: negative depth

    // Turned right by 90 degrees and raised: +x is ahead now.
    cam->transform()->SetPosition({0, 1, 0});
    cam->transform()->SetEulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToScreenPoint({10, 1, 0}), {500, 250, 10});
    // After the turn the camera's right is -z, so this point is 10 ahead and 10 to the right and
    // lands on 750 again.
    ExpectNear(cam->WorldToScreenPoint({10, 1, -10}), {750, 250, 10});

    cam->orthographic = true;
    cam->orthographicSize = 5;
    // Size 5 is half the view height, so 500 pixels cover 10 units, or 50 pixels per unit. The
    // point is 5 to the right, 2.5 up and 3 ahead: 500 + 250 = 750 and 250 + 125 = 375. Distance
    // does not scale it.
    ExpectNear(cam->WorldToScreenPoint({3, 3.5f, -5}), {750, 375, 3});
    // The second point lies 4 behind the camera, and an orthographic projection can still be
    // inverted there.
    for (const Vector3 p : {Vector3(1, 2, 3), Vector3(-4, 0.5f, 7)})
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
}

TEST_F(CameraTest, ScreenToWorldAndRaysInvertTheProjection) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({2, 3, 4});
    cam->transform()->SetEulerAngles({20, 30, 0});
    // The round trip works because the screen point keeps the depth in z. The pixel alone would
    // only fix a ray.
    for (const Vector3 p : {Vector3(0, 0, 20), Vector3(5, -2, 9), Vector3(-3, 8, 30)})
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);

    const Ray center = cam->ScreenPointToRay({500, 250, 0});
    ExpectNear(center.direction, cam->transform()->forward());
    // Rays start on the near plane, not at the camera's position.
    ExpectNear(center.origin, cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane);
    const Vector3 target{1, 1, 15};
    const Ray through = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    // The direction to the target is not normalized, so the angle between the two is compared, in
    // degrees.
    EXPECT_NEAR(Vector3::Angle(through.direction, target - cam->transform()->position()), 0, 0.05f);
    // Viewport coordinates run from 0 to 1 across the view, with z as the depth, so this is the
    // point one unit straight ahead.
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 1}), cam->transform()->position() + cam->transform()->forward());
}

TEST_F(CameraTest, ARenderTextureTargetGivesThePixelSizeAndCountsRenders) {
    Camera* cam = MakeCamera();
    cam->orthographic = true;
    cam->SetEnabled(false);
    cam->targetTexture = RenderTexture::Make(256, 128);
    // The target's aspect is 2 like the screen's, so it is the width of 256 that shows the texture
    // is being used.
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    // The test leaves orthographicSize alone and relies on its default of 5: the view reaches 10
    // right and 5 up, so this point is the top right corner.
    ExpectNear(cam->WorldToScreenPoint({10, 5, 1}), {256, 128, 1});
    EXPECT_FALSE(cam->targetTexture->IsCreated());
    // An explicit Render() works on a disabled camera, and this first one is what creates the
    // texture.
    cam->Render();
    EXPECT_EQ(cam->renderCount(), 1);
    EXPECT_EQ(cam->targetTexture->renderCount(), 1);
    EXPECT_TRUE(cam->targetTexture->IsCreated());
    cam->targetTexture->Release();
    EXPECT_EQ(cam->targetTexture->releaseCount(), 1);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("MainCamera");
    Camera* second = MakeCamera("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second);  // re-enabled cameras queue behind
    // The destruction takes effect within the call, so the next line sees the change without a
    // Step.
    Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Camera::main(), first);

    // With no current camera set, the main one is returned, not the untagged camera created before
    // it. Destroying the current camera below brings the same fallback back.
    EXPECT_EQ(Camera::current(), first);
    Camera::SetCurrent(other);
    EXPECT_EQ(Camera::current(), other);
    Object::DestroyImmediate(other->gameObject());
    EXPECT_EQ(Camera::current(), first);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
}  // namespace engine
