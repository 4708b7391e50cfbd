#pragma once
// Rich-text markup of UI texts, split into runs for the renderer. Tags:
//   <b>...</b>  <i>...</i>  <size=N>...</size>  <color=NAME|#RRGGBB|#RRGGBBAA>...</color>
// Tags nest; a closing tag ends the innermost open tag of its kind. Anything that is not a
// well-formed tag from this list (an unknown name, a bad value, a closing tag with nothing
// open) is ordinary text and is shown as written. Line feeds stay inside the runs' text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace eng {

struct TextRun {
  std::string text;  // UTF-8
  Color color;       // the base colour unless a colour tag applies
  int size = 14;     // the base size unless a size tag applies
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

struct TextStyle {
  Color color{1, 1, 1, 1};
  int size = 14;
  bool bold = false;
  bool italic = false;
};

// Runs of equal style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The text without its (well-formed) tags.
std::string StripRichText(std::string_view text);
// Number of Unicode code points in UTF-8 text (invalid bytes count one each).
int Utf8Length(std::string_view text);

}  // namespace eng
