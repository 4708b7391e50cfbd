#pragma once
// A font: a TrueType/OpenType file (a collection's first face unless faceIndex says
// otherwise). The GL renderer rasterises glyphs from it on demand; the default font covers
// Latin with accents, Cyrillic, Chinese and Japanese.
#include <memory>
#include <string>

namespace eng {

class Font {
 public:
  Font() = default;
  Font(std::string name_, std::string path_, int faceIndex_ = 0)
      : name(std::move(name_)), path(std::move(path_)), faceIndex(faceIndex_) {}

  std::string name;
  std::string path;
  int faceIndex = 0;

  // The default UI font: TT_FONT from the environment when set, else the first of the
  // system's CJK-capable fonts found (WenQuanYi Micro Hei, Noto Sans CJK, DejaVu Sans).
  static const std::shared_ptr<Font>& Default();
};

}  // namespace eng
