#pragma once
// A one-line text entry. A click (or submit) focuses it while it is interactable; while
// focused and selected it takes the typed text of each frame (Input::TypedText), Backspace
// deletes the last character, Enter (or keypad Enter) ends the edit, Escape ends it and puts
// back the text it had when focused. Losing the selection ends the edit too. The text never
// exceeds characterLimit code points (0 = no limit); IntegerNumber and DecimalNumber accept
// only what keeps a number being typed (a leading minus, digits, one decimal point).
// textComponent shows the text, placeholder shows while it is empty.
//
// onValueChanged fires for every change of the text by typing or SetText; onEndEdit fires
// when an edit ends, with the final text. SetTextWithoutNotify fires nothing.
#include <string>

#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Text;

class InputField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler, public SubmitHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  bool readOnly = false;
  EventList<const std::string&> onValueChanged;
  EventList<const std::string&> onEndEdit;

  InputField() = default;
  // Copies the settings and the text; focus stays with the original.
  InputField(const InputField& other)
      : Selectable(other),
        textComponent(other.textComponent),
        placeholder(other.placeholder),
        contentType(other.contentType),
        readOnly(other.readOnly),
        onValueChanged(other.onValueChanged),
        onEndEdit(other.onEndEdit),
        text_(other.text_),
        characterLimit_(other.characterLimit_) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  int CharacterLimit() const { return characterLimit_; }
  // Cuts the current text when it is longer.
  void SetCharacterLimit(int limit);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 private:
  void Set(std::string text, bool notify);
  std::string Filter(const std::string& current, const std::string& typed) const;
  void UpdateLabel();
  std::string text_;
  std::string original_;
  int characterLimit_ = 0;
  bool focused_ = false;
  int64_t focusFrame_ = -1;
};

}  // namespace eng
