/*
 * Feeds pointer presses, moves and releases straight into the event system and checks which object
 * gets which event. Recorders append to one shared log, so the order of events can be compared
 * across objects. Raycast tests look at the hit list alone, while the press and drag tests follow
 * a pointer from down through move to up. Positions are screen pixels, and the fixture's canvas
 * has its centre at (500, 1000).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Shared by all recorders and outlives a single test, so SetUp empties it. A test that checks two
// gestures clears it in between.
std::vector<std::string> g_Log;

// Records every pointer event it gets as "name:Event".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Record("Down"); }
    void OnPointerUp(PointerEventData&) override { Record("Up"); }
    void OnPointerClick(PointerEventData&) override { Record("Click"); }
    void OnBeginDrag(PointerEventData&) override { Record("BeginDrag"); }
    // The delta is kept beside the log, because the log holds only names and would not show how
    // far the last drag event moved.
    void OnDrag(PointerEventData& e) override {
        Record("Drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Record("EndDrag"); }
    Vector2 lastDelta;

private:
    void Record(const char* what) { g_Log.push_back(name() + ":" + what); }
};

class EventSystemTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_Log.clear();
    }
    EventSystem& events() { return EventSystem::current(); }
    // The hit list is ordered from the topmost object down, so the front entry is the one a press
    // would meet first. No hit gives an empty name.
    std::string TopName(Vector2 point) {
        auto hits = events().RaycastAll(point);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
};

TEST_F(EventSystemTest, RaycastFindsTopmostByCanvasOrderThenHierarchy) {
    const Vector2 center{500, 1000};
    Image* back = MakeImage("back", canvasRect, {0, 0}, {200, 200});
    Image* front = MakeImage("front", canvasRect, {0, 0}, {100, 100});
    // The child is drawn over its parent "back", but "front" is a later sibling of "back" and so
    // covers the whole "back" subtree. All three lie under the centre point, hence three hits.
    MakeImage("child", back->transform(), {0, 0}, {50, 50});
    EXPECT_EQ(TopName(center), "front");
    EXPECT_EQ(events().RaycastAll(center).size(), 3u);
    // 60 pixels left of the centre: "front" reaches 50 to each side, "back" reaches 100, and the
    // child only 25.
    EXPECT_EQ(TopName({440, 1000}), "back");  // outside front, inside back

    // A second canvas made earlier in the hierarchy than nothing else: its higher order wins.
    RectTransform* overlay = RectTransform::Create("Overlay");
    overlay->gameObject()->AddComponent<Canvas>()->SetSortingOrder(5);
    MakeImage("popup", overlay, {0, 0}, {10, 10});
    EXPECT_EQ(TopName(center), "popup");
    // Sorting order is compared before hierarchy, so a negative order puts the whole overlay
    // beneath the first canvas. The popup is still hit, just later in the list.
    overlay->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(TopName(center), "front");

    front->SetRaycastTarget(false);
    EXPECT_EQ(TopName(center), "child");
    // The group on "back" takes its child out of raycasts as well. "front" is already no target,
    // so the popup on the lower canvas is what remains.
    back->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(TopName(center), "popup");
    overlay->gameObject()->SetActive(false);
    EXPECT_EQ(TopName(center), "");
    EXPECT_TRUE(events().RaycastAll({5000, 5000}).empty());
}

TEST_F(EventSystemTest, PressAndReleaseGoToTheFirstHandlerUpTheHierarchy) {
    Image* panel = MakeImage("panel", canvasRect, {0, 0}, {400, 400});
    panel->gameObject()->AddComponent<PointerRecorder>();
    MakeImage("icon", panel->transform(), {0, 0}, {50, 50});  // no handler: events bubble to the panel
    events().Tap({500, 1000});
    EXPECT_EQ(g_Log, (std::vector<std::string>{"panel:Down", "panel:Up", "panel:Click"}));

    // Released far away: the move there is a drag, and there is no click.
    g_Log.clear();
    events().PointerDown(0, {500, 1000});
    // The release carries a new position, which is handled as a move first. That is why BeginDrag
    // and Drag come before Up, and EndDrag closes the gesture after Up.
    events().PointerUp(0, {10, 10});
    EXPECT_EQ(g_Log,
              (std::vector<std::string>{"panel:Down", "panel:BeginDrag", "panel:Drag", "panel:Up", "panel:EndDrag"}));
    EXPECT_EQ(events().pointer(0), nullptr);  // a lifted finger is forgotten
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsTheClickOfAnotherObject) {
    Image* list = MakeImage("list", canvasRect, {0, 0}, {400, 400});
    auto* listRecorder = list->gameObject()->AddComponent<PointerRecorder>();
    Image* item = MakeImage("item", list->transform(), {0, 0}, {100, 100});
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // The button takes the press; the list (first drag handler up the tree) takes the drag.
    events().PointerDown(3, {500, 1000});
    events().PointerMove(3, {500, 1005});  // under the threshold
    EXPECT_TRUE(g_Log.empty());
    // 30 pixels from the press is past the threshold, and this one move sends both BeginDrag and
    // the first Drag. The next move sends the second Drag with a delta of 1040 - 1030 = 10. The
    // release at the same point adds no further Drag.
    events().PointerMove(3, {500, 1030});
    events().PointerMove(3, {500, 1040});
    events().PointerUp(3, {500, 1040});
    EXPECT_EQ(g_Log, (std::vector<std::string>{"list:BeginDrag", "list:Drag", "list:Drag", "list:EndDrag"}));
    EXPECT_EQ(listRecorder->lastDelta, Vector2(0, 10));
    // The release at y = 1040 is still over the button, which spans 950 to 1050. The click is lost
    // because the list took over the drag, not because the pointer left.
    EXPECT_EQ(clicks, 0);

    // The same pointer id is used again, which shows that the cancelled click does not carry over
    // into the next press.
    events().Tap({500, 1000}, 3);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    events().Tap({500, 1000}, 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverGameObjectAndEventTrigger) {
    Image* fire = MakeImage("fire", canvasRect, {300, 0}, {100, 100});
    auto* trigger = fire->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(EventTriggerType::PointerDown,
                         [&](PointerEventData& e) { seen.push_back("down" + std::to_string(e.pointerId)); });
    trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { seen.push_back("up"); });

    // A pointer id that has not been pressed reads as not over anything. After PointerUp it does
    // so again.
    EXPECT_FALSE(events().IsPointerOverGameObject(1));
    // The image is centred 300 right of the canvas centre, so it covers 750 to 850 by 950 to 1050.
    events().PointerDown(1, {800, 1000});
    EXPECT_TRUE(events().IsPointerOverGameObject(1));
    EXPECT_TRUE(EventSystem::IsScreenPointOverUI({800, 1000}));
    EXPECT_FALSE(EventSystem::IsScreenPointOverUI({100, 100}));
    events().PointerUp(1, {800, 1000});
    EXPECT_FALSE(events().IsPointerOverGameObject(1));
    EXPECT_EQ(seen, (std::vector<std::string>{"down1", "up"}));

    // A handler destroyed by an earlier handler of the same event is skipped safely.
    trigger->AddListener(EventTriggerType::PointerDown,
                         [&](PointerEventData&) { Object::DestroyImmediate(fire->gameObject()); });
    // The new listener destroys the object that owns the trigger while its PointerDown is still
    // being delivered. The PointerUp that follows must cope with a pressed object that is gone,
    // and the pointer must not stay over it.
    events().PointerDown(-1, {800, 1000});
    events().PointerUp(-1, {800, 1000});
    EXPECT_FALSE(IsAlive(fire));
    EXPECT_FALSE(events().IsPointerOverGameObject(-1));
}

}  // namespace
