#pragma once
// Text drawn in the 3-D scene: a string laid out in the object's local X-Y plane (facing -Z,
// towards a camera looking along +Z), drawn with the UI font. Rich-text colour and size tags
// are honoured when richText is set. The line height in local units is
// fontSize x characterSize x 0.1 x lineSpacing (0.13 with the defaults), then scaled by the
// object's transform.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Font.h"

namespace eng {

class TextMesh : public Component {
 public:
  // Which point of the text block sits at the object's origin.
  enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };
  enum class Alignment { Left, Center, Right };

  std::string text;
  // nullptr: the renderer's default font.
  std::shared_ptr<Font> font;
  int fontSize = 13;
  float characterSize = 0.1f;
  float lineSpacing = 1;
  Anchor anchor = Anchor::UpperLeft;
  Alignment alignment = Alignment::Left;
  Color color = Color::White();
  bool richText = true;

  // Local height of one line.
  float LineHeight() const { return static_cast<float>(fontSize) * characterSize * 0.1f * lineSpacing; }
};

}  // namespace eng
