#pragma once
// GUIZobrazJednou: a hint or tutorial object that appears only the first time. On its first
// frame it reads its stored flag ("guiZobrazJednou_" + object name + active scene name when
// `jmenoSceny` + `playerPrefsPostfix`): set, and the object deactivates at once; clear, and it
// stays up, stores the flag (unless `automatickyNastavByloZobrazeno` is off), optionally pauses
// the game (time scale 0) and switches its companion groups. It hides after `casSchovani` real
// seconds (`automatickySchovej`) and/or at the first interaction - a key or gamepad button
// pressed, a touch on the screen, the left mouse button pressed - once `minimalniCas` real
// seconds have passed. Hiding waits for the end of the frame, switches the companions back,
// logs "Schovavam: " + name and deactivates the object.
//
// The pause is undone with the time scale found when it began (a pausing panel's 0 survives),
// both when the hint hides itself and when anything else takes it away while its pause is in
// force - a panel switch, a scene load, a destroy - so the game is never left paused. A time
// scale someone else changed meanwhile is left alone. A hint taken away while up has had its
// appearance: it stays hidden when its panel comes back (its companions are switched back).
//
// Scene wiring: on the hint object itself; all settings are scene content.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class SceneObject;
}

namespace tabletop {

class GUIZobrazJednou : public eng::Component {
 public:
  static constexpr const char* kPrefix = "guiZobrazJednou_";

  struct DebugNastaveni {
    bool zobraz = false;  // cleared on the first frame: no effect in the shipped program
  };
  enum class Zobrazeni { Zobraz = 0, Schovej = 1 };
  struct PomocneObjekty {
    std::string popis;
    Zobrazeni priZobrazeni = Zobrazeni::Zobraz;
    Zobrazeni priSchovani = Zobrazeni::Zobraz;
    bool hledejPodleTagu = false;
    std::string hledanyTag = "Player";
    std::vector<eng::Ref<eng::SceneObject>> objekty;

    // With the tag search, objekty becomes every active object with the tag; then priZobrazeni.
    void PriZobrazeni(eng::World& world);
    void PriSchovani();
  };

  DebugNastaveni debug;
  bool automatickyNastavByloZobrazeno = true;
  bool zapauzuj = false;
  bool jmenoSceny = false;
  std::string playerPrefsPostfix;
  bool schovejInterakci = true;
  float minimalniCas = 2;  // real seconds
  bool automatickySchovej = false;
  float casSchovani = 3;  // real seconds
  std::vector<PomocneObjekty> pomocneObjekty;

  // Stores the shown flag now.
  void NastavByloZobrazeno();
  std::string VratJmenoPlayerPrefs() const;
  bool Pauzuji() const { return pauzuji_; }

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  eng::Routine CasoveSchovani();
  eng::Routine SchovaniInterakci();
  eng::Routine Schovej();
  bool Interakce();
  void VratCas();

  float pocitadlo_ = 0;  // not read
  eng::Ref<eng::SceneObject> go_;
  bool pauzuji_ = false;
  bool zobrazeno_ = false;  // up and not yet hidden
  float nalezenyCas_ = 1;
};

}  // namespace tabletop
