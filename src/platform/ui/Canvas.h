#pragma once
// Canvas: the root of a screen-space UI. A canvas that has no canvas above it is laid out over
// the whole screen: its RectTransform covers (0, 0) to (screen width, screen height) in world
// space, its local size is the screen size divided by the scale factor and its scale is the
// scale factor. Canvases are drawn and hit in sortingOrder (higher on top; equal orders by
// creation, later on top); inside a canvas later siblings and children draw over earlier ones.
// A canvas inside another canvas is part of its root canvas (no separate sorting).
//
// CanvasScaler: chooses the scale factor of its canvas.
//   ConstantPixelSize:     scaleFactor
//   ScaleWithScreenSize:   2 ^ lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight)
//                          (0 follows the width, 1 the height)
// Read again whenever the canvas is laid out (every frame at the start of the UI step, and
// at once through Canvas::UpdateLayout).
//
// CanvasGroup: alpha, interactable and blocksRaycasts for a whole sub-tree, multiplied /
// combined with the groups above it unless ignoreParentGroups is set.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace eng {

class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  // The outermost enabled canvas at or above this one.
  Canvas* RootCanvas() const;
  bool IsRootCanvas() const;
  // 1 without a scaler.
  float ScaleFactor() const { return scaleFactor_; }
  // Lays the canvas out for the current screen size and scaler settings now.
  void UpdateLayout();
  RectTransform& GetRectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  float scaleFactor_ = 1;
};

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // The scale factor for a screen of this size.
  float ComputeScaleFactor(Vec2 screenSize) const;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void OnEnable() override;
  void OnDisable() override;
};

// The combined effect of the canvas groups at and above an object.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const SceneObject& object);

}  // namespace eng
