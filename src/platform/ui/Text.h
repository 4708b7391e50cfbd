#pragma once
// A UI text: the string as set (rich-text tags kept), the font and layout settings; the
// renderer draws it with LayOutUiText (Runs() gives it the styled runs): lines wrap at word
// boundaries within the rectangle.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace eng {

enum class TextAnchor {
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
  // Best fit: a text too big for its rectangle (a line too wide, a word that would have to be
  // split, too many lines) is drawn with every size shrunk by one factor, as large as fits,
  // but never below bestFitMinSize (rect units). See platform/ui/TextLayout.h.
  bool bestFit = false;
  int bestFitMinSize = 10;

  // The text split into styled runs: with rich text on, by ParseRichText with this text's
  // colour, size and style as the base; otherwise one run holding the whole string.
  // Colours in runs are the text colour or the tag colour, not yet multiplied by the canvas
  // renderer or canvas groups (the draw list's colour carries that factor).
  std::vector<TextRun> Runs() const;
};

}  // namespace eng
