#pragma once
// SubPanel_ZobrazSchovej: shows and hides a group of UI sub-panels together, as one two-state
// switch. Each entry can switch by activation (after an optional real-time delay and with an
// optional fade of its canvas renderers), by sliding its rect transform between a shown and a
// hidden anchored position (scaled time: it stands still while the game is paused), by
// (de)activating auxiliary objects, or any mix; each entry runs its own event list on every
// switch. With idle hiding on, the group hides after `casSchovani` real seconds without user
// input and comes back at the first input.
//
// An entry that switches by activation takes its new state from its panel object's own
// active flag; an entry that does not (slide or auxiliary objects only) keeps its own state, so
// it alternates like the others. Each entry has its own fade and its own slide: switching the
// group again stops the pending ones of the previous switch.
//
// Scene wiring: `panel` lists the entries; UI buttons call Proved() / Proved(bool).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tabletop {

class SubPanel_ZobrazSchovej : public eng::Component {
 public:
  enum class PocatecniStav { Schovany = 0, Zobrazeny = 1 };
  struct NecinnostNastaveni {
    bool aktivni = false;
    float casSchovani = 3;  // real seconds without input
  };
  struct PanelNastaveni {
    struct ViditelnostNastaveni {
      struct PruhlednostNastaveni {
        bool aktivni = false;
        float rychlost = 4;  // progress per real second
      };
      bool aktivni = false;
      float cas = 0;  // real seconds before the switch
      PruhlednostNastaveni pruhlednost;
    };
    struct PosunNastaveni {
      struct PoziceNastaveni {
        eng::Vec3 zobrazena;
        eng::Vec3 schovana;
      };
      bool aktivni = false;
      float rychlostAnimace = 1;  // per scaled second
      PoziceNastaveni pozice;
    };
    struct PomocneNastaveni {
      bool aktivni = false;
      std::vector<eng::Ref<eng::SceneObject>> zobraz;   // active while shown
      std::vector<eng::Ref<eng::SceneObject>> schovej;  // active while hidden
    };

    std::string popis;
    eng::Ref<eng::SceneObject> panel;
    ViditelnostNastaveni viditelnost;
    PosunNastaveni posun;
    PomocneNastaveni pomocne;
    eng::EventList<> metody;
  };

  PocatecniStav pocatecni = PocatecniStav::Schovany;
  NecinnostNastaveni necinnost;
  std::vector<PanelNastaveni> panel;

  // Switches the group.
  void Proved();
  // Switches only when stav (true = shown) differs from the current state.
  void Proved(bool stav);

  bool SoucasnyStav() const { return soucasnyStav_; }
  float Pocitadlo() const { return pocitadlo_; }

  void Awake() override;

 private:
  eng::Routine ViditelnostCekej(size_t index, bool zobraz);
  eng::Routine PosunAnimace(eng::Ref<eng::RectTransform> rect, eng::Vec3 cil, size_t index);
  eng::Routine TestNecinnosti();
  bool AktivitaUzivatele();

  float pocitadlo_ = 0;
  bool soucasnyStav_ = false;
  std::vector<eng::RoutineHandle> pruhlednost_;  // one per entry
  std::vector<eng::RoutineHandle> posun_;        // one per entry
  std::vector<bool> stavy_;                      // per entry, for entries without activation
};

}  // namespace tabletop
