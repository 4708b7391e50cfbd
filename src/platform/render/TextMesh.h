#pragma once
// Text drawn in the 3-D scene: a string laid out in the object's local X-Y plane (facing -Z,
// towards a camera looking along +Z), drawn with the UI font. Rich-text colour and size tags
// are honoured when richText is set. The line height in local units is
// fontSize x characterSize x 0.1 x lineSpacing (0.13 with the defaults), then scaled by the
// object's transform.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
 public:
  std::string text;
  // Empty: the default font of the renderer.
  std::string font;
  int fontSize = 13;
  float characterSize = 0.1f;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::White();
  bool richText = true;

  // Local height of one line.
  float LineHeight() const { return static_cast<float>(fontSize) * characterSize * 0.1f * lineSpacing; }
};

}  // namespace eng
