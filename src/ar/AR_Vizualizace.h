#pragma once
// AR_Vizualizace: a placement highlight on one object. ProvedZobraz swaps the object's own
// renderer (komponenty.puvodni) for a bright highlight renderer (komponenty.vizualizace);
// ProvedSchovej keeps the highlight for nastaveni.zobrazeni seconds of game time, fades it out
// and swaps back.
//
// The highlight colour is written to the highlight renderer's own material instance, never to
// a material shared with other objects, so highlighting one object leaves every other user of
// that material alone.
//
// A scene wires komponenty.puvodni and komponenty.vizualizace (usually a child object carrying
// a transparent, emissive material) and the event lists that call the two actions.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace eng {
class MeshRenderer;
}

namespace tabletop {

class AR_Vizualizace : public eng::Component {
 public:
  struct Nastaveni {
    float zobrazeni = 0;        // game seconds the highlight stays before it fades
    float rychlostZmizeni = 2;  // fade speed, per second
  };
  struct KomponentyNastaveni {
    eng::Ref<eng::MeshRenderer> puvodni;      // the object's own look
    eng::Ref<eng::MeshRenderer> vizualizace;  // the highlight
  };

  bool zobrazOnEnable = false;  // show the highlight whenever the component is enabled
  Nastaveni nastaveni;
  KomponentyNastaveni komponenty;

  AR_Vizualizace() = default;
  // Settings only: a copy has no running fade.
  AR_Vizualizace(const AR_Vizualizace& other)
      : eng::Component(other),
        zobrazOnEnable(other.zobrazOnEnable),
        nastaveni(other.nastaveni),
        komponenty(other.komponenty) {}

  void ProvedZobraz();
  void ProvedSchovej();
  bool Mizi() const { return zmizeni_.IsRunning(); }

  void OnEnable() override;

 private:
  eng::Routine Zmizeni();
  void NastavBarvu(eng::Color c);

  eng::RoutineHandle zmizeni_;
};

}  // namespace tabletop
