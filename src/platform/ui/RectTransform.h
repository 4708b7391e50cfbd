#pragma once
// A rectangle laid out inside its parent's rectangle, on a UI object (the object's Transform
// carries the resulting position; rotation and scale stay on the Transform).
//
// Layout, per axis, in the parent rectangle P (P is the parent object's RectTransform rect,
// or a zero rect at the origin when the parent has none):
//   size            = sizeDelta + (anchorMax - anchorMin) * P.size
//   anchor point    = P.min + lerp(anchorMin, anchorMax, pivot) * P.size
//   pivot position  = anchor point + anchoredPosition      (= Transform local position)
//   offsetMin       = anchoredPosition - sizeDelta * pivot       (lower-left corner to anchorMin)
//   offsetMax       = anchoredPosition + sizeDelta * (1 - pivot) (upper-right corner to anchorMax)
// The anchored position is read from the Transform's local position, so moving the Transform
// moves the rectangle. A RectTransform added to an object keeps the object where it is: its
// anchored position starts as the local position minus the anchor point (zero at the origin
// of a parent with a centred pivot) - set it explicitly after choosing anchors and pivot. Changing a rectangle
// (anchors, pivot, size) keeps every descendant's anchored position: stretched children grow with it and anchored
// children move with their anchors.
//
// Units are the canvas's units (screen pixels divided by the canvas scale factor); on a
// screen-space canvas world coordinates are screen pixels, origin lower-left.
#include <array>

#include "platform/core/Component.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vec.h"

namespace eng {

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // Keeps the anchored position (the rectangle moves around the new pivot).
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);
  Vec3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vec3 v);
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  // Moves the lower-left (upper-right) edges, keeping the other corner where it is.
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // The rectangle in its own local space (origin at the pivot).
  Rect GetRect() const;
  Vec2 Size() const { return GetRect().Size(); }
  // Makes the size along one axis equal to size, keeping anchors and pivot.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // Corners in local space and in world space: lower-left, upper-left, upper-right,
  // lower-right.
  std::array<Vec3, 4> GetLocalCorners() const;
  std::array<Vec3, 4> GetWorldCorners() const;

  // The parent object's RectTransform, if any.
  RectTransform* ParentRect() const;

  // The point in this rectangle's local space (origin at the pivot) under a screen point,
  // found along the view direction (+Z) through the screen point; false when the rectangle's
  // plane is edge-on to the screen.
  bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const;
  // True when the screen point lies inside the rectangle (edges included).
  bool ContainsScreenPoint(Vec2 screenPoint) const;

 private:
  Vec2 AnchorReference() const;
  // Runs change() while keeping the anchored positions of every descendant rectangle.
  template <class F>
  void ChangeRect(F change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

// Finds the RectTransform of an object, adding one when it has none.
RectTransform& EnsureRectTransform(SceneObject& object);

}  // namespace eng
