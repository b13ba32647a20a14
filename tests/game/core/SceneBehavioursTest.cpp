/*
 * Runs a set of small scene components inside a real Engine, one or two tests for each. A typical
 * test builds objects, adds the component, sets its public fields, steps frames of a fixed length
 * and then checks the transform, material, colour or lifetime. Where a component reads its fields
 * as it wakes, the object is kept inactive until they are set. Objects that may be destroyed are
 * watched through Ref, which turns false when its target dies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/combat/CameraManager.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/DelayedDestroy.h"
#include "game/core/DestroyNonEditor.h"
#include "game/core/LookAtCamera.h"
#include "game/core/NavMeshColliders.h"
#include "game/core/OrientToCamera.h"
#include "game/core/SafeAreaContainer.h"
#include "game/core/SelfDestruct.h"
#include "game/core/SuperDuperTexture.h"
#include "game/core/UIBtnAlphaChildren.h"
#include "game/core/effects/ExplosionScript.h"
#include "game/core/effects/OffsetScript.h"
#include "game/core/pools/PoolBase.h"
#include "game/core/tweens/LateRotator.h"
#include "game/core/tweens/Rotator.h"

using namespace engine;
using namespace drennvale;

namespace {

// A quarter second is exact in binary, so four steps add up to exactly one second and the timing
// checks can sit right on a boundary.
constexpr float kDt = 0.25f;

::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // Compares by the angle between the rotations, with a small tolerance, so rounding in the
    // quaternion products doesn't fail a test.
    if (Quaternion::Angle(a, b) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << Quaternion::Angle(a, b) << " degrees";
}

struct SceneBehavioursTest : ::testing::Test {
    // The safe area test configures the screen through static calls, which would otherwise carry
    // over into later tests.
    void TearDown() override { Screen::Reset(); }
    Engine engine;
};

TEST_F(SceneBehavioursTest, RotatorTurnsAboutItsOwnAxisOnRealTimeEvenWhilePaused) {
    GameObject* object = GameObject::Create("Spinner");
    object->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* rotator = object->AddComponent<Rotator>();
    rotator->axis = Axis::z;
    rotator->speed = 40;
    // Game time stands still here, so the turn can only come from real time: 40 degrees per second
    // for one second.
    Time::SetTimeScale(0);
    engine.StepFrames(4, kDt);  // one real second
    // The turn is multiplied on the right, so it is about the object's own z axis, which the
    // initial 90 degrees about y has already swung round.
    EXPECT_TRUE(
        SameRotation(object->transform()->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 40)));
    rotator->SetEnabled(false);
    engine.StepFrames(4, kDt);
    EXPECT_TRUE(
        SameRotation(object->transform()->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 40)));
}

// Stands for an animation writing the rotation during the frame.
class RotationWriter : public Kestrane {
public:
    void Update() override { transform()->SetLocalRotation(Quaternion::Euler(0, 0, 77)); }
};

TEST_F(SceneBehavioursTest, LateRotatorOverridesRotationChangesMadeDuringTheFrame) {
    GameObject* object = GameObject::Create("Wheel");
    object->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    object->AddComponent<RotationWriter>();
    auto* late = object->AddComponent<LateRotator>();
    late->axis = LateRotator::Axis::x;
    late->speed = 20;
    // Two frames make half a second, so 20 degrees per second gives 10 degrees about x. The result
    // builds on the 30 degree start rotation and holds nothing of the 77 degrees written in each
    // Update, so the rotator must keep its own rotation and apply it after Update.
    engine.StepFrames(2, kDt);
    EXPECT_TRUE(
        SameRotation(object->transform()->localRotation(), Quaternion::Euler(0, 30, 0) * Quaternion::Euler(10, 0, 0)));
}

TEST_F(SceneBehavioursTest, LookAtCameraFacesAwayFromTheOrbitCameraInTheHorizontalPlane) {
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetPosition({0, 0, 5});
    sign->AddComponent<LookAtCamera>();
    engine.Step(kDt);
    EXPECT_TRUE(SameRotation(sign->transform()->rotation(), Quaternion::identity));  // no camera yet

    GameObject* cam = GameObject::Create("OrbitCam");
    cam->transform()->SetPosition({0, 10, 0});
    // The orbit camera component is disabled so that its own frame code doesn't run and the camera
    // stays where the test puts it.
    cam->AddComponent<ThirdPersonOrbitCam>()->SetEnabled(false);
    engine.Step(kDt);
    // From camera (0, 10, 0) to sign (0, 0, 5) is (0, -10, 5); dropping the height leaves the +z
    // direction.
    EXPECT_TRUE(SameRotation(sign->transform()->rotation(), Quaternion::LookRotation({0, 0, 1})));
    cam->transform()->SetPosition({5, 3, 5});
    engine.Step(kDt);
    // Here the offset is (-5, -3, 0), which flattens to -x.
    EXPECT_TRUE(SameRotation(sign->transform()->rotation(), Quaternion::LookRotation({-1, 0, 0})));
}

TEST_F(SceneBehavioursTest, OrientToCameraLooksAtTheCurrentCameraWhenEnabled) {
    GameObject* rig = GameObject::Create("Cameras");
    // The rig stays inactive until its camera list is filled, so the manager wakes with a camera
    // to offer.
    rig->SetActive(false);
    GameObject* start = GameObject::Create("Start", rig->transform());
    start->transform()->SetPosition({0, 0, -10});
    auto* manager = rig->AddComponent<CameraManager>();
    manager->cameras = {start->AddComponent<Camera>()};
    rig->SetActive(true);

    GameObject* face = GameObject::Create("Face");
    face->transform()->SetPosition({0, 0, 0});
    // The position is set first because adding the component to an active object enables it at
    // once, and the rotation is checked without stepping a frame.
    face->AddComponent<OrientToCamera>();
    EXPECT_TRUE(SameRotation(face->transform()->rotation(), Quaternion::LookRotation({0, 0, -1})));
}

TEST_F(SceneBehavioursTest, OffsetScriptScrollsWrapsAndPausesOffScreen) {
    GameObject* belt = GameObject::Create("Belt");
    auto* renderer = belt->AddComponent<MeshRenderer>();
    MaterialPtr shared = Material::Make(nullptr, "Belt");
    renderer->SetSharedMaterial(shared);
    auto* offset = belt->AddComponent<OffsetScript>();
    offset->axis = RotationAxis::y;
    offset->scrollSpeed = 1;
    engine.StepFrames(3, kDt);
    // Three quarter-second frames at speed 1 give 0.75. The y axis setting moves the x component
    // of the texture offset.
    EXPECT_EQ(renderer->material()->mainTextureOffset(), Vector2(0.75f, 0));
    EXPECT_EQ(shared->mainTextureOffset(), Vector2(0, 0));  // scrolls its own copy
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(offset->offset(), 0);  // a full width wraps to 0
    engine.Step(kDt);
    renderer->SetVisible(false);
    engine.StepFrames(3, kDt);
    // The offset had reached 0.25 when the renderer was hidden, and the three hidden frames add
    // nothing. Once visible it goes on from there to 0.5, without catching up on the time missed.
    EXPECT_FLOAT_EQ(offset->offset(), 0.25f);
    renderer->SetVisible(true);
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(offset->offset(), 0.5f);
}

TEST_F(SceneBehavioursTest, SafeAreaContainerAnchorsToTheSafeArea) {
    Screen::Configure(1000, 2000, 400, Rect(50, 100, 900, 1700));
    RectTransform* rect = RectTransform::Create("Safe");
    rect->gameObject()->AddComponent<SafeAreaContainer>();
    engine.Step(kDt);
    // Anchors are fractions of the screen: 50 / 1000 and 100 / 2000 for the lower corner, then (50
    // + 900) / 1000 and (100 + 1700) / 2000 for the upper one.
    EXPECT_EQ(rect->anchorMin(), Vector2(0.05f, 0.05f));
    EXPECT_EQ(rect->anchorMax(), Vector2(0.95f, 0.9f));
    EXPECT_EQ(SafeAreaContainer::GetSafeArea().width, 900);
}

TEST_F(SceneBehavioursTest, SelfDestructDestroysAfterItsTimeAndZeroMeansNever) {
    GameObject* soon = GameObject::Create("Soon");
    soon->AddComponent<SelfDestruct>()->selfdestruct_in = 1;
    GameObject* never = GameObject::Create("Never");
    never->AddComponent<SelfDestruct>()->selfdestruct_in = 0;
    Ref<GameObject> soonRef = soon, neverRef = never;
    engine.StepFrames(4, kDt);
    // After exactly one second the object is still there; the check half a second later leaves
    // room for the frame in which the removal happens.
    EXPECT_TRUE(soonRef);
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(soonRef);
    engine.StepFrames(40, kDt);
    EXPECT_TRUE(neverRef);
}

class TestFxPool : public PoolBase<TestFxPool> {};

TEST_F(SceneBehavioursTest, DelayedDestroyRearmsOnEveryEnableAndAPoolSkipsTheDestroyedItem) {
    GameObject* root = GameObject::Create("Pool");
    root->SetActive(false);
    std::vector<Ref<GameObject>> items;
    for (int i = 0; i < 2; ++i) {
        GameObject* item = GameObject::Create("fx" + std::to_string(i), root->transform());
        item->AddComponent<PoolItem>();
        // Set while the root is inactive, so the lifetime is in place before the item is first
        // enabled.
        item->AddComponent<DelayedDestroy>()->ttl = 1;
        items.emplace_back(item);
    }
    auto* pool = root->AddComponent<TestFxPool>();
    root->SetActive(true);

    pool->OnShowPoolItem({}, Quaternion::identity);  // fx0
    engine.StepFrames(3, kDt);
    items[0]->SetActive(false);
    items[0]->SetActive(true);  // handed out again: a fresh second
    // fx0 has now existed for 1.75 seconds since it was first shown, but only one second since it
    // was enabled again. Without the fresh start it would be gone by now.
    engine.StepFrames(4, kDt);
    EXPECT_TRUE(items[0]);
    engine.Step(kDt);
    EXPECT_FALSE(items[0]);

    LogCapture capture;
    pool->OnShowPoolItem({}, Quaternion::identity);  // fx1
    // The ring wraps to the slot of the destroyed fx0, logs one error and hands out fx1 again,
    // although fx1 was the item just shown.
    PoolItem* next = pool->OnShowPoolItem({}, Quaternion::identity);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name(), "fx1");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(SceneBehavioursTest, ExplosionScriptReturnsItsObjectAfterTheDespawnTimeOfGameTime) {
    GameObject* boom = GameObject::Create("Boom");
    boom->AddComponent<ExplosionScript>()->despawnTime = 1;
    engine.StepFrames(2, kDt);
    boom->SetActive(false);
    boom->SetActive(true);  // re-enabled: the wait starts again
    Time::SetTimeScale(0);
    engine.StepFrames(10, kDt);
    Time::SetTimeScale(1);
    // The ten paused frames count for nothing, and neither does the half second before the object
    // was enabled again. Three frames reach 0.75 seconds and the fourth completes the one second
    // wait.
    engine.StepFrames(3, kDt);
    EXPECT_TRUE(boom->activeSelf());
    engine.Step(kDt);
    EXPECT_FALSE(boom->activeSelf());
}

TEST_F(SceneBehavioursTest, DestroyNonEditorRemovesItsObjectAsItWakes) {
    GameObject* marker = GameObject::Create("EditorOnly");
    // The Ref is taken before the component is added, because the object is already gone when
    // AddComponent returns and the plain pointer must not be used after that.
    Ref<GameObject> ref = marker;
    marker->AddComponent<DestroyNonEditor>();
    EXPECT_FALSE(ref);
}

TEST_F(SceneBehavioursTest, NavMeshCollidersHidesTheActiveMeshesUnderIt) {
    GameObject* area = GameObject::Create("WalkArea");
    auto* own = area->AddComponent<MeshRenderer>();
    auto* child = GameObject::Create("Floor", area->transform())->AddComponent<MeshRenderer>();
    GameObject* off = GameObject::Create("Off", area->transform());
    // The renderer of an inactive child keeps its enabled flag, so only meshes on active objects
    // are switched off.
    off->SetActive(false);
    auto* inactive = off->AddComponent<MeshRenderer>();
    area->AddComponent<NavMeshColliders>();
    engine.Step(kDt);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(child->enabled());
    EXPECT_TRUE(inactive->enabled());
}

TEST_F(SceneBehavioursTest, UIBtnAlphaChildrenHalvesAlphaWhileNotInteractable) {
    GameObject* object = GameObject::Create("Buy");
    auto* background = object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    auto* icon = GameObject::Create("Icon", object->transform())->AddComponent<Image>();
    icon->SetColor(Color(1, 0, 0, 1));
    object->AddComponent<UIBtnAlphaChildren>();
    button->SetInteractable(false);
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(background->color().a, 0.5f);
    // Only alpha is halved and the red stays as it was. Making the button interactable again
    // brings back the full alpha, so the halving must not build up from frame to frame.
    EXPECT_EQ(icon->color(), Color(1, 0, 0, 0.5f));
    button->SetInteractable(true);
    engine.Step(kDt);
    EXPECT_EQ(icon->color(), Color(1, 0, 0, 1));
}

TEST_F(SceneBehavioursTest, SuperDuperTextureRendersTheCameraIntoATextureAsLargeAsTheImage) {
    GameObject* container = GameObject::Create("PreviewCams");
    container->SetActive(false);
    GameObject* camObject = GameObject::Create("Cam", container->transform());
    // The view is given only the container, and the camera's own object stays inactive, so the
    // camera has to be found beneath it even while switched off.
    camObject->SetActive(false);
    auto* camera = camObject->AddComponent<Camera>();

    RectTransform* rect = RectTransform::Create("Preview");
    rect->SetSizeDelta({200, 100});
    rect->SetLocalScale({2, 2, 1});
    auto* image = rect->gameObject()->AddComponent<RawImage>();
    GameObject* holder = GameObject::Create("Holder");
    // The holder is inactive until both fields are assigned; activating it enables the view, which
    // in turn activates the container.
    holder->SetActive(false);
    auto* view = holder->AddComponent<SuperDuperTexture>();
    view->rawImg = image;
    view->cameraContainer = container;
    holder->SetActive(true);
    EXPECT_TRUE(container->activeSelf());

    engine.Step(kDt);
    ASSERT_NE(view->texture(), nullptr);
    // The texture follows the size on screen: 200 x 100 scaled by 2 is 400 x 200.
    EXPECT_EQ(view->texture()->width(), 400);
    EXPECT_EQ(view->texture()->height(), 200);
    EXPECT_EQ(view->texture()->depth(), 24);
    EXPECT_EQ(camera->targetTexture, view->texture());
    // The image refers to its texture by name, so the name is what ties it to the render target.
    EXPECT_EQ(image->texture(), view->texture()->name());

    view->SetEnabled(false);
    EXPECT_FALSE(container->activeSelf());
}

}  // namespace
