#pragma once
// Dropdown: a choice among text options. The caption (captionText / captionImage) shows the
// chosen option. A click or submit opens the list: a copy of the (inactive) template placed
// on the root canvas, over everything else in it, with one copy of the template's item (the
// Toggle found in the template) per option, laid out downwards by the item's height, each
// item's text (itemText / itemImage, found in the item at the same place as in the template)
// showing its option, and the chosen one on. Choosing an item sets the value and closes the
// list; a cancel, or a press outside the list (on the full-screen blocker placed under it),
// closes it without a change.
//
// SetValue clamps to the options and notifies onValueChanged when the value changed;
// SetValueWithoutNotify never does. Changing options does not re-show the caption on its own:
// call RefreshShownValue (AddOptions / ClearOptions do it themselves).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace eng {

class RectTransform;
class Text;
class Toggle;

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  Ref<RectTransform> templateRect;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;
  Ref<Image> itemImage;
  std::vector<OptionData> options;
  EventList<int> onValueChanged;

  Dropdown() = default;
  // Copies the settings and the value; an open list stays with the original.
  Dropdown(const Dropdown& other)
      : Selectable(other),
        templateRect(other.templateRect),
        captionText(other.captionText),
        captionImage(other.captionImage),
        itemText(other.itemText),
        itemImage(other.itemImage),
        options(other.options),
        onValueChanged(other.onValueChanged),
        value_(other.value_) {}

  int Value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& list);
  void ClearOptions();

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.Get() != nullptr; }
  // The open list's item toggles in option order (empty when closed).
  std::vector<Toggle*> ListItems() const;

  void Start() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnCancel(BaseEventData& e) override;

  // Called by the list's items.
  void OnSelectItem(int index);

 private:
  void Set(int v, bool notify);
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
  std::vector<Ref<Toggle>> items_;
  int value_ = 0;
};

}  // namespace eng
