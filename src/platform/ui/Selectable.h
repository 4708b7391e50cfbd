#pragma once
// Selectable: the base of every interactive widget. It has a visual state - Normal,
// Highlighted (pointer inside), Pressed (pointer down inside), Selected (the event system's
// selected object), Disabled (not interactable, itself or through a canvas group) - and
// shows it by one transition:
//   ColorTint   the target graphic cross-fades to the state colour x colorMultiplier over
//               fadeDuration seconds of real time
//   SpriteSwap  the target Image's override sprite becomes the state sprite (none for Normal)
//   Animation   the state's trigger is set on the object's Animator (render/); the state
//               triggers the animator declares are reset first
// The state is re-evaluated every frame and after every event; a change (or a changed
// colour block / sprite state / trigger set) is applied at once.
//
// Navigation: Automatic picks, for a direction, the active interactable selectable whose
// centre lies most along that direction for its distance; Horizontal / Vertical restrict
// Automatic to one axis; Explicit uses the set neighbours; None never navigates and is never
// selected by a press. wrapAround lets Horizontal/Vertical wrap to the far end.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventInterfaces.h"

namespace eng {

class Graphic;
class Image;
class Sprite;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  bool operator==(const ColorBlock&) const = default;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
  bool operator==(const SpriteState&) const = default;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
  bool operator==(const AnimationTriggers&) const = default;
};

class Selectable;

struct Navigation {
  enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
  Mode mode = Mode::Automatic;
  bool wrapAround = false;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
const char* ToString(SelectionState state);

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };

  Navigation navigation;
  // Defaults to the object's own Graphic (taken on Awake when unset).
  Ref<Graphic> targetGraphic;

  Selectable() = default;
  Selectable(const Selectable& other);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Own flag and every canvas group above.
  bool IsInteractable() const;

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& GetSpriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s);
  const AnimationTriggers& GetAnimationTriggers() const { return triggers_; }
  void SetAnimationTriggers(const AnimationTriggers& t);

  SelectionState CurrentSelectionState() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  bool HasSelection() const { return hasSelection_; }

  // Makes this the event system's selected object.
  void Select();

  Selectable* FindSelectable(Vec3 direction) const;
  virtual Selectable* FindSelectableOnLeft() const;
  virtual Selectable* FindSelectableOnRight() const;
  virtual Selectable* FindSelectableOnUp() const;
  virtual Selectable* FindSelectableOnDown() const;

  // The trigger set last by the Animation transition (empty before any).
  const std::string& LastAnimationTrigger() const { return lastTrigger_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnMove(AxisEventData& e) override;

 protected:
  // Re-applies the state when it changed (or always, with force).
  void Evaluate(bool instant, bool force = false);
  virtual void DoStateTransition(SelectionState state, bool instant);
  Image* TargetImage() const;
  // True when the pointer event is a left-button one (touches count as left).
  static bool IsLeft(const PointerEventData& e) { return e.button == PointerButton::Left; }
  void Navigate(AxisEventData& e, Selectable* target);

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  AnimationTriggers triggers_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  bool applied_ = false;
  SelectionState appliedState_ = SelectionState::Normal;
  std::string lastTrigger_;
};

}  // namespace eng
