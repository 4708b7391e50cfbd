#pragma once
// NactiScenu_V2: loads a configured list of scenes, automatically when its scene starts or
// when invoked, with the once-per-run, bootstrap (object missing), place, delay, loading
// panel, one-time scene and next-in-build options.
//
// Scene wiring: `nastaveni.panel` (optional loading panel, shown through the scene's
// PanelManager when one exists).
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tabletop {

// Where a load may run: both the shipped program and the editor, the shipped program only, or
// editor runs only.
enum class MistoSpousteni { GameplayAEditor = 0, Gameplay = 1, Editor = 2 };
// When a loader runs by itself.
enum class AutomatickeSpousteni { Vypnuto = 0, PriVytvoreni = 1, PrvniSnimek = 2 };

// True when a load with this place setting may run in this world.
bool MistoPovoluje(MistoSpousteni misto, const eng::World& world);

// The placeholder for the active scene's name in the scene lists.
inline constexpr const char* kSoucasnaScena = "<current>";

class NactiScenu_V2 : public eng::Component {
 public:
  using Misto = MistoSpousteni;
  using Automaticky = AutomatickeSpousteni;

  struct Spousteni {
    Misto misto = Misto::GameplayAEditor;
    Automaticky automaticky = Automaticky::Vypnuto;
  };
  struct JednouZaSpusteni {
    bool aktivni = false;
  };
  struct KdyzChybi {
    bool aktivni = false;
    std::string jmeno = "SYSTEM";
  };
  struct Spozdeni {
    bool aktivni = false;
    float cas = 0;  // real-time seconds; 0 = to the end of the frame
  };
  struct Nastaveni {
    JednouZaSpusteni jednouZaSpusteni;
    KdyzChybi kdyzChybi;
    Spozdeni spozdeni;
    eng::Ref<eng::SceneObject> panel;
  };
  struct Jedinkrat {
    bool debug = false;
    bool aktivni = false;
    std::string scena = "Tutorial";
  };
  struct Postupne {
    bool aktivni = false;
    std::string posledni = "Menu";
  };
  struct Sceny {
    Jedinkrat jedinkrat;
    Postupne postupne;
    std::vector<std::string> nactena{"InitMenu", "InitLevel", kSoucasnaScena};
    std::vector<std::string> pridana;
  };

  std::string popis;
  Spousteni spousteni;
  Nastaveni nastaveni;
  Sceny sceny;

  // Keys of the once-per-run loads already made, shared by every loader for the whole run.
  static eng::WorldValue<std::map<std::string, bool>> provedPouzeJednouProvedeno;

  void Awake() override;
  void Start() override;

  // Runs the load with the component's settings.
  void Proved();
  // Makes the single-mode list exactly this one scene (for good), then Proved().
  void Proved(const std::string& jmenoSceny);

  // The once-per-run key of the current settings (after "<current>" was replaced).
  std::string KlicJednou() const;

 private:
  eng::Routine Nahraj();
};

}  // namespace tabletop
