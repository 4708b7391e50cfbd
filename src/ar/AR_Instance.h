#pragma once
// AR_Instance: places content in the real world. Each placer has named entries (Objekt); a
// request (ProvedInstanci) names one, waits until AR_Nastaveni tracks, lets the user choose
// the spot and creates the entry's object there (or moves the template itself there). Targets:
// tracked planes (PointCloud entries, through the AR raycast) or physics colliders (Collider
// entries). The spot is chosen by a finger tap (Prstem) or by pointing the camera's centre
// and confirming with any tap or key (Ukazanim), with a live preview.
//
// Requests are independent: one tap satisfies every pending finger request of the same kind
// in that frame. A placer with slucovatPozadavky set merges a request for an entry that is
// already pending into the pending one instead (the car placer: two taps never make two
// cars).
//
// A scene wires: the entries (name, templates, offsets), predInstanci (placement mode, plane
// kinds, the collider mask, tagged mesh-renderer rules, the point-cloud requests) and the
// event lists. While enabled a placer keeps the input's touch tracking switched on.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {
class ArAnchor;
class Camera;
struct ArRaycastHit;
struct RaycastHit;
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class AR_Instance : public eng::Component {
 public:
  enum class PointCloudZobrazeni { Nemenit = 0, Zobraz = 1, Schovej = 2 };

  // One placeable entry.
  struct Objekt {
    struct DebugNastaveni {
      bool autoUmisteni = false;  // carried; nothing reads it
    };
    struct Nastaveni {
      enum class TypInstance { PointCloud = 0, Collider = 1 };
      TypInstance typ = TypInstance::PointCloud;
      bool instance = true;          // create a copy; false: move the template object itself
      bool autoInstance = false;     // request this entry on the placer's first frame
      bool posledniInstance = true;  // remember the placed object as the last instance
      bool parent = true;            // bind the placed object to what it was placed on
    };
    struct Pozice {
      float offset = 0;  // world units added along world up to the hit point
    };
    struct Rotace {
      bool automaticky = false;  // face the camera horizontally
      float offset = 0;          // degrees about the object's own up axis
    };
    std::string nazev;
    DebugNastaveni debug;
    Nastaveni nastaveni;
    std::vector<eng::Ref<eng::Transform>> objekt;  // templates; one is picked at random
    Pozice pozice;
    Rotace rotace;
  };

  // One tagged mesh-renderer rule: applied with phase P, the renderers of every object with
  // the tag are enabled exactly when zobrazeni == P.
  struct MeshRendererNastaveni {
    enum class TypZobrazeni { Schovej = 0, Zobraz = 1 };
    std::string tag = "Podlaha";
    TypZobrazeni zobrazeni = TypZobrazeni::Schovej;
  };

  struct PredInstanciNastaveni {
    enum class UmisteniTyp { Prstem = 0, Ukazanim = 1 };
    struct PlochyNastaveni {
      bool horizontalni = true;
      bool vertikalni = false;
      bool body = false;  // feature points
    };
    struct PointCloudNastaveni {
      PointCloudZobrazeni pointCloud = PointCloudZobrazeni::Nemenit;
      std::vector<MeshRendererNastaveni> meshRenderer;
      PlochyNastaveni plochy;
    };
    struct ColliderNastaveni {
      PointCloudZobrazeni pointCloud = PointCloudZobrazeni::Nemenit;
      std::vector<MeshRendererNastaveni> meshRenderer;
      eng::LayerMask vrstva = eng::layers::kNothing;
    };
    UmisteniTyp umisteni = UmisteniTyp::Prstem;
    PointCloudNastaveni pointCloud;
    ColliderNastaveni collider;
    eng::EventList<> metoda;  // a request starts its placement
  };

  struct PoInstanciNastaveni {
    struct PointCloudNastaveni {
      PointCloudZobrazeni pointCloud = PointCloudZobrazeni::Nemenit;
    };
    struct ColliderNastaveni {
      PointCloudZobrazeni pointCloud = PointCloudZobrazeni::Nemenit;
    };
    PointCloudNastaveni pointCloud;
    ColliderNastaveni collider;
    eng::EventList<> metoda;  // after every placement
  };

  PredInstanciNastaveni predInstanci;
  std::vector<Objekt> objekt;
  PoInstanciNastaveni poInstanci;
  // Merge a request for an entry that is already pending into the pending one.
  bool slucovatPozadavky = false;

  // One list of AR raycast hits shared by all placers, reused by every query.
  static eng::WorldValue<std::vector<eng::ArRaycastHit>> s_Hits;

  AR_Instance() = default;
  // Settings only: a copy has no pending requests and no last instance.
  AR_Instance(const AR_Instance& other);

  // Starts a request for the entry named nazev (the first entry when none has that name) and
  // returns at once.
  void ProvedInstanci(const std::string& nazev);

  eng::Transform* PosledniInstance() const { return posledniInstance_.Get(); }
  void PosledniInstance(eng::Transform* t) { posledniInstance_ = t; }
  const std::string& PosledniNazev() const { return posledniNazev_; }
  // The rotation the rotation rule gives an object of entry `o` standing at `pozice`: facing
  // the camera (rotace.automaticky) or the base rotation, then turned by rotace.offset.
  eng::Quat RotaceObjektu(const Objekt& o, eng::Vec3 pozice, eng::Quat zaklad = eng::Quat::Identity()) const;
  // The entry the first pending request places; null while nothing is pending.
  const Objekt* CekajiciObjekt() const;
  // Requests not yet placed (merged ones not counted twice).
  int CekajiciPozadavky() const { return static_cast<int>(cekajici_.size()); }
  // Takes back every pending request of a finger-placement placer: no later tap places
  // anything for them, the tagged mesh-renderer rules are applied as after a placement, and
  // nothing is created. (A pointing placer's live preview is not taken back: asserts.)
  void ZrusPozadavky();

  // Exactly one active touch that began this frame, or the key-or-gamepad press test.
  bool Dotyk() const;
  // Some active touch lies over the UI; with none, the mouse pointer does.
  bool MamTamUI() const;

  // What a tap at the screen point would be placed on, for the first pending request: the
  // point the placed object would stand on (before the entry's height offset) and the
  // surface's normal there. Nullopt where that request would refuse the tap (no collider of
  // its mask, or no plane it accepts, under the point) and while nothing is pending. Whether
  // UI lies under the point is not part of the answer (MamTamUI says that).
  struct Cil {
    eng::Vec3 bod;
    eng::Vec3 normala;
  };
  std::optional<Cil> CilDotyku(eng::Vec2 bod) const;

  // The camera taps are cast from: the AR camera; with AR off (no AR camera) the main camera.
  eng::Camera* Kamera() const;

  // Index of the first entry named nazev, else 0; -1 for a placer without entries.
  int VratObjekt(const std::string& nazev) const;
  // Hit acceptance for planes by the entry kinds of predInstanci.pointCloud.plochy.
  bool OverTypTraku(const eng::ArRaycastHit& hit) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Collider layers remembered for a pointing preview.
  using Vrstvy = std::vector<std::pair<eng::Ref<eng::SceneObject>, int>>;

  eng::Routine Pozadavek(std::string nazev, int index);
  eng::Routine InstancePlocha(int index);
  eng::Routine InstanceColliderRutina(int index, eng::LayerMask mask);
  eng::Routine InstanceColliderUkazanim(int index, eng::LayerMask mask);

  eng::Transform* InstanceNeboPresun(int index, eng::Vec3 bod, eng::Quat rotace);
  // Face the camera (automaticky) or keep the base rotation, then turn by the offset.
  void NastavRotaci(eng::Transform& t, const Objekt& o, eng::Quat zaklad) const;
  void InstancePostProces(eng::Transform& t, int index, PointCloudZobrazeni zobrazeni, eng::Quat zaklad);
  bool InstanceCollider(int index, eng::Vec2 bod, eng::LayerMask mask);
  // The physics ray from the camera through the screen point, unlimited, against mask.
  std::optional<eng::RaycastHit> PaprsekCollider(eng::Vec2 bod, eng::LayerMask mask) const;
  void NastavMeshRenderery(const std::vector<MeshRendererNastaveni>& pravidla,
                           MeshRendererNastaveni::TypZobrazeni faze);
  void PozadavekPointCloud(PointCloudZobrazeni zobrazeni);
  static Vrstvy DoVychoziVrstvy(eng::SceneObject& o);
  static void ObnovVrstvy(const Vrstvy& vrstvy);
  void Hotovo(int index);
  bool KameraPaprsek(eng::Vec3& pocatek, eng::Vec3& smer) const;
  // One AR query for planes within their polygon: from the first touch, or along the camera.
  bool DotazPlocha(bool prstem);
  // Adds an anchor unless the object already has one that is not being removed.
  void UkotviPokudChybi(eng::Transform& t);

  eng::Ref<eng::Transform> posledniInstance_;
  std::string posledniNazev_;
  std::vector<int> cekajici_;  // entry index of each pending request
  bool sledujiDotyky_ = false;
  // Anchors this placer removed (their destruction is carried out at the end of the frame).
  std::vector<eng::Ref<eng::ArAnchor>> odebraneKotvy_;
};

}  // namespace tabletop
