// Text layout: where lines may break (words, Chinese and Japanese rules), what is reported
// when a word must be split, and best fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/FontFace.h"
#include "platform/ui/TextLayout.h"

namespace eng {
namespace {

constexpr int kVelikost = 40;

const FontFace& Face() { return *FontFace::For(nullptr); }

float Sirka(const std::string& text, int size = kVelikost) {
  float w = 0;
  for (size_t i = 0; i < text.size();) w += Face().Advance(NextCodepoint(text, i), size);
  return w;
}

TextLayout Rozloz(const std::string& text, float sirka, float vyska = 1000, bool bestFit = false, int minSize = 1) {
  TextLayoutSettings s;
  s.box = Rect(0, 0, sirka, vyska);
  s.bestFit = bestFit;
  s.minSize = minSize;
  return LayOutText(Face(), {TextRun{text, Color(1, 1, 1, 1), kVelikost, false, false}}, s);
}

TEST(TextLayout, WhereALineMayBreak) {
  struct Case {
    const char32_t* pair;
    bool breaks;
    const char* why;
  };
  const Case cases[] = {
      {U" a", true, "after a space"},
      {U"ab", false, "inside a word"},
      {U"a ", false, "before a space"},
      {U"ží", false, "inside a word with accents"},
      {U"-к", true, "after a hyphen"},
      {U"中文", true, "between ideographs"},
      {U"a中", true, "between Latin and an ideograph"},
      {U"文。", false, "before a closing full stop"},
      {U"文，", false, "before a closing comma"},
      {U"文」", false, "before a closing bracket"},
      {U"「文", false, "after an opening bracket"},
      {U"きょ", false, "before a small kana"},
      {U"ブー", false, "before the long vowel mark"},
      {U"アク", false, "inside a katakana word"},
      {U"のア", true, "from hiragana into katakana"},
      {U"ズ\u200B", false, "before a zero-width space"},
      {U"\u200Bコ", true, "after a zero-width space"},
  };
  for (const Case& c : cases) EXPECT_EQ(CanBreakBetween(c.pair[0], c.pair[1]), c.breaks) << c.why;
}

TEST(TextLayout, WrapsAtWordsAndDropsTheSpacesAtTheBreaks) {
  const float sirka = Sirka("Hello wonderful") - 1;  // "wonderful" does not fit after "Hello"
  TextLayout t = Rozloz("Hello wonderful day", sirka);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"Hello", "wonderful day"}));
  EXPECT_FALSE(t.brokeInsideWord);
  EXPECT_FALSE(t.overflows);
  EXPECT_EQ(t.glyphs.size(), std::string("Hellowonderful day").size()) << "the space at the break is not drawn";

  // A word wider than the box is split only for want of any other way, and that is reported.
  TextLayout dlouhe = Rozloz("Nastavení", Sirka("Nastav"));
  EXPECT_TRUE(dlouhe.brokeInsideWord);
  EXPECT_GE(dlouhe.lines.size(), 2u);
}

TEST(TextLayout, ChineseAndJapaneseLineRules) {
  struct Case {
    const char* text;
    int znaku;  // box width in full-width characters
    std::vector<std::string> radky;
    const char* why;
  };
  const Case cases[] = {
      {"我们一起去吧。好的", 6, {"我们一起去", "吧。好的"}, "the full stop goes down with the character before it"},
      {"ブレーキとアクセル", 6, {"ブレーキと", "アクセル"}, "a katakana word stays whole"},
      {"ああきょう", 3, {"ああ", "きょう"}, "no line starts with a small kana"},
      {"クルーズ\u200Bコントロール", 8, {"クルーズ", "コントロール"}, "a zero-width space marks the break"},
  };
  for (const Case& c : cases) {
    TextLayout t = Rozloz(c.text, static_cast<float>(c.znaku) * Face().Advance(U'中', kVelikost) + 0.25f);
    EXPECT_EQ(t.lines, c.radky) << c.why;
    EXPECT_FALSE(t.brokeInsideWord) << c.why;
  }
}

TEST(TextLayout, BestFitShrinksUntilTheTextFitsButNotBelowItsMinimum) {
  const float sirka = Sirka("Nastavení") * 0.8f;
  TextLayout bez = Rozloz("Nastavení", sirka, 60);
  EXPECT_TRUE(bez.brokeInsideWord);

  TextLayout fit = Rozloz("Nastavení", sirka, 60, true, 20);
  EXPECT_EQ(fit.lines, std::vector<std::string>{"Nastavení"});
  EXPECT_FALSE(fit.brokeInsideWord);
  EXPECT_FALSE(fit.overflows);
  EXPECT_LT(fit.sizeFactor, 0.81f);
  EXPECT_GT(fit.sizeFactor, 0.7f) << "the largest size that fits";
  for (const LaidGlyph& g : fit.glyphs) EXPECT_LT(g.size, kVelikost);

  // Too many lines for the height: shrunk so that they all fit.
  TextLayout vysoke = Rozloz("one two three four", Sirka("one two"), 60, true, 10);
  EXPECT_FALSE(vysoke.overflows);
  EXPECT_LE(vysoke.height, 60.5f);

  // A minimum too large to fit: laid out at the minimum, and the overflow is reported.
  TextLayout malo = Rozloz("Nastavení", sirka, 60, true, 38);
  EXPECT_TRUE(malo.brokeInsideWord || malo.overflows);
  EXPECT_NEAR(malo.sizeFactor, 38.0f / kVelikost, 1e-4);

  // A text that fits keeps its size.
  EXPECT_EQ(Rozloz("OK", sirka, 60, true, 10).sizeFactor, 1.0f);
}

}  // namespace
}  // namespace eng
