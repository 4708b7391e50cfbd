#pragma once
// Lines and points drawn in the scene, unlit, on top of the opaque geometry (with depth test):
// LineRenderer draws a polyline (closed with loop) of a constant width in pixels;
// PointsRenderer draws round dots of a size in pixels. Positions are in the object's local
// space unless useWorldSpace (paths, guides, debug shapes).
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {

class LineRenderer : public Component {
 public:
  std::vector<Vec3> positions;
  bool loop = false;
  bool useWorldSpace = false;
  float widthPixels = 2;
  Color color = Color::White();
};

class PointsRenderer : public Component {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = false;
  float sizePixels = 6;
  Color color = Color::White();
};

}  // namespace eng
