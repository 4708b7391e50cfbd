#pragma once
// GUIColliderTlacitko: a 3-D object with a collider used as a button. Press and release by
// mouse (left button) and by the first tracked touch, hit-tested by a ray from the camera
// through the pointer; hover (mouse only) swaps the material and / or the colour of a renderer
// and runs enter / exit lists.
//
// A pointer over the UI blocks presses and hover for that frame. Releases are still delivered
// then, so a button pressed in 3-D and released over a UI element does not stay held.
//
// Scene wiring: `tlacitko` (the collider), and a camera: `kamera.kamera`, or the object tagged
// `kamera.hledej.tag` ("MainCamera"). Without a camera the pointer is ignored in that frame.
// The component holds the touch-tracking switch on from creation to destruction.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {
class Camera;
class Collider;
class Material;
class Renderer;
}  // namespace eng

namespace tabletop {

class GUIColliderTlacitko : public eng::Component {
 public:
  struct KameraNastaveni {
    struct HledejNastaveni {
      bool aktivni = true;
      std::string tag = "MainCamera";
    };
    HledejNastaveni hledej;
    eng::Ref<eng::Camera> kamera;
  };
  struct Dolu {
    eng::EventList<> metody;
  };
  struct Nahoru {
    bool kdekoliv = false;   // a release anywhere counts
    bool onDisable = false;  // run the release actions when disabled
    eng::EventList<> metody;
  };
  struct Nad {
    struct Zmena {
      struct ZmenaMaterialu {
        bool aktivni = false;
        std::shared_ptr<eng::Material> material;
        eng::Ref<eng::Renderer> renderer;
        std::shared_ptr<eng::Material> puvodniMaterial;  // taken on the first frame
      };
      struct ZmenaBarvy {
        bool aktivni = false;
        eng::Color barva{1, 1, 1, 1};
        eng::Ref<eng::Renderer> renderer;
        eng::Color puvodniBarva{1, 1, 1, 1};  // taken on the first frame
      };
      ZmenaMaterialu material;
      ZmenaBarvy barva;
    };
    bool aktivni = false;
    Zmena zmena;
    eng::EventList<> najeti;
    eng::EventList<> opusteni;
  };

  eng::LayerMask vrstva = 0;  // empty: the default ray layers
  eng::Ref<eng::Collider> tlacitko;
  KameraNastaveni kamera;
  Dolu dolu;
  Nahoru nahoru;
  Nad nad;
  eng::EventList<> metody, metodyNahoru;  // legacy, not run

  // Restores the starting material and colour.
  void NastavPuvodniZmenu();
  bool JeNadObjektem() const { return jeNadObjektem_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  eng::Camera* VratKameru();
  bool Zasah(eng::Camera& cam, eng::Vec2 bod);
  void NastavZmenuNad();

  bool jeNadObjektem_ = false;
  bool sledujiDotyky_ = false;
};

}  // namespace tabletop
