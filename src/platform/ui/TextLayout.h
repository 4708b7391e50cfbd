#pragma once
// Text layout: styled runs placed in a box, the one layout the renderer draws and that tests
// and tools measure (no window needed).
//
// Lines break at line feeds and, when wrapping, at the box width, only where a line may
// break: after spaces (the spaces that end a line are dropped) and zero-width spaces (U+200B,
// never drawn: they mark a break inside a run without spaces), after a hyphen or a slash
// between letters, and between Chinese and Japanese characters by the usual rules: never
// before closing punctuation, small kana, the long vowel mark or iteration marks, never after
// opening punctuation, and never inside a run of katakana (a katakana word stays whole). A
// word wider than the box is broken inside only when there is no other way, and the layout
// says so.
//
// Best fit: a text that does not fit its box at its own sizes (a line too wide, a word broken
// inside, the lines too tall) is laid out again with every run's size shrunk by one factor,
// the largest that fits, down to a minimum size; if even that does not fit, the minimum is
// used and the layout reports the overflow.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vec.h"
#include "platform/ui/RichText.h"

namespace eng {

class FontFace;
struct UiDrawItem;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
  Rect box;  // pixels, y up
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  float lineSpacing = 1;
  float scale = 1;   // multiplies every run size (the canvas scale factor)
  bool wrap = true;  // break lines at the box width
  bool bestFit = false;
  int minSize = 1;  // best fit's smallest size, in the runs' units (before scale)
};

// One glyph of the layout, line feeds and the spaces dropped at breaks left out.
struct LaidGlyph {
  uint32_t codepoint = 0;
  int size = 0;  // pixels
  Color color;
  bool bold = false;
  bool italic = false;
  Vec2 pen;  // pen position on the baseline, pixels (not rounded)
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<std::string> lines;  // each line's text, as broken
  float sizeFactor = 1;            // best fit's shrink of every size (1: as set)
  float width = 0;                 // the widest line, pixels
  float height = 0;                // all lines, pixels
  bool brokeInsideWord = false;    // a word wider than the box had to be split
  bool overflows = false;          // wider or taller than the box (wrapping layouts only)
};

TextLayout LayOutText(const FontFace& face, const std::vector<TextRun>& runs, const TextLayoutSettings& settings);

// The layout of a UI text as the renderer draws it: its runs in the draw item's screen
// rectangle, at the canvas scale, with the text's alignment and best-fit settings.
TextLayout LayOutUiText(const UiDrawItem& item);

// True when a line may break between two neighbouring codepoints (the rules above).
bool CanBreakBetween(uint32_t before, uint32_t after);

// Decodes the UTF-8 codepoint at i and moves i past it (U+FFFD for a broken sequence).
uint32_t NextCodepoint(const std::string& s, size_t& i);

}  // namespace eng
