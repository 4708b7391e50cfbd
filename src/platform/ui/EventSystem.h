#pragma once
// The UI event system: one per scene that takes UI input. Every frame (in its Update) it
//  - routes each pointer to the topmost UI graphic under it: one pointer per listed touch
//    (id = finger id) and, in frames without touches, the mouse (ids -1, -2, -3 for the
//    left, right and middle button); touches take precedence so a runner that feeds a mouse
//    as a finger never delivers a press twice;
//  - sends enter/exit (the mouse on hover; a touch enters on its press and exits on its
//    release), down (to the first down handler up the hierarchy from the hit, else the first
//    click handler's object takes the press), up and click (click only when released over the
//    pressed object), drag: a press on an object with a drag handler starts a potential drag,
//    which begins once the pointer has moved pixelDragThreshold pixels (or at once without a
//    threshold); drag and up keep going to the pressed / dragged object wherever the pointer
//    goes, end drag on release;
//  - keeps the selected object: a press on something that is not the selected object's
//    select handler clears the selection (selectables select themselves on press);
//  - sends update-selected every frame, and move (arrow keys, gamepad d-pad and left stick;
//    repeated after repeatDelay at inputActionsPerSecond while held), submit (Enter, keypad
//    Enter, gamepad south) and cancel (Escape, gamepad east) to the selected object.
//
// Current(world) is the event system enabled last that is still enabled.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"

namespace eng {

class Input;

class EventSystem : public Component {
 public:
  static EventSystem* Current(const World& world);

  EventSystem() = default;
  // Copies the settings; pointers and the selection stay with the original.
  EventSystem(const EventSystem& other)
      : Component(other),
        firstSelectedGameObject(other.firstSelectedGameObject),
        sendNavigationEvents(other.sendNavigationEvents),
        pixelDragThreshold(other.pixelDragThreshold),
        inputActionsPerSecond(other.inputActionsPerSecond),
        repeatDelay(other.repeatDelay),
        moveDeadZone(other.moveDeadZone) {}

  Ref<SceneObject> firstSelectedGameObject;
  bool sendNavigationEvents = true;
  int pixelDragThreshold = 10;
  float inputActionsPerSecond = 10;
  float repeatDelay = 0.5f;
  // Stick deflection (and d-pad) needed for a move.
  float moveDeadZone = 0.6f;

  SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Sends deselect to the previous object and select to the new one (nullptr clears). A call
  // made while a selection change is being delivered is refused with a logged error.
  void SetSelectedGameObject(SceneObject* object);
  bool AlreadySelecting() const { return selecting_; }

  bool IsPointerOverGameObject(int pointerId = kMouseLeftPointerId) const;
  std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
  // The pointer's state from this frame's processing, or nullptr.
  const PointerEventData* GetPointer(int pointerId) const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  PointerEventData& Pointer(int id);
  void ProcessTouches(const Input& input, bool& anyTouch);
  void ProcessMouse(const Input& input);
  void ProcessPress(PointerEventData& p, bool pressed, bool released, bool touch);
  void ProcessMove(PointerEventData& p);
  void ProcessDrag(PointerEventData& p);
  void HandleEnterExit(PointerEventData& p, SceneObject* newEnter);
  void DeselectIfSelectionChanged(SceneObject* overObject, BaseEventData& data);
  void ProcessNavigation(const Input& input);
  void ClearPointer(PointerEventData& p);

  Ref<SceneObject> selected_;
  bool selecting_ = false;
  // While Update delivers events, a handler that disables this event system must not free the
  // pointer records in use: the clearing waits for the end of Update.
  bool processing_ = false;
  bool clearAfterProcessing_ = false;
  std::map<int, PointerEventData> pointers_;
  // Move repeat state.
  MoveDirection lastMove_ = MoveDirection::None;
  double nextMoveTime_ = 0;
  int consecutiveMoves_ = 0;
};

}  // namespace eng
