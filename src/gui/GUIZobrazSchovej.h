#pragma once
// GUIZobrazSchovej: shows and hides objects, makes widgets (non-)interactable and switches
// animation state machines on or off by the device and the input in use. The conditions are
// an OR of AND groups (each condition optionally negated); no group at all is "met", a group
// without conditions is never met. Met applies the six plain lists, not met the six
// `...Nesplneno` lists, in the order zobraz, schovej, interaktivuj, deinteraktivuj,
// animatorAktivuj, animatorDeaktivuj. Empty entries are skipped.
//
// With `testujNacteni` every evaluation first counts itself in the preference store (key:
// object name + "_" + first `zobraz` name + "_" + first `schovej` name, the parts present);
// below `pocetNacteni` the result is "not met" without testing anything. A stored count that
// is negative is read as 0 (logged), and the count stops at the largest int.
//
// Condition values are the numbers stored in scene data (Podminky); any other number tests
// false. The control-type conditions test false without the control configuration.
//
// Scene wiring: lists and groups are scene content; autoProvadeni picks the moment, or scene
// events call Proved().
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Animator;
class SceneObject;
class Selectable;
}  // namespace eng

namespace tabletop {

class GUIZobrazSchovej : public eng::Component {
 public:
  enum class AutoProvadeni { Vypnuto = 0, PriVytvoreni = 1, PrvniSnimek = 2, PriZapnuti = 3, PriVypnuti = 4 };
  enum class Podminky : int {
    TlacitkoveOvladani = 0,
    DotykoveOvladani = 1,
    Gamepad = 50,
    Shield = 60,
    TV = 100,
    AndroidTV = 200,
    AppleTV = 300,
    AR = 350,
    VR = 400,
    StandaloneVR = 410,
    DaydreamVR = 450,
    PicoVR = 455,
    OculusRift = 460,
    OculusGoVR = 470,
    OculusGearVR = 485,
    TolmoVR = 490,
    GoogleVR = 495,
    MergeVR = 500,
    MergeCube = 550,
    MergeCubeMojeSymbol = 575,
    Gyroscope = 600,
    Desktop = 700,
    WebGL = 800,
    IDNet = 900,
    Kongregate = 1000,
    SuperHry = 1050,
    Mobil = 1100,
    Android = 1200,
    iOS = 1300,
    WindowsStore = 1350,
    Editor = 1400,
  };
  struct PodminkyNegace {
    bool negace = false;
    Podminky podminka = Podminky::TlacitkoveOvladani;
  };
  struct PodminkyKombinace {
    std::string popis;
    std::vector<PodminkyNegace> podminky;
  };

  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  bool testujNacteni = false;
  int pocetNacteni = 5;
  std::vector<PodminkyKombinace> podminky;
  std::vector<eng::Ref<eng::SceneObject>> zobraz, schovej;
  std::vector<eng::Ref<eng::Selectable>> interaktivuj, deinteraktivuj;
  std::vector<eng::Ref<eng::Animator>> animatorAktivuj, animatorDeaktivuj;
  std::vector<eng::Ref<eng::SceneObject>> zobrazNesplneno, schovejNesplneno;
  std::vector<eng::Ref<eng::Selectable>> interaktivujNesplneno, deinteraktivujNesplneno;
  std::vector<eng::Ref<eng::Animator>> animatorAktivujNesplneno, animatorDeaktivujNesplneno;

  // Evaluates and applies; true when the conditions were met.
  bool Proved();
  // One condition on this world's device and input (false for unknown values).
  static bool Test(eng::World& world, Podminky podminka);
  // The preference key of the evaluation count.
  std::string KlicPoctu() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Splneno() const;
  bool Pocitej();
};

}  // namespace tabletop
