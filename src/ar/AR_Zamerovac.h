#pragma once
// AR_Zamerovac: the aim mark of a placer. While the placer has a request pending and AR
// tracks, the mark lies where a tap would land - the first active touch, else the mouse
// pointer (the window's hover), else the screen's centre; for a pointing placer always the
// centre - flat on the surface found there: in barvaPlatne where the placer would place, in
// barvaOdmitnuto where it would refuse the tap (on any other collider or AR plane under the
// point). It is hidden while the UI lies under the aim point (a tap there presses the UI)
// and where nothing at all lies under it.
//
// A tap the placer refuses (one touch that began this frame, not over the UI, with no target
// the placer accepts) makes the mark flash in barvaOdmitnuto, a little larger, and shake
// sideways for odmitnuti.cas seconds of real time, and invokes `odmitnuto` (the scene shows
// a message there).
//
// With `duch` set, a ghost of the object stands on the mark: the meshes of the pending entry's
// first template (no colliders, no components of its own), see-through in the mark's colour
// (one layer at pruhlednostDucha: only its surface nearest the camera is blended),
// at the entry's height offset and turned the way the placer will turn the placed object.
//
// `znacka` is the mark: a renderer lying in its object's X-Z plane (a ring, say) on an object
// of its own; the colour goes to the renderer's own material instance. The component moves
// that object and enables or disables the renderer; its own object stays active (the ghost is
// built under it). It acts in LateUpdate, after the placer's routines have seen the frame's
// tap.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {
class Material;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class AR_Instance;

class AR_Zamerovac : public eng::Component {
 public:
  enum class Stav { Skryto, Platne, Odmitnuto };
  struct OdmitnutiNastaveni {
    float cas = 0.45f;       // real seconds of the flash and the shake
    float otres = 0.012f;    // world units of the shake's swing at its start
    float frekvence = 9;     // swings per second
    float zvetseni = 0.35f;  // the mark grows by this fraction at the flash's start
  };

  eng::Ref<AR_Instance> placer;
  eng::Ref<eng::MeshRenderer> znacka;
  eng::Color barvaPlatne{0.20f, 0.92f, 0.35f, 1};
  eng::Color barvaOdmitnuto{0.96f, 0.20f, 0.16f, 1};
  float nadPlochou = 0.002f;  // world units above the surface, along its normal
  // The ring grows to enclose the footprint of the object the pending request places (its
  // template's renderers seen from above), so a large object shows the room it needs.
  bool podlePudorysu = true;
  // The mark grows where its world size would show a radius of fewer screen pixels than
  // this (far away), so that it stays easy to see.
  float minPolomerPixelu = 22;
  OdmitnutiNastaveni odmitnuti;
  bool duch = true;
  float pruhlednostDucha = 0.38f;  // the ghost's alpha
  eng::EventList<> odmitnuto;      // a tap the placer refused

  Stav StavZnacky() const { return stav_; }
  // The flash of a refused tap is running.
  bool Blika() const;
  // The screen point a tap would be made at now (see above).
  eng::Vec2 BodMireni() const;
  // The ghost's root while one stands (null otherwise).
  eng::SceneObject* Duch() const { return duch_.Get(); }
  // The radius (world units, about the template's origin) that encloses the footprint of the
  // pending entry's first template; 0 while nothing is pending.
  float PolomerPudorysu() const;

  void Start() override;
  void LateUpdate() override;

 private:
  // The surface under the screen point that the placer does not accept: any collider the
  // default ray mask hits, else a tracked plane; false when there is none.
  bool JinaPlocha(eng::Vec2 bod, eng::Vec3& kde, eng::Vec3& normala) const;
  void Zobraz(eng::Vec3 kde, eng::Vec3 normala, Stav stav);
  void Skryj();
  // Builds the ghost of the template (again when the template changed) and shows it at kde.
  void UkazDucha(eng::Vec3 kde, const eng::Color& barva);
  void SkryjDucha();

  Stav stav_ = Stav::Skryto;
  double odmitnutoOd_ = -1;  // unscaled time of the last refused tap
  // Where the last refused tap fell (when a surface lay under it): the flash stays there.
  bool maBodOdmitnuti_ = false;
  eng::Vec3 bodOdmitnuti_;
  eng::Vec3 normalaOdmitnuti_{0, 1, 0};
  eng::Vec3 zakladniMeritko_{1, 1, 1};
  eng::Ref<eng::SceneObject> duch_;
  eng::Ref<eng::Transform> duchSablona_;  // the template the ghost was built from
  std::shared_ptr<eng::Material> duchMaterial_;
};

}  // namespace tabletop
