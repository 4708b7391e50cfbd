/*
 * Chooses the default font file once per process: the first call runs the lambda and later calls
 * return the same pointer, so changing TT_FONT afterwards has no effect.
 */
#include "platform/render/Font.h"

#include <cstdlib>
#include <filesystem>

namespace eng {

const std::shared_ptr<Font>& Font::Default() {
  static const std::shared_ptr<Font> font = [] {
    const char* env = std::getenv("TT_FONT");
    if (env != nullptr && *env != 0 && std::filesystem::exists(env)) return std::make_shared<Font>("Custom", env);
    const char* candidates[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* c : candidates)
      if (std::filesystem::exists(c)) return std::make_shared<Font>("Default", c);
    // Still a non-null font when no candidate exists; FontFace logs the missing file on loading.
    return std::make_shared<Font>("Default", candidates[0]);
  }();
  return font;
}

}  // namespace eng
