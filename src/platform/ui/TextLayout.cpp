/*
 * Turns styled runs into positioned glyphs. LayOutUiText derives box, scale and alignment from a
 * draw item and hands them to LayOutText, which builds one Pass for each size it tries. A Pass
 * works entirely in its constructor: it decodes the runs into one item per codepoint, cuts the
 * items into lines, then places the lines. Take moves the result out, so it is good for one call.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/FontFace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {

// Marks where a line may break inside a run that has no spaces; never drawn.
constexpr uint32_t kZeroWidthSpace = 0x200B;

bool InRange(uint32_t c, uint32_t a, uint32_t b) { return c >= a && c <= b; }

// Takes in kana and full-width forms besides ideographs; CanBreakBetween allows a break on either
// side of these unless an earlier rule forbids it.
bool IsCjk(uint32_t c) {
  return InRange(c, 0x2E80, 0x9FFF) || InRange(c, 0xF900, 0xFAFF) || InRange(c, 0xFF00, 0xFFEF) ||
         InRange(c, 0x20000, 0x2FFFF);
}

// Katakana, the long vowel mark and the middle dot among them, small and half-width forms.
bool IsKatakana(uint32_t c) {
  return InRange(c, 0x30A0, 0x30FF) || InRange(c, 0x31F0, 0x31FF) || InRange(c, 0xFF66, 0xFF9F);
}

// Never at the start of a line: closing punctuation, small kana, the long vowel mark,
// iteration marks.
bool NoBreakBefore(uint32_t c) {
  static constexpr std::u32string_view kZnaky =
      U"、。，．：；？！）」』】〕〉》〗〙〛〞’”…‥・ー々ゝゞヽヾ〻ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
      U"）］｝，．！？：；％～ｰ";
  if (InRange(c, 0x31F0, 0x31FF) || InRange(c, 0xFF67, 0xFF70)) return true;
  // The ASCII marks matter after a CJK character, where a break would otherwise be allowed.
  if (c == ')' || c == ']' || c == '}' || c == ',' || c == '.' || c == '!' || c == '?' || c == ':' || c == ';' ||
      c == '%')
    return true;
  return kZnaky.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// Never at the end of a line: opening punctuation.
bool NoBreakAfter(uint32_t c) {
  static constexpr std::u32string_view kZnaky = U"（「『【〔〈《〖〘〚〝‘“［｛";
  if (c == '(' || c == '[' || c == '{') return true;
  return kZnaky.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

bool IsWordChar(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && !IsCjk(c));
}

// The reverse of NextCodepoint: U+00E9 becomes C3 A9. A broken input sequence, decoded as U+FFFD,
// comes out as EF BF BD.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

struct Item {
  uint32_t cp;
  int size;
  Color color;
  bool bold, italic;
};

struct Line {
  size_t begin, end;  // items, trailing spaces left out
  float width;
  int maxSize;
};

// One layout at one size factor. It holds the face and settings by reference, so both must outlive
// it.
class Pass {
 public:
  Pass(const FontFace& face, const std::vector<TextRun>& runs, const TextLayoutSettings& s, float factor)
      : face_(face), s_(s) {
    for (const TextRun& r : runs) {
      // Rounded to whole pixels, at least 1: size 14 at factor 0.5 and scale 1.5 is 10.5, so 11.
      const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.size) * factor * s.scale)));
      // NextCodepoint moves i by at least one byte, so the loop ends on broken UTF-8 too.
      for (size_t i = 0; i < r.text.size();)
        items_.push_back({NextCodepoint(r.text, i), size, r.color, r.bold, r.italic});
    }
    out_.sizeFactor = factor;
    BreakLines();
    Place();
  }
  TextLayout Take() { return std::move(out_); }

 private:
  // The advance of item k on a line that starts at item start (kerning only inside a line).
  float Advance(size_t k, size_t start) const {
    const Item& it = items_[k];
    if (it.cp == kZeroWidthSpace) return 0;
    // Bold takes one pixel more. Kerning is looked up at a single size, so neighbours of different
    // sizes get none.
    float a = face_.Advance(it.cp, it.size) + (it.bold ? 1.0f : 0.0f);
    if (k > start && items_[k - 1].size == it.size) a += face_.Kerning(items_[k - 1].cp, it.cp, it.size);
    return a;
  }

  // Measures the line afresh, because the running width in BreakLines includes the trailing spaces
  // dropped here. An empty line keeps width and maxSize 0.
  void Close(size_t begin, size_t end) {
    size_t e = end;
    while (e > begin && items_[e - 1].cp == ' ') --e;
    Line line{begin, e, 0, 0};
    for (size_t j = begin; j < e; ++j) {
      line.width += Advance(j, begin);
      line.maxSize = std::max(line.maxSize, items_[j].size);
    }
    lines_.push_back(line);
  }

  void BreakLines() {
    // Half a pixel of tolerance, the same as in the overflow test in Place.
    const float limit = s_.box.width + 0.5f;
    // lastBreak is the index of the item that would start the next line; SIZE_MAX means no break
    // is known.
    size_t start = 0, lastBreak = SIZE_MAX;
    float x = 0;
    for (size_t k = 0; k < items_.size(); ++k) {
      if (items_[k].cp == '\n') {
        Close(start, k);
        start = k + 1;
        x = 0;
        lastBreak = SIZE_MAX;
        continue;
      }
      float a = Advance(k, start);
      // Spaces hang past the edge: they end the line rather than start the next one.
      if (s_.wrap && items_[k].cp != ' ' && x + a > limit && k > start) {
        size_t end = k;
        if (lastBreak != SIZE_MAX && lastBreak > start) {
          end = lastBreak;
        } else {
          out_.brokeInsideWord = true;
        }
        Close(start, end);
        start = end;
        while (start < k && items_[start].cp == ' ') ++start;
        x = 0;
        // Items between the break and k move to the new line and are measured again from its
        // start. With advances of 10 and a box of 45, "ab cd" overflows at d: "ab" is closed, c
        // carries over as x = 10, and d brings it to 20.
        for (size_t j = start; j < k; ++j) x += Advance(j, start);
        lastBreak = SIZE_MAX;
        a = Advance(k, start);
      }
      x += a;
      if (k + 1 < items_.size() && CanBreakBetween(items_[k].cp, items_[k + 1].cp)) lastBreak = k + 1;
    }
    // Closes the last line even when empty, so an empty text or one ending in a line feed still
    // gets a line.
    Close(start, items_.size());
  }

  void Place() {
    std::vector<float> ascents(lines_.size()), heights(lines_.size());
    float total = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
      // A line without items has no size of its own; it borrows that of the text's last item.
      int size = lines_[l].maxSize > 0 ? lines_[l].maxSize : (items_.empty() ? 14 : items_.back().size);
      float asc, desc, gap;
      face_.Metrics(size, asc, desc, gap);
      ascents[l] = asc;
      // desc counts as negative below the baseline: 10, -3 and 1 give 14, times the line spacing.
      heights[l] = (asc - desc + gap) * s_.lineSpacing;
      total += heights[l];
    }
    const Rect& box = s_.box;
    float top = box.YMax();
    // y points up, so the block's top lies half its height above the box centre: a total of 40 in
    // 0..100 starts at 70.
    if (s_.v == VAlign::Middle) top = box.y + box.height * 0.5f + total * 0.5f;
    if (s_.v == VAlign::Bottom) top = box.y + total;
    float lineTop = top;
    for (size_t l = 0; l < lines_.size(); ++l) {
      const Line& line = lines_[l];
      float penX = box.x;
      if (s_.h == HAlign::Center) penX = box.x + (box.width - line.width) * 0.5f;
      if (s_.h == HAlign::Right) penX = box.XMax() - line.width;
      const float baseline = lineTop - ascents[l];
      std::string text;
      for (size_t k = line.begin; k < line.end; ++k) {
        const Item& it = items_[k];
        if (it.cp == kZeroWidthSpace) continue;
        out_.glyphs.push_back({it.cp, it.size, it.color, it.bold, it.italic, {penX, baseline}});
        AppendUtf8(text, it.cp);
        penX += Advance(k, line.begin);
      }
      out_.lines.push_back(std::move(text));
      out_.width = std::max(out_.width, line.width);
      lineTop -= heights[l];
    }
    out_.height = total;
    out_.overflows = s_.wrap && (out_.width > box.width + 0.5f || total > box.height + 0.5f);
  }

  const FontFace& face_;
  const TextLayoutSettings& s_;
  std::vector<Item> items_;
  std::vector<Line> lines_;
  TextLayout out_;
};

// A split word leaves lines that may fit the width, so overflows alone would miss it.
bool Fits(const TextLayout& t) { return !t.overflows && !t.brokeInsideWord; }

}  // namespace

// The order of the tests decides. A space before allows the break even ahead of closing
// punctuation, and the katakana test must precede the last line, which would allow it. Two Latin
// letters fall through to false.
bool CanBreakBetween(uint32_t before, uint32_t after) {
  if (after == ' ' || after == '\n' || after == kZeroWidthSpace) return false;
  if (before == ' ' || before == kZeroWidthSpace) return true;
  if (NoBreakBefore(after) || NoBreakAfter(before)) return false;
  if ((before == '-' || before == '/' || before == 0x2010 || before == 0x2013) && IsWordChar(after)) return true;
  if (IsKatakana(before) && IsKatakana(after)) return false;
  return IsCjk(before) || IsCjk(after);
}

TextLayout LayOutText(const FontFace& face, const std::vector<TextRun>& runs, const TextLayoutSettings& settings) {
  TextLayout full = Pass(face, runs, settings, 1.0f).Take();
  if (!settings.bestFit || !settings.wrap || Fits(full)) return full;
  // Trial sizes are those of the largest run, the others shrinking in proportion: with runs of 20
  // and 10, trying 10 gives 10 and 5.
  int largest = 1;
  for (const TextRun& r : runs) largest = std::max(largest, r.size);
  const int smallest = std::clamp(settings.minSize, 1, largest);
  if (smallest >= largest) return full;
  // The largest size that fits, by halving: a smaller size never fits worse.
  auto at = [&](int size) {
    return Pass(face, runs, settings, static_cast<float>(size) / static_cast<float>(largest)).Take();
  };
  TextLayout best = at(smallest);
  // Nothing smaller may be tried, so the minimum is returned with its overflow or split flags set.
  if (!Fits(best)) return best;
  int lo = smallest, hi = largest - 1;
  while (lo < hi) {
    // best is the layout at lo, which fits; largest itself has already failed. Rounding up
    // matters: with lo 10 and hi 11, rounding down would try 10 forever.
    const int mid = (lo + hi + 1) / 2;
    TextLayout t = at(mid);
    if (Fits(t)) {
      lo = mid;
      best = std::move(t);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

TextLayout LayOutUiText(const UiDrawItem& item) {
  const auto& c = item.corners;
  const Vec3 ll{c[0].x, c[0].y, 0}, ur{c[2].x, c[2].y, 0}, lr{c[3].x, c[3].y, 0};
  TextLayoutSettings s;
  const Graphic* g = item.graphic.Get();
  const RectTransform* rt = g != nullptr ? g->GetRectTransform() : nullptr;
  const float localW = rt != nullptr ? rt->GetRect().width : 0;
  const float worldW = Vec3::Distance(ll, lr);
  // Screen width over local width: 300 pixels for 200 units is 1.5. A missing or zero-width
  // rectangle leaves 1.
  s.scale = localW > 0 ? worldW / localW : 1.0f;
  // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, so column 2 and row 1.
  const int a = static_cast<int>(item.alignment);
  s.h = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
  s.v = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
  s.box = Rect::MinMax(std::min(ll.x, ur.x), std::min(ll.y, ur.y), std::max(ll.x, ur.x), std::max(ll.y, ur.y));
  s.lineSpacing = item.lineSpacing;
  s.wrap = true;
  s.bestFit = item.bestFit;
  s.minSize = item.bestFitMinSize;
  std::vector<TextRun> runs = item.runs;
  for (TextRun& r : runs)
    if (r.size <= 0) r.size = item.fontSize;
  return LayOutText(*FontFace::For(item.font), runs, s);
}

// i must be inside the string. The lead byte gives the number of continuation bytes; a stray or
// cut-off one yields U+FFFD and moves i by one.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return extra == 0 ? c : 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((n & 0xC0) != 0x80) {
      // Skips only the lead byte, so the byte that broke the sequence is still read: C3 41 gives
      // U+FFFD, then A.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace eng
