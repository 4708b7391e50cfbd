#pragma once
// The UI world service: the screen size the canvases are laid out for, the registry of
// canvases and selectables, pointer hit tests and the draw list.
//
// Screen size: set by the runner (window size) or the headless runner / tests through
// SetScreenSize, or read from a source installed with SetScreenSizeSource (called at the
// start of every UI step). Until either is set the size is 1280 x 720. A change re-lays out
// every root canvas at once.
//
// Hit tests (RaycastAll): every graphic that is a raycast target on an enabled root canvas,
// topmost first: higher canvas sortingOrder first, then (same order) the canvas created later,
// then inside a canvas the graphic drawn later (later sibling / deeper child).
//
// Pointer over UI: true when a hit test at that pointer's position this frame finds a
// graphic. Pointer ids: a touch's finger id (the touch must be listed this frame, its Ended
// frame included), or kMouseLeftPointerId (-1) for the mouse.
//
// The draw list (for the renderer): DrawList() returns, back to front, one item per visible
// graphic: root canvases in ascending sortingOrder (equal orders in creation order), and in a
// canvas the graphics in hierarchy order (depth-first, parents before children, siblings in
// order). An item is visible when its object is active in the hierarchy, the graphic enabled,
// its canvas renderer not culled and its final alpha above zero. What the renderer reads:
//   canvasSortingOrder   the root canvas's sortingOrder
//   corners              the rectangle's world corners = screen pixels, origin lower-left:
//                        lower-left, upper-left, upper-right, lower-right
//   color                graphic colour x canvas renderer colour, alpha x canvas groups
//   kind + sprite        Image: its active sprite (override sprite, else sprite; nullptr =
//                        plain rectangle of the colour), preserveAspect
//   kind + texture/uv    RawImage: texture (nullptr = plain rectangle) and uvRect
//   kind + text          Text: runs (rich text split into styled runs whose colours are
//                        final: run colour x canvas renderer colour, alpha x canvas groups),
//                        font, fontSize, lineSpacing, alignment; color is the text's final
//                        colour (equal to the colour of runs without a colour tag)
//   graphic              the Graphic itself, for anything else
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace eng {

class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class Selectable;

struct UiDrawItem {
  enum class Kind { Image, RawImage, Text };
  Kind kind = Kind::Image;
  int canvasSortingOrder = 0;
  Ref<Graphic> graphic;
  std::array<Vec3, 4> corners{};
  Color color;
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  std::vector<TextRun> runs;
  std::shared_ptr<Font> font;
  int fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;
  int bestFitMinSize = 10;
};

class UiSystem : public WorldService {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  // After the input snapshot, before everything else of the frame.
  int Order() const override { return -900; }
  void OnBeginFrame() override;

  World& GetWorld() const { return world_; }

  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size);
  void SetScreenSizeSource(std::function<Vec2()> source) { screenSource_ = std::move(source); }

  std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
  bool IsPointerOverUi(int pointerId) const;
  // Any listed touch over the UI, else (no touch over UI) the mouse.
  bool IsAnyPointerOverUi() const;

  std::vector<UiDrawItem> DrawList() const;

  // Root canvases in draw order (back to front).
  std::vector<Canvas*> RootCanvases() const;
  // Enabled selectables, in the order they were enabled.
  std::vector<Selectable*> Selectables() const;
  // The event system enabled last that is still enabled, or nullptr.
  EventSystem* CurrentEventSystem() const;

  // Registry (called by the components themselves).
  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(Selectable* s);
  void Unregister(Selectable* s);
  // Enabled graphics by object (the hit tests and the draw list look them up per object).
  void Register(Graphic* g);
  void Unregister(Graphic* g);
  void Register(CanvasGroup* g);
  void Unregister(CanvasGroup* g);
  bool HasCanvasGroups() const { return !groups_.empty(); }
  // The enabled canvas groups on one object, or nullptr.
  const std::vector<Ref<CanvasGroup>>* CanvasGroupsOn(const SceneObject& object) const;
  void Register(EventSystem* e);
  void Unregister(EventSystem* e);
  // Every canvas, enabled or not (a disabled nested canvas hides its sub-tree).
  void Track(Canvas* c);
  // Creation order of canvases, for ties in sortingOrder.
  uint64_t NextCanvasSerial() { return ++canvasSerial_; }

 private:
  template <class F>
  void WalkCanvas(const Canvas& canvas, F visit) const;

  World& world_;
  Vec2 screenSize_{1280, 720};
  std::function<Vec2()> screenSource_;
  std::vector<std::pair<Ref<Canvas>, uint64_t>> canvases_;
  std::vector<Ref<Canvas>> allCanvases_;
  std::unordered_map<const SceneObject*, std::vector<Ref<Graphic>>> graphics_;
  std::unordered_map<const SceneObject*, std::vector<Ref<CanvasGroup>>> groups_;
  std::vector<Ref<Selectable>> selectables_;
  std::vector<Ref<EventSystem>> eventSystems_;
  uint64_t canvasSerial_ = 0;
};

}  // namespace eng
