/*
 * Keeps the text of an entry field, its focus and its label in step. Click or submit starts an
 * edit through ActivateInputField, after which the per-frame update-selected event builds the next
 * text from Backspace and typed input. Text changes go through Set, which applies the limit,
 * refreshes the label and notifies. Enter, Escape, deselection and disabling all end the edit in
 * DeactivateInputField.
 */
#include "platform/ui/InputField.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

// Drops the last code point of UTF-8 text.
void PopCodePoint(std::string& s) {
  if (s.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte: for C3 A9 both bytes go, so no
  // broken character is left.
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

// The first n code points.
std::string TakeCodePoints(const std::string& s, int n) {
  // Here i counts bytes and count counts code points. With "aéb" and n = 2, i ends at 3 and the
  // result is "aé".
  size_t i = 0;
  int count = 0;
  while (i < s.size() && count < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++count;
  }
  return s.substr(0, i);
}

}  // namespace

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Ends the edit first, so onEndEdit still fires with the text typed so far.
  if (focused_) DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // The new limit is already stored, and listeners hear of the cut as a normal change.
  if (characterLimit_ > 0 && Utf8Length(text_) > characterLimit_) Set(TakeCodePoints(text_, characterLimit_), true);
}

void InputField::Set(std::string text, bool notify) {
  // Cutting comes before the comparison: with limit 3 and text "abc", setting "abcd" changes
  // nothing and fires nothing.
  if (characterLimit_ > 0 && Utf8Length(text) > characterLimit_) text = TakeCodePoints(text, characterLimit_);
  if (text == text_) return;
  text_ = std::move(text);
  UpdateLabel();
  // Text and label are already updated when listeners run.
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.Get()) t->text = text_;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

// Checks only the typed characters, against the text built so far; current is taken as it is. For
// DecimalNumber, typing "-1,5.2" into an empty field gives "-1.52": the comma becomes a point and
// the second point is dropped.
std::string InputField::Filter(const std::string& current, const std::string& typed) const {
  std::string out = current;
  for (size_t i = 0; i < typed.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(typed[i]);
    if (c == '\n' || c == '\r' || c == '\t' || c < 0x20) continue;  // one line only
    if (contentType != ContentType::Standard) {
      bool digit = c >= '0' && c <= '9';
      bool minus = c == '-' && out.empty();
      bool point =
          contentType == ContentType::DecimalNumber && (c == '.' || c == ',') && out.find('.') == std::string::npos;
      if (!digit && !minus && !point) continue;
      out += point ? '.' : static_cast<char>(c);
    } else {
      out += static_cast<char>(c);
    }
    if (characterLimit_ > 0 && Utf8Length(out) > characterLimit_) return TakeCodePoints(out, characterLimit_);
  }
  return out;
}

void InputField::ActivateInputField() {
  if (readOnly || !IsActiveAndEnabled() || !IsInteractable()) return;
  // A click during an edit must not replace the text that Escape restores.
  if (!focused_) original_ = text_;
  focused_ = true;
  // Typing that reached this frame's snapshot before the focus is not the field's.
  focusFrame_ = GetWorld().GetTime().frameCount;
  // Selection is needed to receive update-selected. During a selection change the request would be
  // refused with a logged error, so it is not made.
  if (EventSystem* es = EventSystem::Current(GetWorld());
      es != nullptr && es->CurrentSelectedGameObject() != &Owner() && !es->AlreadySelecting())
    es->SetSelectedGameObject(&Owner());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a nested call returns at once and onEndEdit fires once
  // per edit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (!IsLeft(e)) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!focused_) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  if (GetWorld().GetTime().frameCount == focusFrame_) return;
  const Input& input = GetWorld().Service<Input>();
  if (input.KeyPressed(Key::Escape)) {
    // Restores before ending, so onEndEdit receives the original text; this frame's typing is
    // ignored.
    Set(original_, true);
    DeactivateInputField();
    e.Use();
    return;
  }
  std::string next = text_;
  // Backspace applies before the typed text, making room under the limit or for a new leading
  // minus.
  if (input.KeyPressed(Key::Backspace)) PopCodePoint(next);
  next = Filter(next, input.TypedText());
  Set(std::move(next), true);
  // Typed text is stored first, so onEndEdit includes it. The object stays selected, so a later
  // submit can start a new edit.
  if (input.KeyPressed(Key::Enter) || input.KeyPressed(Key::NumpadEnter)) DeactivateInputField();
  // A focused field keeps the keys for itself: no navigation or submit this frame.
  e.Use();
}

}  // namespace eng
