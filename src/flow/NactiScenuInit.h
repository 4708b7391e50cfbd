#pragma once
// NactiScenuInit: on the first scene's system object; leaves the first scene once per run,
// towards the one-time first-run scene (scena.nactenaJednou, on the very first run) or the
// normal next scene (scena.nactena).
//
// The quality system's benchmark gate is asked first: when the benchmark must run, the
// benchmark scene is loaded instead, and it calls NactiScenu() again when it is done. Then a
// start-up route on the same object (StartovniCesta, the VR mode's) may take over once per run;
// whoever leads on, the next scene is loaded once per run (NactiDalsiScenu).
//
// Stored preference: "nactiScenuInit_jednou" (int, 1 once the first-run scene was loaded).
#include <string>

#include "input/PlatformyManager.h"
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "quality/PrvniScenaProKvalitu.h"

namespace tabletop {

// A component beside NactiScenuInit that may take over leaving the first scene (after the
// benchmark gate). PrevezmiOdchodZInit answers true when it did; it then leads on to another
// scene or calls NactiScenuInit::NactiDalsiScenu itself.
class StartovniCesta {
 public:
  virtual ~StartovniCesta() = default;
  virtual bool PrevezmiOdchodZInit() = 0;
};

class NactiScenuInit : public eng::Component, public PrvniScenaProPlatformy, public PrvniScenaProKvalitu {
 public:
  static constexpr const char* kKlicJednou = "nactiScenuInit_jednou";

  struct DebugNastaveni {
    bool deaktivuj = false;    // not read at run time
    bool nactiJednou = false;  // not read at run time
  };
  struct Scena {
    std::string init = "Init";
    std::string nactena = "Menu";
    std::string nactenaJednou;
  };
  enum class AkceJednou { Vypnuto = 0, NactiScenu = 1, ZobrazPanel = 2 };

  DebugNastaveni debug;
  Scena scena;
  // The first-scene load has been started in this run.
  static eng::WorldValue<bool> init;
  // The start-up route was offered the hand-over / the next scene was asked for, in this run.
  static eng::WorldValue<bool> cestaNabidnuta;
  static eng::WorldValue<bool> dalsiNactena;
  static eng::Instance<NactiScenuInit> instance;
  // Legacy settings, not read.
  AkceJednou akceJednou = AkceJednou::Vypnuto;
  std::string nactenaScenaJednou = "InitObecnaVR";
  eng::Ref<eng::SceneObject> zobrazenyPanelJednou;
  bool ignorujNaDesktopu = true, ignorujNaShieldu = true, ignorujNaTV = true, ignorujBezGyra = true,
       ignorujNaWSA = true;
  std::string nactenaScena = "Menu";
  std::string initScena = "Init";

  void Awake() override;
  std::string NactenaScena() const override { return scena.nactena; }
  // Starts the first-scene load unless it was started before in this run.
  void Init();
  // Runs the first-scene load now.
  void NactiScenu() override;
  // Loads the next scene (the first-run or the normal one) at the end of the frame after next;
  // only the first call of a run does anything.
  void NactiDalsiScenu();
  // The scene the first-scene load goes to now (marks the first run as seen).
  std::string VyberScenu();

 private:
  eng::Routine NactiPoKonciSnimku(std::string jmeno);
};

}  // namespace tabletop
