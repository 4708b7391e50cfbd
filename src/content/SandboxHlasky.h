#pragma once
// MistoHlasek: while the sandbox is on, the persistent dialog manager's windows (messages and
// OK windows) open where they cover no control of the sandbox: each frame the window
// templates are put at the first of a few places (under the top bar's right end, the top
// edge, the bottom, the centre) that overlaps no active, interactable control on the screen,
// or at the one that overlaps least. A window keeps the place it opened at. The templates'
// own places come back when the sandbox goes.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace eng {
class Transform;
}  // namespace eng

namespace tabletop::content {

class MistoHlasek : public eng::Component {
 public:
  struct Misto {
    eng::Vec2 pozice;  // the window's centre from the dialog canvas's centre, canvas units
    float sirka;
  };
  // In order of preference.
  std::array<Misto, 4> mista{{{{140, 384}, 760}, {{0, 780}, 940}, {{0, -520}, 940}, {{0, 0}, 940}}};

  MistoHlasek() = default;
  MistoHlasek(const MistoHlasek&) = default;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  // The index of the place chosen by the last frame (-1 before the first).
  int Zvolene() const { return zvolene_; }

 private:
  struct Puvodni {
    eng::Ref<eng::Transform> sablona;
    eng::Vec2 pozice, velikost;
  };
  std::array<Puvodni, 2> puvodni_;
  int zvolene_ = -1;
  void Umisti(const Misto& m);
};

}  // namespace tabletop::content
