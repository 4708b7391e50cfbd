#include "content/SandboxBezAR.h"

#include "ar/AR_Instance.h"
#include "content/KameraOrbit.h"
#include "content/SandboxScene.h"
#include "platform/ar/ArPlatform.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace tabletop::content {

namespace {

constexpr float kTloustkaStolu = 0.05f;  // the collider's depth under the top
// The collider's top stands this much above the drawn table top, so the floor placed on it is
// not drawn in the same plane as the table (no depth fighting).
constexpr float kNadStolem = 0.004f;

// The table top as a box collider whose top face is the surface; the table's centre when the
// room has no such surface (a room of one's own), at the usual height.
eng::Vec3 PostavStul(eng::World& w) {
  eng::Vec3 stred{0, 0.45f, 0.3f};
  eng::Vec3 velikost{1.0f, 0, 0.55f};
  bool nalezen = false;
  for (const eng::ArSurface& s : eng::ArPlatform::Get(w).Room().surfaces) {
    if (s.name != kPlochaStolu) continue;
    stred = s.bounds.center;
    velikost = s.bounds.Size();
    nalezen = true;
    break;
  }
  if (!nalezen) eng::Log::Warning(std::string("Sandbox: the room has no '") + kPlochaStolu + "', the table is assumed");
  eng::SceneObject& stul = w.CreateObject("Stul");
  stul.SetLayer(kVrstvaStul);
  stul.GetTransform().SetPosition(stred + eng::Vec3{0, kNadStolem - kTloustkaStolu * 0.5f, 0});
  stul.AddComponent<eng::BoxCollider>().SetSize({velikost.x, kTloustkaStolu, velikost.z});
  return stred;
}

}  // namespace

void PostavBezAR(eng::World& w, AR_Instance& placerPodlahy, AR_Instance& placerAut) {
  eng::layers::Define(kVrstvaStul, "Stul");
  const eng::Vec3 stul = PostavStul(w);

  eng::SceneObject& kamera = w.CreateObject("Main Camera");
  kamera.SetTag("MainCamera");
  eng::Camera& cam = kamera.AddComponent<eng::Camera>();
  cam.showsCameraFeed = true;  // the room, drawn from this camera
  cam.feedKeepsDepth = true;   // as scene geometry: the table hides what lies behind it
  cam.nearClipPlane = 0.02f;
  KameraOrbit& orbit = kamera.AddComponent<KameraOrbit>();
  orbit.cil = stul;
  orbit.vzdalenost = 1.4f;

  // Both placers aim at colliders: the floor at the table top, the car at the table or the floor.
  using Typ = AR_Instance::Objekt::Nastaveni::TypInstance;
  for (AR_Instance* p : {&placerPodlahy, &placerAut}) {
    for (AR_Instance::Objekt& o : p->objekt) {
      o.nastaveni.typ = Typ::Collider;
      o.nastaveni.parent = false;  // nothing to anchor to; the table does not move
    }
    p->predInstanci.pointCloud.pointCloud = AR_Instance::PointCloudZobrazeni::Nemenit;
    p->poInstanci.pointCloud.pointCloud = AR_Instance::PointCloudZobrazeni::Nemenit;
  }
  placerPodlahy.predInstanci.collider.vrstva = eng::layers::Bit(kVrstvaStul);
  placerAut.predInstanci.collider.vrstva = eng::layers::Bit(kVrstvaStul) | eng::layers::Bit(kVrstvaPodlaha);
}

}  // namespace tabletop::content
