/*
 * Splits marked-up text into styled runs in one left-to-right scan. TagAt recognises a tag at a
 * '<', and ParseRichText keeps a list of open tags from which the style of each piece is worked
 * out. Text before a tag is appended before the list changes, so it gets the style that was in
 * force there. StripRichText reuses the same parser, while Utf8Length counts code points on its
 * own.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <optional>

namespace eng {

namespace {

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
  TagKind kind;
  bool closing;
  int size = 0;
  Color color;
  size_t length;  // bytes, '<' to '>' inclusive
};

// Accepts one to six digits with no sign or spaces, so the largest value is 999999 and v cannot
// overflow. out is written only on success.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Strips one matching pair of quotes; a lone or mismatched quote stays and is left for the value
// parser to judge.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A well-formed tag at text[pos] ('<'), or nothing.
std::optional<Tag> TagAt(std::string_view text, size_t pos) {
  // The first '>' ends the candidate, even past another '<'. In "a < b <b>" the first '<' yields
  // the body " b <b", which matches nothing, and the later '<' gets its own try.
  size_t end = text.find('>', pos + 1);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(pos + 1, end - pos - 1);
  Tag tag{TagKind::Bold, false, 0, {}, end - pos + 1};
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "b") tag.kind = TagKind::Bold;
    else if (body == "i") tag.kind = TagKind::Italic;
    else if (body == "size") tag.kind = TagKind::Size;
    else if (body == "color") tag.kind = TagKind::Color;
    else return std::nullopt;
    return tag;
  }
  if (body == "b") {
    tag.kind = TagKind::Bold;
    return tag;
  }
  if (body == "i") {
    tag.kind = TagKind::Italic;
    return tag;
  }
  if (body.starts_with("size=")) {
    tag.kind = TagKind::Size;
    if (!ParseInt(Unquote(body.substr(5)), tag.size)) return std::nullopt;
    return tag;
  }
  if (body.starts_with("color=")) {
    tag.kind = TagKind::Color;
    auto c = Color::Parse(Unquote(body.substr(6)));
    if (!c) return std::nullopt;
    tag.color = *c;
    return tag;
  }
  return std::nullopt;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  struct Open {
    TagKind kind;
    int size;
    Color color;
  };
  std::vector<Open> open;
  std::vector<TextRun> runs;
  auto current = [&] {
    TextRun r;
    r.color = base.color;
    r.size = base.size;
    r.bold = base.bold;
    r.italic = base.italic;
    // Goes from outermost to innermost, so the last size or colour wins. Bold and italic can only
    // be switched on, so a bold base stays bold.
    for (const auto& o : open) {
      switch (o.kind) {
        case TagKind::Bold: r.bold = true; break;
        case TagKind::Italic: r.italic = true; break;
        case TagKind::Size: r.size = o.size; break;
        case TagKind::Color: r.color = o.color; break;
      }
    }
    return r;
  };
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    // The style comes from the open list as it is now, so callers must append before they push or
    // erase a tag.
    TextRun style = current();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (last.color == style.color && last.size == style.size && last.bold == style.bold &&
          last.italic == style.italic) {
        last.text += piece;
        return;
      }
    }
    style.text = std::string(piece);
    runs.push_back(std::move(style));
  };

  size_t pos = 0;
  size_t plainStart = 0;
  while (pos < text.size()) {
    if (text[pos] != '<') {
      ++pos;
      continue;
    }
    auto tag = TagAt(text, pos);
    if (tag && tag->closing) {
      // Closes the innermost open tag of its kind; with none open it is plain text.
      int found = -1;
      for (int i = static_cast<int>(open.size()) - 1; i >= 0; --i)
        if (open[static_cast<size_t>(i)].kind == tag->kind) {
          found = i;
          break;
        }
      if (found < 0) tag.reset();
      else {
        append(text.substr(plainStart, pos - plainStart));
        // The closed tag need not be the last one opened: in "<b><i>x</b>y" bold is removed from
        // the middle and y stays italic.
        open.erase(open.begin() + found);
      }
    } else if (tag) {
      append(text.substr(plainStart, pos - plainStart));
      open.push_back({tag->kind, tag->size, tag->color});
    }
    if (tag) {
      pos += tag->length;
      plainStart = pos;
    } else {
      // plainStart stays put, so the rejected '<' becomes part of the next plain piece.
      ++pos;
    }
  }
  // Tags still open here simply apply to the end. plainStart may equal text.size(), which gives an
  // empty piece that append drops.
  append(text.substr(plainStart));
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const auto& r : ParseRichText(text, TextStyle{})) out += r.text;
  return out;
}

int Utf8Length(std::string_view text) {
  int n = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts byte by byte: E2 82 AC is one code point,
    // but E2 82 alone counts two.
    if (i + len > text.size()) len = 1;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    i += len;
    ++n;
  }
  return n;
}

}  // namespace eng
