#pragma once
// Data handed to UI event handlers.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vec.h"

namespace eng {

class EventSystem;
class Graphic;

// Pointer ids: touches use their finger id (0, 1, ...); the mouse uses these.
inline constexpr int kMouseLeftPointerId = -1;
inline constexpr int kMouseRightPointerId = -2;
inline constexpr int kMouseMiddlePointerId = -3;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };
enum class MoveDirection { Left, Up, Right, Down, None };

// One hit of a UI raycast; results are ordered topmost first.
struct RaycastResult {
  Ref<SceneObject> object;
  Ref<Graphic> graphic;
  int sortingOrder = 0;  // of the root canvas
  int depth = 0;         // draw position inside the canvas (higher draws later, on top)
  Vec2 screenPosition;
  Vec3 worldPosition;
  bool IsValid() const { return object.Get() != nullptr; }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
  virtual ~BaseEventData() = default;
  EventSystem* eventSystem;
  // The object currently selected, when the event was sent.
  Ref<SceneObject> selectedObject;
  // A handler may mark the event used; senders of submit/cancel/move read it.
  bool used = false;
  void Use() { used = true; }
};

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  Vec2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vec2 position;       // screen pixels
  Vec2 delta;          // since the previous frame
  Vec2 pressPosition;  // where the press began
  Vec2 scrollDelta;
  double clickTime = 0;  // real time of the last press
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  // The object the pointer is over (entered), the object that took the press (the first
  // pointer-down handler up the hierarchy from the hit, else the first click handler), the
  // object actually hit at the press, and the object receiving drags.
  Ref<SceneObject> pointerEnter;
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> rawPointerPress;
  Ref<SceneObject> pointerDrag;
  Ref<SceneObject> pointerClick;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // Objects the pointer is inside of (the entered object and its ancestors).
  std::vector<Ref<SceneObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace eng
