#pragma once
// Things drawn on a canvas.
//
// CanvasRenderer: the per-object draw tint. Its colour (and alpha) multiplies the graphic's
// colour; cross-fades animate it, so a fade never overwrites the graphic's own colour.
// Graphic adds one to its object when it has none.
//
// Graphic: base of Image, RawImage and Text. colour, raycastTarget (takes part in pointer hit
// tests). Final draw colour = colour x canvas renderer colour, alpha also x the canvas groups'
// alpha (EffectiveGroupState).
//
// Cross-fades: CrossFadeColor / CrossFadeAlpha move the canvas renderer's colour from its
// current value to the target over duration seconds of scaled time, or real time with
// ignoreTimeScale, one step per frame from the next frame on (so the target is reached
// duration seconds after the call); a new fade on the same graphic replaces the running one. Duration 0, or a graphic
// that is not active in the hierarchy, sets the target at once. A fade stops where it is when
// the object is deactivated.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vec.h"

namespace eng {

// Render types (render/): a sprite is a region of a texture; a font draws text.
class Sprite;
class Texture;
class Font;

class Canvas;
class RectTransform;

class CanvasRenderer : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // A culled renderer is neither drawn nor hit.
  bool cull = false;

 private:
  Color color_{1, 1, 1, 1};
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  Graphic() = default;
  // Copies the settings; a running fade stays with the original.
  Graphic(const Graphic& other) : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  CanvasRenderer& GetCanvasRenderer();
  const CanvasRenderer* FindCanvasRenderer() const;
  RectTransform* GetRectTransform() const;
  // The root canvas this graphic is drawn on, or nullptr.
  Canvas* GetCanvas() const;
  // Colour as drawn (see above).
  Color FinalColor() const;
  // Hit test used by pointer events: the graphic is a raycast target, active and enabled,
  // not culled, its canvas groups block raycasts and the point lies in its rectangle.
  virtual bool IsRaycastHit(Vec2 screenPoint) const;

  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool IsFading() const { return fade_.IsRunning(); }

 private:
  Routine FadeRoutine(Color from, Color to, float duration, bool ignoreTimeScale);
  RoutineHandle fade_;
  // Found once (hit tests and the draw list read them for every graphic every frame).
  mutable Ref<RectTransform> rect_;
  mutable Ref<CanvasRenderer> renderer_;
};

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  // Drawn instead of sprite when set (the sprite-swap transition of selectables uses it).
  std::shared_ptr<Sprite> overrideSprite;
  bool preserveAspect = false;

  const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  // The part of the texture drawn, in normalised texture coordinates.
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace eng
