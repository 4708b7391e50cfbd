/*
 * Keeps lists of live UI components and answers two questions from them: what lies under a screen
 * point, and what to draw in which order. Both answers start from RootCanvases, which sorts the
 * canvases back to front, and go through WalkCanvas, which visits graphics in hierarchy order; hit
 * tests then reverse both orders to put the topmost first. The lists hold Ref handles that can
 * become null, so readers check each one and most registry calls drop dead entries. Every frame
 * begins by taking the screen size and laying out the root canvases.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

template <class T>
void Compact(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return r.Get() == nullptr; });
}

using GraphicMap = std::unordered_map<const SceneObject*, std::vector<Ref<Graphic>>>;

// Visits an object's graphics before those of its children, so visiting order is drawing order. An
// inactive object ends the walk for its whole sub-tree. The starting object is exempt from the
// hidden check, which applies only to canvases nested below it.
template <class F>
void WalkObject(const SceneObject& o, bool isRoot, const std::vector<const SceneObject*>& hidden,
                const GraphicMap& graphics, F& visit) {
  if (!o.ActiveInHierarchy()) return;
  // A disabled canvas hides its sub-tree.
  if (!isRoot && !hidden.empty() && std::find(hidden.begin(), hidden.end(), &o) != hidden.end()) return;
  if (auto it = graphics.find(&o); it != graphics.end()) {
    for (const auto& r : it->second)
      if (Graphic* g = r.Get()) visit(*g);
  }
  for (int i = 0; i < o.ChildCount(); ++i) WalkObject(*o.Child(i), false, hidden, graphics, visit);
}

}  // namespace

template <class F>
void UiSystem::WalkCanvas(const Canvas& canvas, F visit) const {
  // Built once per walk from allCanvases_, which holds disabled canvases too. Only the canvas's
  // own enabled flag counts here, as WalkObject tests object activity itself.
  std::vector<const SceneObject*> hidden;
  for (const auto& r : allCanvases_)
    if (const Canvas* c = r.Get(); c != nullptr && !c->Enabled()) hidden.push_back(&c->Owner());
  WalkObject(canvas.Owner(), true, hidden, graphics_, visit);
}

void UiSystem::Register(Graphic* g) {
  auto& list = graphics_[&g->Owner()];
  std::erase_if(list, [](const Ref<Graphic>& r) { return r.Get() == nullptr; });
  for (const auto& r : list)
    if (r.Get() == g) return;
  // In component order, as the object lists them.
  list.emplace_back(g);
  // Graphics may register in any order, so the list is rebuilt by scanning the owner's components.
  // If an object lists A then B and B registers first, the list goes from B, A to A, B. This order
  // decides which of them is drawn on top.
  std::vector<Ref<Graphic>> ordered;
  for (const auto& c : g->Owner().Components())
    for (const auto& r : list)
      if (r.Get() == c.get()) ordered.push_back(r);
  list = std::move(ordered);
}

void UiSystem::Register(CanvasGroup* g) {
  auto& list = groups_[&g->Owner()];
  for (const auto& r : list)
    if (r.Get() == g) return;
  list.emplace_back(g);
}

void UiSystem::Unregister(CanvasGroup* g) {
  auto it = groups_.find(&g->Owner());
  if (it == groups_.end()) return;
  std::erase_if(it->second, [g](const Ref<CanvasGroup>& r) { return r.Get() == g || r.Get() == nullptr; });
  // Removing the empty entry lets HasCanvasGroups return false once no group is left, and
  // CanvasGroupsOn return nullptr for this object.
  if (it->second.empty()) groups_.erase(it);
}

const std::vector<Ref<CanvasGroup>>* UiSystem::CanvasGroupsOn(const SceneObject& object) const {
  auto it = groups_.find(&object);
  return it == groups_.end() ? nullptr : &it->second;
}

void UiSystem::Unregister(Graphic* g) {
  auto it = graphics_.find(&g->Owner());
  if (it == graphics_.end()) return;
  std::erase_if(it->second, [g](const Ref<Graphic>& r) { return r.Get() == g || r.Get() == nullptr; });
  // The map is keyed by the owner's address, so an emptied entry is removed rather than left under
  // that key.
  if (it->second.empty()) graphics_.erase(it);
}

void UiSystem::Track(Canvas* c) {
  std::erase_if(allCanvases_, [](const Ref<Canvas>& r) { return r.Get() == nullptr; });
  for (const auto& r : allCanvases_)
    if (r.Get() == c) return;
  allCanvases_.emplace_back(c);
}

void UiSystem::OnBeginFrame() {
  if (screenSource_) {
    Vec2 s = screenSource_();
    // A source that reports a zero or negative side is ignored and the last good size stays in
    // use.
    if (s.x > 0 && s.y > 0) SetScreenSize(s);
  }
  // Layout runs every frame, even when the screen size has not changed.
  for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

void UiSystem::SetScreenSize(Vec2 size) {
  if (size == screenSize_) return;
  screenSize_ = size;
  for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

void UiSystem::Register(Canvas* c) {
  for (auto& [ref, serial] : canvases_)
    if (ref.Get() == c) return;
  // Registering again while listed keeps the old serial. A canvas that was unregistered in between
  // gets a higher one and so moves in front of canvases with the same sortingOrder.
  canvases_.emplace_back(Ref<Canvas>(c), NextCanvasSerial());
}

void UiSystem::Unregister(Canvas* c) {
  std::erase_if(canvases_, [c](const auto& e) { return e.first.Get() == c || e.first.Get() == nullptr; });
}

void UiSystem::Register(Selectable* s) {
  Compact(selectables_);
  for (auto& r : selectables_)
    if (r.Get() == s) return;
  selectables_.emplace_back(s);
}

void UiSystem::Unregister(Selectable* s) {
  std::erase_if(selectables_, [s](const Ref<Selectable>& r) { return r.Get() == s || r.Get() == nullptr; });
}

void UiSystem::Register(EventSystem* e) {
  // Removing the entry first moves a system that registers again to the end of the list, where
  // CurrentEventSystem starts looking.
  Unregister(e);
  eventSystems_.emplace_back(e);
}

void UiSystem::Unregister(EventSystem* e) {
  std::erase_if(eventSystems_, [e](const Ref<EventSystem>& r) { return r.Get() == e || r.Get() == nullptr; });
}

EventSystem* UiSystem::CurrentEventSystem() const {
  for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
    if (EventSystem* e = it->Get(); e != nullptr && e->IsActiveAndEnabled()) return e;
  return nullptr;
}

std::vector<Selectable*> UiSystem::Selectables() const {
  std::vector<Selectable*> out;
  for (const auto& r : selectables_)
    if (Selectable* s = r.Get(); s != nullptr && s->IsActiveAndEnabled()) out.push_back(s);
  return out;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<std::pair<Canvas*, uint64_t>> list;
  for (const auto& [ref, serial] : canvases_) {
    Canvas* c = ref.Get();
    if (c == nullptr || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    list.emplace_back(c, serial);
  }
  // The serial settles equal orders. With A (order 0, serial 3), B (order 5, serial 1) and C
  // (order 0, serial 2) the result is C, A, B.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second < b.second;
  });
  std::vector<Canvas*> out;
  out.reserve(list.size());
  for (auto& e : list) out.push_back(e.first);
  return out;
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vec2 screenPoint) const {
  std::vector<RaycastResult> out;
  std::vector<Canvas*> canvases = RootCanvases();
  // Canvases are taken front to back and their hits appended in turn, so sorting is needed only
  // within one canvas.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    std::vector<RaycastResult> hits;
    int depth = 0;
    WalkCanvas(*canvas, [&](Graphic& g) {
      // Counted before the hit test, so depth is the graphic's place in the walk and misses use up
      // numbers too. If the first and third of three graphics are hit, their depths are 0 and 2,
      // and the third is returned first.
      int d = depth++;
      if (!g.IsRaycastHit(screenPoint)) return;
      RaycastResult r;
      r.object = Ref<SceneObject>(&g.Owner());
      r.graphic = Ref<Graphic>(&g);
      r.sortingOrder = canvas->sortingOrder;
      r.depth = d;
      r.screenPosition = screenPoint;
      Vec2 local;
      // Without a rectangle, or when the point cannot be converted, worldPosition keeps its
      // default and the hit still counts.
      if (RectTransform* rect = g.GetRectTransform();
          rect != nullptr && rect->ScreenPointToLocalPoint(screenPoint, local))
        r.worldPosition = rect->GetTransform().TransformPoint({local.x, local.y, 0});
      hits.push_back(r);
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    out.insert(out.end(), hits.begin(), hits.end());
  }
  return out;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
  const Input* input = world_.FindService<Input>();
  if (input == nullptr) return false;
  // Zero and above are finger ids; every negative id is answered for the mouse. A finger that is
  // not listed gives false.
  if (pointerId >= 0) {
    const Touch* t = input->FindTouch(pointerId);
    return t != nullptr && !RaycastAll(t->position).empty();
  }
  if (!input->HasMouse()) return false;
  return !RaycastAll(input->MousePosition()).empty();
}

bool UiSystem::IsAnyPointerOverUi() const {
  if (const Input* input = world_.FindService<Input>()) {
    for (const auto& t : input->Touches())
      if (IsPointerOverUi(t.fingerId)) return true;
  }
  return IsPointerOverUi(kMouseLeftPointerId);
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
  std::vector<UiDrawItem> out;
  for (Canvas* canvas : RootCanvases()) {
    WalkCanvas(*canvas, [&](Graphic& g) {
      // The walk checks object activity and disabled canvases but not the graphic's own enabled
      // flag, so that is tested here.
      if (!g.Enabled()) return;
      if (const CanvasRenderer* r = g.FindCanvasRenderer(); r != nullptr && r->cull) return;
      RectTransform* rect = g.GetRectTransform();
      if (rect == nullptr) return;
      Color color = g.FinalColor();
      if (color.a <= 0) return;
      UiDrawItem item;
      item.canvasSortingOrder = canvas->sortingOrder;
      item.graphic = Ref<Graphic>(&g);
      item.corners = rect->GetWorldCorners();
      item.color = color;
      // The casts also accept derived classes. A graphic that is none of the three kinds gets no
      // draw item, though hit tests can still find it.
      if (auto* image = dynamic_cast<Image*>(&g)) {
        item.kind = UiDrawItem::Kind::Image;
        item.sprite = image->ActiveSprite();
        item.preserveAspect = image->preserveAspect;
      } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        item.kind = UiDrawItem::Kind::RawImage;
        item.texture = raw->texture;
        item.uvRect = raw->uvRect;
      } else if (auto* text = dynamic_cast<Text*>(&g)) {
        item.kind = UiDrawItem::Kind::Text;
        // Runs get their final colours: the run's (text or tag) colour x the canvas
        // renderer colour, alpha also x the canvas groups.
        Color factor{1, 1, 1, 1};
        if (const CanvasRenderer* r = g.FindCanvasRenderer()) factor = r->GetColor();
        // Only alpha is scaled by the groups. A run alpha of 0.8 with a renderer alpha of 0.5 and
        // a group alpha of 0.5 ends as 0.2.
        factor.a *= EffectiveGroupState(g.Owner()).alpha;
        item.runs = text->Runs();
        for (auto& run : item.runs) run.color = run.color * factor;
        item.font = text->font;
        item.fontSize = text->fontSize;
        item.lineSpacing = text->lineSpacing;
        item.alignment = text->alignment;
        item.bestFit = text->bestFit;
        item.bestFitMinSize = text->bestFitMinSize;
      } else {
        return;
      }
      out.push_back(std::move(item));
    });
  }
  return out;
}

}  // namespace eng
