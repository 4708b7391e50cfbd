// Pointer routing: topmost target, press/drag/up to the pressed object, clicks, enter/exit,
// pointer-over-UI per pointer, selection and key/gamepad navigation, event triggers.
#include "UiFixture.h"

#include "platform/ui/EventTrigger.h"

namespace eng::uitest {
namespace {

// Feeds fake mouse, touch, key and gamepad input into a small screen of widgets and checks which
// object hears about it. Expectations follow the fixture's Tap and Touch calls directly, while
// events pushed through input.Source() wait for the next tw.Step(), so several of them can share
// one frame. Results are read from click counters, from the log of a PointerProbe, or from the
// event system's pointers and selection. Counters run on through a test, so each expected number
// includes the earlier taps.
class EventRoutingTest : public UiFixture {};

TEST_F(EventRoutingTest, PressOnOverlappingWidgetsReachesTheTopmostTarget) {
  int bottomClicks = 0, topClicks = 0, otherCanvasClicks = 0;
  // Rectangles are x, y, width, height: this one spans 100 to 300 on both axes and the next 150 to
  // 350, so they share 150 to 300.
  Button& bottom = MakeButton("bottom", {100, 100, 200, 200});
  Button& top = MakeButton("top", {150, 150, 200, 200});  // later sibling: drawn and hit on top
  bottom.onClick.AddListener([&] { ++bottomClicks; });
  top.onClick.AddListener([&] { ++topClicks; });

  Tap({200, 200});  // inside both
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(bottomClicks, 0);
  Tap({120, 120});  // only the bottom one
  EXPECT_EQ(bottomClicks, 1);

  // A graphic that is not a raycast target lets the press through.
  top.GetComponent<Image>()->raycastTarget = false;
  // With top out of the hit test the same point falls to bottom, whose count goes from 1 to 2
  // while top stays at 1.
  Tap({200, 200});
  EXPECT_EQ(bottomClicks, 2);
  EXPECT_EQ(topClicks, 1);
  // Put back because the canvas steps below need top to be hit at (200, 200) again.
  top.GetComponent<Image>()->raycastTarget = true;

  // A canvas with a higher sorting order is above, even when created first... here later
  // with a lower order it stays below.
  SceneObject& lowObject = tw.Create("low canvas");
  lowObject.AddComponent<Canvas>().sortingOrder = -1;
  Button& under = MakeButton("under", {150, 150, 200, 200}, &lowObject);
  under.onClick.AddListener([&] { ++otherCanvasClicks; });
  Tap({200, 200});
  EXPECT_EQ(topClicks, 2);
  EXPECT_EQ(otherCanvasClicks, 0);
  // Only the order changes here, after the canvas was created and already tapped at, and the next
  // tap must respect the new value.
  lowObject.GetComponent<Canvas>()->sortingOrder = 5;
  Tap({200, 200});
  EXPECT_EQ(otherCanvasClicks, 1);
  EXPECT_EQ(topClicks, 2);

  // A canvas group that does not block raycasts takes its sub-tree out of hit tests.
  lowObject.AddComponent<CanvasGroup>().blocksRaycasts = false;
  // The group sits on the canvas object, above the button in the hierarchy, so the tap falls
  // through to top on the other canvas even though 5 is still the higher order.
  Tap({200, 200});
  EXPECT_EQ(topClicks, 3);
}

TEST_F(EventRoutingTest, DragAndUpFollowThePressedObjectOutsideItsRect) {
  auto& pressedProbe = ScreenRect("joystick area", {0, 0, 100, 100}).Owner();
  // The Image gives the rectangle a graphic to hit; the probe only records what is delivered.
  pressedProbe.AddComponent<Image>();
  auto& probe = pressedProbe.AddComponent<PointerProbe>();
  auto& other = ScreenRect("other", {300, 300, 100, 100}).Owner();
  other.AddComponent<Image>();
  auto& otherProbe = other.AddComponent<PointerProbe>();

  // The finger id is deliberately not 0, so the id must be carried through the whole gesture.
  // Entering comes before the press in the log.
  TouchDown(4, {50, 50});
  EXPECT_EQ(probe.log, (std::vector<std::string>{"enter", "down"}));
  TouchMove(4, {55, 50});  // under the drag threshold: no drag yet
  EXPECT_EQ(probe.Count("drag"), 0);
  // This one jump both crosses the threshold and leaves the rectangle, so the drag begins and
  // delivers its first drag event in the same move.
  TouchMove(4, {350, 350});  // far outside, over the other object
  EXPECT_EQ(probe.Count("begin"), 1);
  EXPECT_EQ(probe.Count("drag"), 1);
  EXPECT_EQ(probe.lastPosition, (Vec2{350, 350}));
  TouchMove(4, {360, 340});
  EXPECT_EQ(probe.Count("drag"), 2);
  // (360, 340) lies inside the other object, yet up and end still go to the object that took the
  // press. The other one sees only hover: enter from the move, exit from the lift.
  TouchUp(4, {360, 340});
  EXPECT_EQ(probe.Count("up"), 1);
  EXPECT_EQ(probe.Count("end"), 1);
  EXPECT_EQ(probe.Count("click"), 0) << "released outside the pressed object";
  EXPECT_EQ(otherProbe.Count("down"), 0);
  EXPECT_EQ(otherProbe.Count("up"), 0);
  EXPECT_EQ(otherProbe.Count("drag"), 0);
  // Hover followed the finger while it was down, and a lifted finger leaves.
  EXPECT_EQ(otherProbe.Count("enter"), 1);
  EXPECT_EQ(otherProbe.Count("exit"), 1);
}

TEST_F(EventRoutingTest, ClickNeedsPressAndReleaseOnTheSameObject) {
  int a = 0, b = 0;
  Button& left = MakeButton("left", {0, 0, 100, 100});
  Button& right = MakeButton("right", {200, 0, 100, 100});
  left.onClick.AddListener([&] { ++a; });
  right.onClick.AddListener([&] { ++b; });
  TouchDown(0, {50, 50});
  // The release lands on the right button, which never had the press, so neither side may count a
  // click.
  TouchUp(0, {250, 50});
  tw.Step();
  EXPECT_EQ(a + b, 0);
  // A button that is not interactable ignores the pointer and also refuses Press(), which reports
  // that by returning false. Once enabled, Press() runs the listeners itself, so a becomes 1
  // without any pointer.
  left.SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(a, 0) << "not interactable";
  EXPECT_FALSE(left.Press());
  left.SetInteractable(true);
  EXPECT_TRUE(left.Press());
  EXPECT_EQ(a, 1);
}

TEST_F(EventRoutingTest, MouseHoverHighlightsAndTouchesTakePrecedence) {
  Button& button = MakeButton("b", {0, 0, 100, 100});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  input.Source().MouseMove({50, 50});
  tw.Step();
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Highlighted);
  input.Source().MouseButtonDown(MouseButton::Left);
  tw.Step();
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
  // The mouse is still over the button after the release, so the expected state shows that
  // Selected wins over Highlighted.
  input.Source().MouseButtonUp(MouseButton::Left);
  tw.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Selected);
  // A right click presses nothing.
  input.Source().MouseButtonDown(MouseButton::Right);
  input.Source().MouseButtonUp(MouseButton::Right);
  tw.Step(2);
  EXPECT_EQ(clicks, 1);
  // A runner feeding the mouse as a finger too: the press is delivered once, as a touch.
  input.Source().MouseButtonDown(MouseButton::Left);
  // Both devices press the same point in one frame, and the mouse event is queued first. Handling
  // both would take clicks from 1 to 3; the touch must win and leave it at 2.
  input.Source().TouchDown(0, {50, 50});
  tw.Step();
  input.Source().MouseButtonUp(MouseButton::Left);
  input.Source().TouchUp(0, {50, 50});
  tw.Step(2);
  EXPECT_EQ(clicks, 2);
  // With the finger gone the mouse counts again, and moving it off the button must clear the
  // hover.
  input.Source().MouseMove({500, 500});
  tw.Step();
  EXPECT_EQ(button.IsPointerInside(), false);
}

TEST_F(EventRoutingTest, PointerOverUiPerTouchAndForTheMouse) {
  MakeGraphic<Image>("panel", {0, 0, 100, 100});
  // Three pointers share one frame: touch 1 is on the panel, touch 2 and the mouse are on empty
  // screen.
  input.Source().TouchDown(1, {50, 50});
  input.Source().TouchDown(2, {500, 500});
  input.Source().MouseMove({600, 10});
  tw.Step();
  EXPECT_TRUE(events->IsPointerOverGameObject(1));
  EXPECT_FALSE(events->IsPointerOverGameObject(2));
  EXPECT_FALSE(events->IsPointerOverGameObject(7)) << "no such touch";
  // Asking without an id does not report touch 1, which is over the panel; IsAnyPointerOverUi is
  // the call that takes touches into account.
  EXPECT_FALSE(events->IsPointerOverGameObject());
  EXPECT_TRUE(ui.IsAnyPointerOverUi());
  // The pointer outlives the lift by one frame, so code that asks during the frame of the release
  // still gets the right answer.
  input.Source().TouchUp(1, {50, 50});
  tw.Step();
  EXPECT_TRUE(events->IsPointerOverGameObject(1)) << "an ended touch is still listed in its frame";
  tw.Step();
  EXPECT_FALSE(events->IsPointerOverGameObject(1));
  input.Source().MouseMove({10, 10});
  tw.Step();
  EXPECT_TRUE(events->IsPointerOverGameObject(kMouseLeftPointerId));
}

TEST_F(EventRoutingTest, KeysAndGamepadNavigateSubmitAndCancel) {
  // a, b and c form a row from left to right, and the fourth button sits over b, since y grows
  // upwards.
  Button& a = MakeButton("a", {0, 0, 100, 50});
  Button& b = MakeButton("b", {200, 0, 100, 50});
  Button& c = MakeButton("c", {400, 0, 100, 50});
  Button& above = MakeButton("above", {200, 300, 100, 50});
  int bClicks = 0;
  b.onClick.AddListener([&] { ++bClicks; });
  events->SetSelectedGameObject(&a.Owner());
  EXPECT_TRUE(a.HasSelection());
  input.Source().KeyDown(Key::RightArrow);
  tw.Step();
  EXPECT_EQ(events->CurrentSelectedGameObject(), &b.Owner());
  EXPECT_FALSE(a.HasSelection());
  EXPECT_EQ(b.CurrentSelectionState(), SelectionState::Selected);
  // Held: no repeat before the delay, then repeats.
  tw.Step(10);
  // The arrow key is still down. Ten steps must fall short of the repeat delay and a further half
  // second must pass it; c is the end of the row, so more repeats cannot carry the selection
  // further.
  EXPECT_EQ(events->CurrentSelectedGameObject(), &b.Owner());
  tw.StepSeconds(0.5f);
  EXPECT_EQ(events->CurrentSelectedGameObject(), &c.Owner());
  // Released before the gamepad part, otherwise the held arrow could go on moving the selection.
  input.Source().KeyUp(Key::RightArrow);
  tw.Step();
  events->SetSelectedGameObject(&b.Owner());
  int pad = input.Source().AddDevice(DeviceKind::Gamepad);
  input.Source().GamepadButton(pad, GamepadButton::DpadUp, true);
  tw.Step();
  EXPECT_EQ(events->CurrentSelectedGameObject(), &above.Owner());
  input.Source().GamepadButton(pad, GamepadButton::DpadUp, false);
  // The pad moved the selection up, so b has to be selected again for Enter and the A button to
  // submit it. Each submit counts as a click with no pointer involved.
  events->SetSelectedGameObject(&b.Owner());
  input.Source().KeyDown(Key::Enter);
  tw.Step();
  EXPECT_EQ(bClicks, 1);
  input.Source().GamepadButton(pad, GamepadButton::A, true);
  tw.Step();
  EXPECT_EQ(bClicks, 2);
  // Explicit navigation and None.
  b.navigation.mode = Navigation::Mode::Explicit;
  // Explicit mode follows only the links it was given: right leads to a although c lies there, and
  // left finds nothing although a lies there.
  b.navigation.selectOnRight = Ref<Selectable>(&a);
  EXPECT_EQ(b.FindSelectableOnRight(), &a);
  EXPECT_EQ(b.FindSelectableOnLeft(), nullptr);
  c.navigation.mode = Navigation::Mode::None;
  // Horizontal mode searches sideways only, so looking up from a gives nothing. The explicit mode
  // of b does not stop others from finding it.
  a.navigation.mode = Navigation::Mode::Horizontal;
  EXPECT_EQ(a.FindSelectableOnRight(), &b) << "c is skipped only when b is missing";
  EXPECT_EQ(a.FindSelectableOnUp(), nullptr);
  // A press on empty space clears the selection; a press on a selectable selects it.
  Tap({700, 500});
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
  Tap({450, 25});
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr) << "navigation None: never selected by a press";
  // Unlike None, explicit navigation leaves a button selectable by a press.
  Tap({250, 25});
  EXPECT_EQ(events->CurrentSelectedGameObject(), &b.Owner());
}

TEST_F(EventRoutingTest, CancelGoesToTheSelectedObjectAndReselectingInsideSelectIsRefused) {
  // Tries to move the selection on from inside its own OnSelect, while the first change is still
  // being delivered. Both pointers are borrowed and must be set before the object is selected,
  // because OnSelect uses es unchecked.
  struct Selector : Component, SelectHandler, CancelHandler {
    EventSystem* es = nullptr;
    SceneObject* other = nullptr;
    int cancels = 0;
    void OnSelect(BaseEventData&) override { es->SetSelectedGameObject(other); }
    void OnCancel(BaseEventData&) override { ++cancels; }
  };
  auto& s = ScreenRect("s", {0, 0, 10, 10}).Owner().AddComponent<Selector>();
  s.es = events;
  s.other = canvasObject;
  events->SetSelectedGameObject(&s.Owner());
  EXPECT_EQ(events->CurrentSelectedGameObject(), &s.Owner());
  EXPECT_TRUE(tw.log.Contains("selection change is being delivered"));
  // The cancel count depends on the refusal above: had the nested change gone through, the canvas
  // object would be selected and s would hear nothing.
  input.Source().KeyDown(Key::Escape);
  tw.Step();
  EXPECT_EQ(s.cancels, 1);
}

TEST_F(EventRoutingTest, EventTriggerEntriesAddedAtRunTimeAndBoundInTheScene) {
  struct Target : Component {
    int downs = 0;
    void Down() { ++downs; }
  };
  auto& area = MakeGraphic<Image>("area", {0, 0, 100, 100}).Owner();
  auto& trigger = area.AddComponent<EventTrigger>();
  auto& target = tw.Create("target").AddComponent<Target>();
  std::vector<std::string> seen;
  trigger.AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](BaseEventData&) { seen.push_back("down"); });
  trigger.AddEntry(EventTriggerType::PointerUp).callback.AddListener([&](BaseEventData& e) {
    // Callbacks receive the base event type, so the pointer id needs a cast. A failed cast shows
    // up as "up ?" in the compared list.
    auto* p = dynamic_cast<PointerEventData*>(&e);
    seen.push_back(p != nullptr ? "up " + std::to_string(p->pointerId) : "up ?");
  });
  // A second entry for a type that already has one: both must fire on a single press, each once.
  auto& bound = trigger.AddEntry(EventTriggerType::PointerDown);
  bound.callback.Bind(&target, [](Target& t, BaseEventData&) { t.Down(); });
  EXPECT_EQ(bound.callback.SceneListenerCount(), 1);

  TouchDown(3, {10, 10});
  TouchUp(3, {10, 10});
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up 3"}));
  EXPECT_EQ(target.downs, 1);

  // An event trigger takes every kind of event: a button above it no longer gets the click.
  int clicks = 0;
  auto& parentButton = MakeButton("parent", {0, 0, 300, 300});
  parentButton.onClick.AddListener([&] { ++clicks; });
  // As a child, the area is drawn over the button and is hit first. Its trigger has entries for
  // down and up but none for click, and the click still stops there.
  area.GetTransform().SetParent(&parentButton.GetTransform());
  Tap({10, 10});
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventRoutingTest, ClickThatSwitchesTheEventSystemOffIsSafe) {
  Button& off = MakeButton("off", {0, 0, 100, 100});
  // The listener runs in the middle of pointer handling and deactivates the object that is doing
  // the handling.
  off.onClick.AddListener([this] { events->Owner().SetActive(false); });
  TouchDown(0, {10, 10});
  input.Source().TouchDown(1, {500, 500});  // a second finger still to be processed
  // This frame carries the click of finger 0 and the press of finger 1. Once the click has
  // switched the system off, no pointer may remain for finger 1 and no event system may be
  // current.
  TouchUp(0, {10, 10});
  EXPECT_FALSE(events->IsActiveAndEnabled());
  EXPECT_EQ(events->GetPointer(1), nullptr);
  EXPECT_EQ(EventSystem::Current(world), nullptr);
  events->Owner().SetActive(true);
  // Finger 1 lifts after the restart, although its pointer was dropped in between; the lift must
  // be tolerated.
  TouchUp(1, {500, 500});
  EXPECT_EQ(EventSystem::Current(world), events);
}

TEST_F(EventRoutingTest, DestroyedPressedObjectIsSafe) {
  auto& area = MakeGraphic<Image>("area", {0, 0, 100, 100}).Owner();
  area.AddComponent<PointerProbe>();
  TouchDown(0, {10, 10});
  // Destroyed between press and move, while pointer 0 still has it as its pressed object. The move
  // is long enough to start a drag, so drag and release both have to cope with a target that is
  // gone. The area reference must not be used from here on.
  world.Destroy(&area);
  TouchMove(0, {200, 200});
  TouchUp(0, {200, 200});
  // An ended touch stays listed for the frame of its lift, so one more step is needed before the
  // pointer is gone.
  tw.Step();
  EXPECT_EQ(events->GetPointer(0), nullptr);
}

}  // namespace
}  // namespace eng::uitest
