/*
 * Turns a text's settings into styled runs: a base style, then either the rich-text parser or a
 * single run.
 */
#include "platform/ui/Text.h"

namespace eng {

std::vector<TextRun> Text::Runs() const {
  TextStyle base;
  base.color = color;
  base.size = fontSize;
  base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  if (supportRichText) return ParseRichText(text, base);
  // Empty plain text yields no run rather than one empty run.
  if (text.empty()) return {};
  TextRun r;
  r.text = text;
  r.color = base.color;
  r.size = base.size;
  r.bold = base.bold;
  r.italic = base.italic;
  return {r};
}

}  // namespace eng
