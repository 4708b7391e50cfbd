/*
 * Turns each frame's input into events for UI objects. Update first lets the selected object
 * handle the frame, then processes touches, the mouse only when there are no touches, and finally
 * navigation. Each finger or mouse button has a PointerEventData in pointers_ that carries its
 * press, hover and drag state from frame to frame. A pointer's raycast is stored first, then
 * ProcessPress, ProcessMove and ProcessDrag act on it in that order. Handlers may change the
 * selection, destroy objects or disable this component midway, so state is read again between
 * steps.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {

// Double clicks: a press on the same object within this many real seconds counts up.
constexpr double kClickInterval = 0.3;

SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
  // Finds the nearest object that is at or above both. Null when either is null or they share no
  // ancestor, which makes the loops in HandleEnterExit run to the top.
  for (SceneObject* x = a; x != nullptr; x = x->Parent())
    for (SceneObject* y = b; y != nullptr; y = y->Parent())
      if (x == y) return x;
  return nullptr;
}

MoveDirection DetermineMoveDirection(Vec2 v, float deadZone) {
  if (v.SqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
  // The larger axis decides and a tie goes to the vertical one: (0.8, 0.3) is Right, (0.5, 0.5) is
  // Up.
  if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

EventSystem* EventSystem::Current(const World& world) {
  const UiSystem* ui = world.FindService<UiSystem>();
  return ui != nullptr ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { GetWorld().Service<UiSystem>().Register(this); }

void EventSystem::OnDisable() {
  GetWorld().Service<UiSystem>().Unregister(this);
  // A handler can disable the event system while Update still holds references into pointers_.
  // Clearing then would leave them dangling, so Update does it once processing ends.
  if (processing_) clearAfterProcessing_ = true;
  else pointers_.clear();
}

void EventSystem::Start() {
  // A selection made before Start is kept.
  if (selected_.Get() == nullptr && firstSelectedGameObject.Get() != nullptr)
    SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  // Changing the selection from inside OnSelect or OnDeselect would nest one change in another, so
  // such calls are logged and dropped.
  if (selecting_) {
    Log::Error("EventSystem: " + (object != nullptr ? object->Name() : std::string("nothing")) +
               " selected while a selection change is being delivered; ignored");
    return;
  }
  SceneObject* old = selected_.Get();
  if (old == object) return;
  selecting_ = true;
  BaseEventData data(this);
  data.selectedObject = Ref<SceneObject>(old);
  // During OnDeselect both selected_ and the event still name the old object; both are switched
  // before OnSelect is sent.
  if (old != nullptr) ExecuteEvent<DeselectHandler>(old, [&](DeselectHandler& h) { h.OnDeselect(data); });
  selected_ = Ref<SceneObject>(object);
  data.selectedObject = selected_;
  if (object != nullptr) ExecuteEvent<SelectHandler>(object, [&](SelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  return GetWorld().Service<UiSystem>().IsPointerOverUi(pointerId);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
  return GetWorld().Service<UiSystem>().RaycastAll(screenPoint);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  // Null for an id with no pointer. The result points into pointers_, so it must not be kept past
  // the removal of that entry, which for a touch comes with its release.
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Pointer(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) {
    it = pointers_.emplace(id, PointerEventData(this)).first;
    it->second.pointerId = id;
  }
  // Entries live across frames, so the used mark of the last round is removed here.
  it->second.used = false;
  return it->second;
}

void EventSystem::Update() {
  const Input& input = GetWorld().Service<Input>();
  // Update-selected first, so a focused field sees this frame's typing before navigation.
  bool selectedUsed = false;
  if (SceneObject* sel = selected_.Get()) {
    BaseEventData data(this);
    data.selectedObject = selected_;
    ExecuteEvent<UpdateSelectedHandler>(sel, [&](UpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    // A handler that marks the event used, such as a field consuming keys, suppresses navigation,
    // submit and cancel for this frame.
    selectedUsed = data.used;
  }
  // From here until the flag drops, OnDisable postpones clearing pointers_.
  processing_ = true;
  bool anyTouch = false;
  ProcessTouches(input, anyTouch);
  // Enabled state is checked again here and for navigation, because a handler in the step before
  // may have switched this component off.
  if (!anyTouch && input.HasMouse() && IsActiveAndEnabled()) ProcessMouse(input);
  if (sendNavigationEvents && !selectedUsed && IsActiveAndEnabled()) ProcessNavigation(input);
  processing_ = false;
  if (clearAfterProcessing_) {
    clearAfterProcessing_ = false;
    pointers_.clear();
  }
}

void EventSystem::ProcessTouches(const Input& input, bool& anyTouch) {
  std::vector<Touch> touches = input.Touches();
  anyTouch = !touches.empty();
  const UiSystem& ui = GetWorld().Service<UiSystem>();
  for (const Touch& t : touches) {
    if (!IsActiveAndEnabled()) break;  // switched off by a handler of an earlier pointer
    bool fresh = pointers_.find(t.fingerId) == pointers_.end();
    PointerEventData& p = Pointer(t.fingerId);
    p.button = PointerButton::Left;
    // A new finger has no earlier position to measure from, and for a repeated id the old one
    // belongs to another touch, so the first delta is zero.
    p.delta = fresh || t.phase == TouchPhase::Began ? Vec2{} : t.position - p.position;
    p.position = t.position;
    p.scrollDelta = {};
    auto hits = ui.RaycastAll(t.position);
    // Hits come topmost first. With none, an empty result stands for being over nothing.
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    bool pressed = t.phase == TouchPhase::Began;
    bool released = !t.IsInProgress();
    ProcessPress(p, pressed, released, true);
    if (!released) {
      ProcessMove(p);
      ProcessDrag(p);
    } else {
      // The release has already sent the exit events. Removing the entry makes the next touch with
      // this finger id start afresh.
      pointers_.erase(t.fingerId);
    }
  }
  // Pointers of fingers no longer listed (their touch vanished without an end) are dropped.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // Negative ids belong to the mouse buttons and stay. For a vanished finger, ClearPointer sends
    // the closing events before its entry goes.
    if (it->first >= 0 && input.FindTouch(it->first) == nullptr) {
      ClearPointer(it->second);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
}

void EventSystem::ProcessMouse(const Input& input) {
  const UiSystem& ui = GetWorld().Service<UiSystem>();
  auto hits = ui.RaycastAll(input.MousePosition());
  // One raycast serves all three buttons, as they share a position.
  RaycastResult hit = hits.empty() ? RaycastResult{} : hits.front();
  const MouseButton buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
  for (int i = 0; i < 3; ++i) {
    // Gives -1, -2 and -3, the ids of the left, right and middle mouse pointers.
    PointerEventData& p = Pointer(-1 - i);
    p.button = static_cast<PointerButton>(i);
    p.position = input.MousePosition();
    p.delta = input.MouseDelta();
    p.scrollDelta = i == 0 ? input.MouseScroll() : Vec2{};
    p.pointerCurrentRaycast = hit;
    ProcessPress(p, input.MouseButtonPressed(buttons[i]), input.MouseButtonReleased(buttons[i]), false);
    // Hover and scroll go through the left pointer alone; otherwise each enter, exit and scroll
    // would be sent three times.
    if (i == 0) {
      ProcessMove(p);
      ProcessDrag(p);
      if (p.IsScrolling()) {
        SceneObject* target = FindEventHandler<ScrollHandler>(hit.object.Get());
        ExecuteEvent<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(p); });
      }
    } else {
      ProcessDrag(p);
    }
  }
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* overObject, BaseEventData& data) {
  SceneObject* handler = FindEventHandler<SelectHandler>(overObject);
  // A press on the selected object or on a child without its own select handler keeps the
  // selection; a press elsewhere clears it. This happens before OnPointerDown, so that handler can
  // still select something new.
  if (handler != selected_.Get() && !selecting_) SetSelectedGameObject(nullptr);
  (void)data;
}

void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released, bool touch) {
  SceneObject* over = p.pointerCurrentRaycast.object.Get();
  if (pressed) {
    p.eligibleForClick = true;
    // With a zero delta ProcessDrag does nothing in the frame of the press, so a drag starts on a
    // later movement at the earliest.
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, p);
    // A finger has no hover before it lands, so the enter events are sent here, ahead of
    // OnPointerDown.
    if (touch && p.pointerEnter.Get() != over) HandleEnterExit(p, over);

    SceneObject* newPressed =
        ExecuteEventHierarchy<PointerDownHandler>(over, [&](PointerDownHandler& h) { h.OnPointerDown(p); });
    SceneObject* newClick = FindEventHandler<PointerClickHandler>(over);
    // An object that handles only clicks still counts as pressed, though no pointer-down handler
    // took the event.
    if (newPressed == nullptr) newPressed = newClick;
    double now = GetWorld().GetTime().unscaledTime;
    if (newPressed != nullptr && newPressed == p.pointerPress.Get()) {
      p.clickCount = now - p.clickTime < kClickInterval ? p.clickCount + 1 : 1;
    } else {
      p.clickCount = 1;
    }
    p.clickTime = now;
    p.pointerPress = Ref<SceneObject>(newPressed);
    p.rawPointerPress = Ref<SceneObject>(over);
    p.pointerClick = Ref<SceneObject>(newClick);
    p.pointerDrag = Ref<SceneObject>(FindEventHandler<DragHandler>(over));
    // Sent at the press, before any movement, so the handler can still adjust the pointer, for
    // example by turning useDragThreshold off.
    if (SceneObject* drag = p.pointerDrag.Get())
      ExecuteEvent<InitializePotentialDragHandler>(
          drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
  }
  if (released) {
    // The release order is up, click, drop, end drag. The press references are reset only after
    // the first three, and pointerDrag after the last, because the handlers may read them.
    ExecuteEvent<PointerUpHandler>(p.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(p); });
    SceneObject* clickHandler = FindEventHandler<PointerClickHandler>(over);
    SceneObject* pointerClick = p.pointerClick.Get();
    // A click needs the release to lead to the same click handler as the press. Sliding off a
    // button and letting go elsewhere is no click, nor is a press that a drag has taken over.
    if (pointerClick != nullptr && pointerClick == clickHandler && p.eligibleForClick)
      ExecuteEvent<PointerClickHandler>(pointerClick, [&](PointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.pointerDrag.Get() != nullptr && p.dragging)
      ExecuteEventHierarchy<DropHandler>(over, [&](DropHandler& h) { h.OnDrop(p); });
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerClick.Reset();
    if (SceneObject* drag = p.pointerDrag.Get(); drag != nullptr && p.dragging)
      ExecuteEvent<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag.Reset();
    // A lifted finger leaves whatever it was over; the mouse keeps hovering.
    if (touch) HandleEnterExit(p, nullptr);
  }
}

void EventSystem::ProcessMove(PointerEventData& p) { HandleEnterExit(p, p.pointerCurrentRaycast.object.Get()); }

void EventSystem::ProcessDrag(PointerEventData& p) {
  SceneObject* drag = p.pointerDrag.Get();
  if (drag == nullptr || !p.IsPointerMoving()) return;
  if (!p.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squared lengths, measured from where the press began: with a threshold of 10, a
    // move of (6, 8) gives 100 >= 100 and starts the drag.
    bool start = !p.useDragThreshold || (p.pressPosition - p.position).SqrMagnitude() >= threshold * threshold;
    if (start) {
      ExecuteEvent<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
      p.dragging = true;
    }
  }
  if (p.dragging) {
    // A drag taken over by another object (a scroll view under a button) cancels the press.
    if (p.pointerPress.Get() != drag) {
      // The pressed object gets its pointer-up now, since the release will no longer reach it. If
      // the same object took both press and drag, it keeps the press and can still be clicked.
      ExecuteEvent<PointerUpHandler>(p.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(p); });
      p.eligibleForClick = false;
      p.pointerPress.Reset();
      p.rawPointerPress.Reset();
    }
    // Fetched again because the handlers above may have destroyed the dragged object.
    ExecuteEvent<DragHandler>(p.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(p); });
  }
}

void EventSystem::HandleEnterExit(PointerEventData& p, SceneObject* newEnter) {
  SceneObject* current = p.pointerEnter.Get();
  std::erase_if(p.hovered, [](const Ref<SceneObject>& r) { return r.Get() == nullptr; });
  if (newEnter == nullptr || current == nullptr) {
    // Works on a copy, so the loop does not depend on p.hovered staying unchanged while handlers
    // run.
    std::vector<Ref<SceneObject>> hovered = p.hovered;
    for (auto& h : hovered)
      ExecuteEvent<PointerExitHandler>(h.Get(), [&](PointerExitHandler& x) { x.OnPointerExit(p); });
    // When the entered object was destroyed, its surviving ancestors have now been sent an exit,
    // and the new chain below is entered from scratch.
    p.hovered.clear();
    if (newEnter == nullptr) {
      p.pointerEnter.Reset();
      return;
    }
  }
  if (current == newEnter && newEnter != nullptr) return;
  // Objects above both old and new target stay hovered and get no event: moving from one child of
  // a panel to its sibling exits the first and enters the second, while the panel hears nothing.
  SceneObject* root = FindCommonRoot(current, newEnter);
  if (current != nullptr) {
    for (SceneObject* t = current; t != nullptr && t != root; t = t->Parent()) {
      ExecuteEvent<PointerExitHandler>(t, [&](PointerExitHandler& x) { x.OnPointerExit(p); });
      std::erase_if(p.hovered, [t](const Ref<SceneObject>& r) { return r.Get() == t; });
    }
  }
  p.pointerEnter = Ref<SceneObject>(newEnter);
  for (SceneObject* t = newEnter; t != nullptr && t != root; t = t->Parent()) {
    ExecuteEvent<PointerEnterHandler>(t, [&](PointerEnterHandler& x) { x.OnPointerEnter(p); });
    p.hovered.emplace_back(t);
  }
}

void EventSystem::ClearPointer(PointerEventData& p) {
  // Closes an interrupted press: end drag, up and exits are sent, but neither click nor drop, as
  // the finger was never properly lifted.
  if (SceneObject* drag = p.pointerDrag.Get(); drag != nullptr && p.dragging)
    ExecuteEvent<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(p); });
  ExecuteEvent<PointerUpHandler>(p.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(p); });
  HandleEnterExit(p, nullptr);
}

void EventSystem::ProcessNavigation(const Input& input) {
  SceneObject* sel = selected_.Get();
  double now = GetWorld().GetTime().unscaledTime;
  const Gamepad* pad = input.CurrentGamepad();

  Vec2 move;
  bool pressedNow = false;
  if (input.KeyHeld(Key::RightArrow)) move.x += 1;
  if (input.KeyHeld(Key::LeftArrow)) move.x -= 1;
  if (input.KeyHeld(Key::UpArrow)) move.y += 1;
  if (input.KeyHeld(Key::DownArrow)) move.y -= 1;
  // The analogue stick has no press of its own; leaving the dead zone or changing direction is
  // what makes it move at once.
  pressedNow = input.KeyPressed(Key::RightArrow) || input.KeyPressed(Key::LeftArrow) ||
               input.KeyPressed(Key::UpArrow) || input.KeyPressed(Key::DownArrow);
  if (pad != nullptr) {
    move += pad->Dpad() + pad->LeftStick();
    pressedNow = pressedNow || pad->ButtonPressed(GamepadButton::DpadUp) ||
                 pad->ButtonPressed(GamepadButton::DpadDown) || pad->ButtonPressed(GamepadButton::DpadLeft) ||
                 pad->ButtonPressed(GamepadButton::DpadRight);
  }
  // Keys, d-pad and stick add up, so the right arrow with the stick at 0.6 gives 1.6, cut back to
  // 1.
  move = {mathf::Clamp(move.x, -1.0f, 1.0f), mathf::Clamp(move.y, -1.0f, 1.0f)};
  MoveDirection dir = DetermineMoveDirection(move, moveDeadZone);
  if (dir == MoveDirection::None) {
    // Returning to rest ends the repeat, so the next move counts as a first one again.
    consecutiveMoves_ = 0;
    lastMove_ = MoveDirection::None;
  } else if (sel != nullptr) {
    bool same = dir == lastMove_;
    // A fresh press or a new direction moves at once; a held one repeats, first after
    // repeatDelay, then at inputActionsPerSecond (nextMoveTime_ holds the due time).
    bool allow = pressedNow || !same || now >= nextMoveTime_ - 1e-9;
    if (allow) {
      AxisEventData axis(this);
      axis.selectedObject = selected_;
      axis.moveVector = move;
      axis.moveDir = dir;
      if (!same) consecutiveMoves_ = 0;
      ExecuteEvent<MoveHandler>(sel, [&](MoveHandler& h) { h.OnMove(axis); });
      ++consecutiveMoves_;
      // At 10 actions per second the repeats come 0.1 s apart. The lower bound avoids dividing by
      // zero.
      double wait = consecutiveMoves_ == 1 ? repeatDelay : 1.0 / std::max(0.001f, inputActionsPerSecond);
      nextMoveTime_ = now + wait;
      lastMove_ = dir;
    }
  }

  // OnMove may have changed the selection, so submit goes to the object selected now.
  sel = selected_.Get();
  if (sel == nullptr) return;
  bool submit = input.KeyPressed(Key::Enter) || input.KeyPressed(Key::NumpadEnter) ||
                (pad != nullptr && pad->ButtonPressed(GamepadButton::South));
  bool cancel = input.KeyPressed(Key::Escape) || (pad != nullptr && pad->ButtonPressed(GamepadButton::East));
  BaseEventData data(this);
  data.selectedObject = selected_;
  if (submit) ExecuteEvent<SubmitHandler>(sel, [&](SubmitHandler& h) { h.OnSubmit(data); });
  if (cancel) {
    // Read once more, because the submit handler may have changed the selection or destroyed the
    // object.
    if (SceneObject* s = selected_.Get()) ExecuteEvent<CancelHandler>(s, [&](CancelHandler& h) { h.OnCancel(data); });
  }
}

}  // namespace eng
