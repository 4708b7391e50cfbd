#pragma once
// AR_Meritko: fits a pre-built scene onto a real surface by moving, turning and scaling the AR
// rig (never the content), so that the activation spot lands on the reference object tagged
// "ARPosun", the content faces the player and shows at the chosen size: a rig scale of 30 shows
// the content at 1/30 of its modelled size.
//
// After AR_Nastaveni's session tracks it calls Init; the activation watch then positions the rig
// once, at the plane under the screen centre (ukazanim), at a tap remembered from earlier in the
// run (pouziPredchoziDotyk) or at a new tap on a plane (dotykem). Until then the AR camera draws
// only aktivace.vrstvaPredAktivaci and the prompt shows while tracking. The size slider maps
// 0..1 to maximum..minimum and is stored under "AR_MERITKO_SCALE_NASTAVENI"; the turn slider is
// in degrees. Values set by the code on the sliders never fire their actions.
//
// A stored size is accepted only when finite and within [minimum, maximum]; a size that is not
// finite or not above 0 is refused (the rig never gets a zero or NaN scale). The automatic turn
// clamps its cosine, so rounding can never give a NaN yaw.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace eng {
class Slider;
class Transform;
class SceneObject;
}  // namespace eng

namespace tabletop {

class AR_Meritko : public eng::Component {
 public:
  static constexpr const char* kKlicScale = "AR_MERITKO_SCALE_NASTAVENI";

  struct DebugNastaveni {
    bool autoDotyk = false;  // read by no operation
  };
  struct Aktivace {
    bool ukazanim = true;
    bool dotykem = true;
    bool pouziPredchoziDotyk = true;
    bool vibrace = true;
    eng::LayerMask vrstvaPredAktivaci = eng::layers::kNothing;
  };
  struct Pozice {
    std::string tag = "ARPosun";
    eng::Ref<eng::Transform> objekt;
  };
  struct Rotace {
    bool automaticky = true;
  };
  struct Velikost {
    bool automaticky = true;
    bool ukladejZmenu = true;
    float hodnota = 30;
    float minimum = 10;
    float maximum = 80;
  };
  struct UINastaveni {
    eng::Ref<eng::SceneObject> aktivaceVyzva;
    eng::Ref<eng::Slider> scale;
    eng::Ref<eng::Slider> rotace;
  };

  DebugNastaveni debug;
  Aktivace aktivace;
  Pozice pozice;
  Rotace rotace;
  Velikost velikost;
  UINastaveni UI;

  static eng::Instance<AR_Meritko> instance;
  // The spot of the last activating tap; kept across scene loads within a run.
  static eng::WorldValue<bool> predchoziDotykUdelan;
  static eng::WorldValue<eng::Vec3> predchoziDotykPozice;

  void Init();
  // Positions the rig so that the world point lands on the reference point.
  void Posun(eng::Vec3 pozadovanaPozice);
  void ProvedScaleSlider();
  void ProvedRotaciSlider();
  void ProvedResetPredchoziDotyk(bool restartSceny);
  // Scales the rig to s about the reference point / turns it to a degrees about the vertical
  // through it (both refused, with a log line, before positioning).
  void NastavScale(float s);
  void NastavRotaci(float a);

  // The automatic turn, in degrees: the angle between the camera's and the reference's forward
  // directions in the horizontal plane, negative when the camera is turned the other way.
  static float UhelOtoceni(eng::Vec3 kameraVpred, eng::Vec3 referenceVpred);

  bool Posunuto() const { return posunuto_; }
  float PosledniScale() const { return posledniScale_; }
  float PosledniRotace() const { return posledniRotace_; }

  void Awake() override;

 private:
  eng::Routine HlidejAktivaci();
  eng::Transform* Rig() const;
  // The reference point: pozice.objekt, else the object tagged pozice.tag (null without one).
  eng::Transform* Reference();
  void ZobrazVyzvu(bool zobraz);

  bool posunuto_ = false;
  float posledniScale_ = 1;
  float posledniRotace_ = 0;
  bool scaleMuzu_ = true, rotaceMuzu_ = true;
  eng::RoutineHandle aktivace_;
};

}  // namespace tabletop
