#pragma once
// DefaultPlayerPrefs: writes default values into the plain preference store, once per declared
// version, so that a new build can reset chosen keys while the player's own values stay
// between versions.
//
// For each entry, in order: when the int stored under klic + "_verze" exists and equals verze
// the entry is skipped; otherwise verze is stored there first, then klic is deleted (smazPP) or
// written by typ. Automaticky writes the first filled value: a non-empty string, else a
// non-zero int, else a float beyond +-0.01, else nothing (the version is still recorded).
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace tabletop {

class DefaultPlayerPrefs : public eng::Component {
 public:
  struct PPNastaveni {
    enum class Typ { Automaticky = 0, String = 1, Int = 2, Float = 3 };
    std::string klic;
    int verze = 0;
    bool smazPP = false;
    Typ typ = Typ::Automaticky;
    std::string stringHodnota;
    int intHodnota = 0;
    float floatHodnota = 0;
  };

  static constexpr const char* kVerzePripona = "_verze";

  std::string popis;
  bool autoProved = true;  // run on creation
  std::vector<PPNastaveni> playerPrefs;

  void Awake() override;

  void Proved();
};

}  // namespace tabletop
