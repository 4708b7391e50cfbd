/*
 * Keeps a chosen index into options, mirrors it in the caption, and builds the option list on
 * demand from the template. Show creates a blocker and a copy of the template on the root canvas,
 * then clones the item inside that copy once per option. Each clone's toggle calls OnSelectItem
 * with its index, which sets the value and then closes the list through Hide. list_ is the
 * open/closed state: IsExpanded reads it, and Show sets it only at its very end.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace eng {

namespace {

// Sibling indices leading from ancestor down to node; false when node is not below it.
bool PathFrom(const SceneObject& ancestor, const SceneObject* node, std::vector<int>& path) {
  // Indices are gathered from node upwards and then reversed, so a node that is child 0 of the
  // ancestor's child 2 gives {2, 0}. When node is the ancestor itself the path is empty, which
  // Resolve maps back to its root.
  path.clear();
  for (const SceneObject* o = node; o != nullptr; o = o->Parent()) {
    if (o == &ancestor) {
      std::reverse(path.begin(), path.end());
      return true;
    }
    path.push_back(o->GetTransform().GetSiblingIndex());
  }
  return false;
}

SceneObject* Resolve(SceneObject& root, const std::vector<int>& path) {
  SceneObject* o = &root;
  for (int i : path) {
    // Null when the hierarchy no longer has the recorded place.
    if (i < 0 || i >= o->ChildCount()) return nullptr;
    o = o->Child(i);
  }
  return o;
}

}  // namespace

void Dropdown::Start() {
  // The template serves only as a pattern; Show activates the copy, not the template.
  if (RectTransform* t = templateRect.Get(); t != nullptr && t->Owner().ActiveSelf()) t->Owner().SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Set(int v, bool notify) {
  if (options.empty()) return;
  // With three options, 7 becomes 2 and -1 becomes 0. The empty check above keeps the upper bound
  // from dropping to -1.
  int clamped = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (clamped == value_) return;
  // The value and caption are updated before listeners run, so they see the new state.
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  const OptionData* shown = nullptr;
  // A value outside the options, as after they were emptied, gives a blank caption and a disabled
  // image.
  if (value_ >= 0 && value_ < static_cast<int>(options.size())) shown = &options[static_cast<size_t>(value_)];
  if (Text* caption = captionText.Get()) caption->text = shown != nullptr ? shown->text : std::string();
  if (Image* image = captionImage.Get()) {
    image->sprite = shown != nullptr ? shown->image : nullptr;
    image->SetEnabled(image->sprite != nullptr);
  }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& list) {
  options.insert(options.end(), list.begin(), list.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Written directly rather than through Set, so onValueChanged is not invoked.
  value_ = 0;
  RefreshShownValue();
}

std::vector<Toggle*> Dropdown::ListItems() const {
  std::vector<Toggle*> out;
  for (const auto& r : items_)
    if (Toggle* t = r.Get()) out.push_back(t);
  return out;
}

void Dropdown::Show() {
  // This and the checks below come before anything is created, so a failed Show leaves no stray
  // objects on the canvas.
  if (!IsActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
  RectTransform* tmpl = templateRect.Get();
  if (tmpl == nullptr) {
    Log::Error("Dropdown " + Name() + ": no template to show the options with");
    return;
  }
  Toggle* itemTemplate = tmpl->Owner().GetComponentInChildren<Toggle>(true);
  if (itemTemplate == nullptr) {
    Log::Error("Dropdown " + Name() + ": the template has no item (a Toggle)");
    return;
  }
  Canvas* nearest = GetComponentInParent<Canvas>();
  Canvas* canvas = nearest != nullptr ? nearest->RootCanvas() : nullptr;
  if (canvas == nullptr) {
    Log::Error("Dropdown " + Name() + ": not on a canvas");
    return;
  }
  World& world = GetWorld();
  SceneObject& canvasObject = canvas->Owner();
  // Listeners hold this Ref rather than a raw pointer and test it on each call, since the dropdown
  // may be gone by then.
  Ref<Dropdown> self(this);

  // The blocker covers the whole canvas under the list: a press anywhere else closes it.
  SceneObject& blocker = world.CreateObject("Blocker", &canvasObject);
  RectTransform& blockerRect = EnsureRectTransform(blocker);
  blockerRect.SetAnchors({0, 0}, {1, 1});
  blockerRect.SetSizeDelta({0, 0});
  blockerRect.SetAnchoredPosition({0, 0});
  // Fully transparent, yet still a graphic that a pointer can hit.
  blocker.AddComponent<Image>().color = Color{0, 0, 0, 0};
  auto& blockerButton = blocker.AddComponent<Button>();
  blockerButton.SetTransition(Selectable::Transition::None);
  blockerButton.navigation.mode = Navigation::Mode::None;
  blockerButton.onClick.AddListener([self] {
    if (Dropdown* d = self.Get()) d->Hide();
  });

  // The item, text and image references point into the template. Recording their places as index
  // paths lets the same spots be found again in each copy.
  std::vector<int> itemPath, textPath, imagePath;
  PathFrom(tmpl->Owner(), &itemTemplate->Owner(), itemPath);
  bool hasText = itemText.Get() != nullptr && PathFrom(itemTemplate->Owner(), &itemText->Owner(), textPath);
  bool hasImage = itemImage.Get() != nullptr && PathFrom(itemTemplate->Owner(), &itemImage->Owner(), imagePath);

  Vec3 worldPos = tmpl->GetTransform().Position();
  Vec2 size = tmpl->Size();
  Vec2 pivot = tmpl->Pivot();
  // Created after the blocker under the same parent, so as the later sibling it draws above it.
  SceneObject& list = world.Instantiate(tmpl->Owner(), &canvasObject);
  list.SetName("Dropdown List");
  RectTransform& listRect = EnsureRectTransform(list);
  listRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  listRect.SetPivot(pivot);
  listRect.SetSizeDelta(size);
  // Set after the anchors, pivot and size, so that the copy ends up where the template is.
  list.GetTransform().SetPosition(worldPos);
  list.SetActive(true);

  SceneObject* itemInList = Resolve(list, itemPath);
  items_.clear();
  if (itemInList != nullptr) {
    SceneObject* itemParent = itemInList->Parent();
    RectTransform* itemRect = itemInList->GetComponent<RectTransform>();
    Vec2 start = itemRect != nullptr ? itemRect->AnchoredPosition() : Vec2{};
    float height = itemRect != nullptr ? itemRect->Size().y : 0;
    for (size_t i = 0; i < options.size(); ++i) {
      SceneObject& item = world.Instantiate(*itemInList, itemParent);
      item.SetName("Item " + std::to_string(i) + ": " + options[i].text);
      if (auto* r = item.GetComponent<RectTransform>())
        r->SetAnchoredPosition({start.x, start.y - height * static_cast<float>(i)});
      if (hasText)
        if (SceneObject* t = Resolve(item, textPath))
          if (Text* text = t->GetComponent<Text>()) text->text = options[i].text;
      if (hasImage)
        if (SceneObject* im = Resolve(item, imagePath))
          if (Image* image = im->GetComponent<Image>()) {
            image->sprite = options[i].image;
            image->SetEnabled(image->sprite != nullptr);
          }
      item.SetActive(true);
      if (Toggle* toggle = item.GetComponent<Toggle>()) {
        // Set silently and before the listener is added, so marking the chosen item does not count
        // as a choice.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        int index = static_cast<int>(i);
        // The new on/off state is ignored: a change either way chooses the item.
        toggle->onValueChanged.AddListener([self, index](bool) {
          if (Dropdown* d = self.Get()) d->OnSelectItem(index);
        });
        items_.emplace_back(toggle);
      }
    }
    // The item that came with the copied template was only the pattern for the clones, so it is
    // hidden.
    itemInList->SetActive(false);
  }
  blocker_ = Ref<SceneObject>(&blocker);
  list_ = Ref<SceneObject>(&list);
}

// May be called while closed, as from OnDisable or a cancel; the references are then null and
// nothing is destroyed.
void Dropdown::Hide() {
  World& world = GetWorld();
  if (SceneObject* l = list_.Get()) world.Destroy(l);
  if (SceneObject* b = blocker_.Get()) world.Destroy(b);
  bool wasOpen = list_.Get() != nullptr;
  list_.Reset();
  blocker_.Reset();
  items_.clear();
  if (wasOpen && IsActiveAndEnabled()) Select();
}

void Dropdown::OnSelectItem(int index) {
  // Ignores a toggle that changes when no list is open.
  if (!IsExpanded()) return;
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (!IsLeft(e)) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnCancel(BaseEventData&) { Hide(); }

}  // namespace eng
