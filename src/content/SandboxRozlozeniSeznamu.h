#pragma once
// RozlozeniSeznamu: lays the object strip's tiles out for the screen's shape: rows of
// sloupceNaVysku tiles on a portrait screen, all of them in one row on a landscape one (the
// strip then keeps to a quarter of the height), and makes the strip as tall as its rows. It
// lays out when the strip is shown and again whenever the screen turns while it shows.
#include <vector>

#include "content/UiKit.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class RectTransform;
}

namespace tabletop::content {

class RozlozeniSeznamu : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> karta;                  // the strip
  std::vector<eng::Ref<eng::RectTransform>> dlazdice;  // the tiles, in order
  int sloupceNaVysku = 7;
  float hlavicka = 124;  // canvas units above the tiles: the strip's header
  float pod = 14;        // below the tiles
  float vyskaDlazdice = 200;
  float mezera = 10;

  // Tile i of `pocet` with `sloupce` per row: columns are fractions of the list's width.
  Layout MistoDlazdice(int i, int sloupce) const;
  int Sloupce(bool naSirku) const;
  float VyskaKarty(bool naSirku) const;
  // Lays the tiles and the strip out for a landscape (true) or portrait screen.
  void Rozloz(bool naSirku);
  bool NaSirku() const { return rozlozeno_ == 1; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool ObrazovkaNaSirku() const;
  int rozlozeno_ = -1;  // the shape laid out for: 0 portrait, 1 landscape, -1 none yet
};

}  // namespace tabletop::content
