#pragma once
// GUIAnimaceZobrazeni: shows and hides groups of UI objects after real-time delays and fades
// their graphics along an alpha curve, once or in a loop (optionally from a random point of
// the loop, so that several elements do not pulse together). Every Proved() starts a new set
// of routines without stopping earlier ones; ProvadeniNaKonec() stops them all and settles the
// end state: the visibility of the first group that shows or hides (active exactly when it
// shows later than it hides, when it does both) and, at the end of the frame, every faded
// group at its curve's last value.
//
// A curve's length is the time of its last key (0 for a curve without keys). A curve speed of
// 0 or less does not progress: the graphics keep the curve's first value, with no random
// start.
//
// The renderers of a group are collected once, on its first Proved(): the canvas renderers of
// its objects and of their children that are switched on (so a group that starts hidden still
// fades in).
//
// Scene wiring: groups are scene content; autoProvadeni picks the moment, or Proved() is
// called (GUIAnimator's skip calls ProvadeniNaKonec()).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Curve.h"

namespace eng {
class CanvasRenderer;
class SceneObject;
}  // namespace eng

namespace tabletop {

class GUIAnimaceZobrazeni : public eng::Component {
 public:
  enum class AutoProvadeni { Vypnuto = 0, PriVytvoreni = 1, PrvniSnimek = 2, PriZapnuti = 3 };
  struct GUIPrvkyNastaveni {
    std::string popis;
    std::vector<eng::Ref<eng::SceneObject>> GUI;
    bool zobraz = false;
    float zobrazCas = 0;  // real seconds
    bool schovej = false;
    float schovejCas = 0;  // real seconds
    bool alfa = false;
    float krivkaOffset = 0;  // real seconds before the fade starts
    eng::Curve krivka;       // alpha over time
    float krivkaRychlost = 1;
    bool krivkaCykluj = false;
    bool krivkaNahodnyZacatek = false;
    std::vector<eng::Ref<eng::CanvasRenderer>> canvasRenderer;  // collected on first use
    float krivkaDelka = 10;                                     // not read
  };

  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  std::vector<GUIPrvkyNastaveni> GUIPrvky;

  void Proved();
  void ProvadeniNaKonec();

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  eng::Routine Zobrazeni(size_t skupina, bool zobrazit);
  eng::Routine Prolinani(size_t skupina);
  eng::Routine KonecAlfy();
  void NastavAlfu(size_t skupina, float alfa);
};

}  // namespace tabletop
