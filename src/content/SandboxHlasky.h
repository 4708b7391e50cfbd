#pragma once
// MistoHlasek: while the sandbox is on, each window the persistent dialog manager opens (a
// message or an OK window) is moved, in the frame it opens, to the first of a few places that
// overlaps no active, interactable control on the screen (under the top bar's right end, the
// top edge, the bottom, the centre), or to the one that overlaps least. A shown window keeps
// its place unless a control comes under it later (a card opened while it shows): then it moves
// to the first place free of controls, if there is one (a tap on a message presses nothing
// under it, so a message must not sit on a control). The manager's templates are left as they
// are (the menu's windows open where they always did).
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tabletop {
class DialogOkno;
}  // namespace tabletop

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
  void LateUpdate() override;

  // The index of the place a window last opened at or moved to (-1 before the first).
  int Zvolene() const { return zvolene_; }

 private:
  std::vector<eng::Ref<DialogOkno>> umistena_;  // the windows already placed
  int zvolene_ = -1;
};

}  // namespace tabletop::content
