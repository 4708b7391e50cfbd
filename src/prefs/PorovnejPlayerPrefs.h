#pragma once
// PorovnejPlayerPrefs: compares a stored value (plain or protected store) with a constant and
// shows, hides, enables or disables UI by the result.
//
// A missing key, or a key that holds another type, reads as 0, 0.0 or the empty string, so
// Rovno with constant 0 holds for a key never written. Strings compare only for (in)equality:
// Vetsi and Mensi on strings log an error and take the not-held branch.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace eng {
class Selectable;
}

namespace tabletop {

class PorovnejPlayerPrefs : public eng::Component {
 public:
  enum class AutoProvadeni { Vypnuto = 0, PriVytvoreni = 1, PrvniSnimek = 2, PriZapnuti = 3, PriVypnuti = 4 };
  enum class Typ { String = 0, Float = 1, Int = 2 };
  enum class Porovnani { Rovno = 0, NeniRovno = 1, Vetsi = 2, Mensi = 3 };

  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  bool encrypted = false;
  Typ typ = Typ::String;
  std::string klic = "PlayerPrefs klic";
  Porovnani porovnani = Porovnani::Rovno;
  std::string stringHodnota;
  float floatHodnota = 0;
  int intHodnota = 0;
  // Applied, in this order, when the comparison holds.
  std::vector<eng::Ref<eng::SceneObject>> zobraz;
  std::vector<eng::Ref<eng::SceneObject>> schovej;
  std::vector<eng::Ref<eng::Selectable>> interaktivuj;
  std::vector<eng::Ref<eng::Selectable>> deinteraktivuj;
  // The same, when it does not hold.
  std::vector<eng::Ref<eng::SceneObject>> zobrazNesplneno;
  std::vector<eng::Ref<eng::SceneObject>> schovejNesplneno;
  std::vector<eng::Ref<eng::Selectable>> interaktivujNesplneno;
  std::vector<eng::Ref<eng::Selectable>> deinteraktivujNesplneno;
  // Evaluated in order by ProvedOstatni.
  std::vector<eng::Ref<PorovnejPlayerPrefs>> ostatni;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Proved() { ProvedSVysledkem(); }
  // Evaluates, applies the lists and returns whether the comparison held.
  bool ProvedSVysledkem();
  void ProvedOstatni();

 private:
  bool Porovnej() const;
};

}  // namespace tabletop
