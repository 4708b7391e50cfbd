/*
 * Places the strip's tiles by anchors and offsets, working out columns, then rows, then the
 * strip's height from the tile count and the screen's shape.
 */
#include "content/SandboxRozlozeniSeznamu.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::content {

// Tile 9 with 7 columns lands in column 2, row 1: anchors 2/7 to 3/7, offset -210 with the default
// sizes.
Layout RozlozeniSeznamu::MistoDlazdice(int i, int sloupce) const {
  const float s = static_cast<float>(std::max(1, sloupce));
  const float sloupec = static_cast<float>(i % std::max(1, sloupce)),
              radek = static_cast<float>(i / std::max(1, sloupce));
  return {{sloupec / s, 1},
          {(sloupec + 1) / s, 1},
          {0.5f, 1},
          {0, -radek * (vyskaDlazdice + mezera)},
          {-mezera, vyskaDlazdice}};
}

int RozlozeniSeznamu::Sloupce(bool naSirku) const {
  const int pocet = static_cast<int>(dlazdice.size());
  return naSirku ? std::max(1, pocet) : std::max(1, sloupceNaVysku);
}

// Rows round up: 13 tiles in 7 columns give 2 rows, so 124 + 2 * 210 + 14 = 558.
float RozlozeniSeznamu::VyskaKarty(bool naSirku) const {
  const int pocet = static_cast<int>(dlazdice.size());
  const int sloupce = Sloupce(naSirku);
  const int radky = std::max(1, (pocet + sloupce - 1) / sloupce);
  return hlavicka + static_cast<float>(radky) * (vyskaDlazdice + mezera) + pod;
}

void RozlozeniSeznamu::Rozloz(bool naSirku) {
  rozlozeno_ = naSirku ? 1 : 0;
  const int sloupce = Sloupce(naSirku);
  // An empty reference still uses up its place, leaving a gap.
  for (size_t i = 0; i < dlazdice.size(); ++i)
    if (eng::RectTransform* rt = dlazdice[i].Get()) Place(rt->Owner(), MistoDlazdice(static_cast<int>(i), sloupce));
  if (eng::RectTransform* k = karta.Get()) k->SetSizeDelta({k->SizeDelta().x, VyskaKarty(naSirku)});
}

bool RozlozeniSeznamu::ObrazovkaNaSirku() const {
  const eng::Screen& s = GetWorld().Service<eng::Screen>();
  return s.width > s.height;
}

void RozlozeniSeznamu::OnEnable() { Rozloz(ObrazovkaNaSirku()); }

// A square screen counts as portrait. Tiles added while the shape stays the same wait for the next
// Rozloz.
void RozlozeniSeznamu::LateUpdate() {
  if ((ObrazovkaNaSirku() ? 1 : 0) != rozlozeno_) Rozloz(ObrazovkaNaSirku());
}

}  // namespace tabletop::content
