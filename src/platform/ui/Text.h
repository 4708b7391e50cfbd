#pragma once
// A UI text: the string as set (rich-text tags kept), the font and layout settings; the
// renderer lays out and draws it (Runs() gives it the styled runs).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // nullptr: the renderer's default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;

  // The text split into styled runs: with rich text on, by ParseRichText with this text's
  // colour, size and style as the base; otherwise one run holding the whole string.
  // Colours in runs are the text colour or the tag colour, not yet multiplied by the canvas
  // renderer or canvas groups (the draw list's colour carries that factor).
  std::vector<TextRun> Runs() const;
};

}  // namespace eng
