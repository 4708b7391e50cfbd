#pragma once
// NavMesh_PostavaZmenaChovani: switches a first-generation character (NavMesh_Postava) into
// another mode and back: by the distance to a tagged object (Vzdalenost), by a tagged collider
// entering and leaving this object's trigger volume (Trigger), or only through Zmena() and
// ZmenaZpet() called from outside (Externe). A change fires an animation trigger, plays a
// sound, scales or restores the agent's speeds and switches the character's behaviour kind
// and / or point set. Changes run at once, without delay or queue.
//
// A scene wires komponenty.postava (required), optionally the sounds, the point sets of
// manager.novy / manager.zpet and, for Trigger, a trigger collider on this object.
//
// The watched object of the distance test is looked up again by its tag whenever it is absent
// or destroyed; meanwhile it counts as infinitely far.
#include <string>

#include "navmesh/NavMesh_Manager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace tabletop {

class NavMesh_Postava;
class Zvuk;

class NavMesh_PostavaZmenaChovani : public eng::Component {
 public:
  enum class Testovani { Vzdalenost = 0, Trigger = 1, Externe = 2 };
  enum class PorovnaniVzdalenost { MensiNez = 0, VetsiNez = 1 };
  enum class TypChovaniZmena { Vypnuto = 0, Defaultni = 100, Trasa = 200, NahodneChozeni = 300 };

  struct VzdalenostNastaveni {
    std::string tag = "Player";
    float opakovaniTestu = 0.3f;  // s
    PorovnaniVzdalenost porovnani = PorovnaniVzdalenost::MensiNez;
    eng::Vec2 vzdalenost{6, 8};  // range of the threshold, m
  };
  struct TriggerNastaveni {
    std::string tag = "Player";
  };
  struct Nastaveni {
    Testovani testovani = Testovani::Vzdalenost;
    VzdalenostNastaveni vzdalenost;
    TriggerNastaveni trigger;
  };
  struct Chovani {
    TypChovaniZmena nove = TypChovaniZmena::Vypnuto;
    TypChovaniZmena zpet = TypChovaniZmena::Vypnuto;
  };
  struct ManagerNastaveni {
    bool aktivni = false;
    eng::Ref<NavMesh_Manager> novy;
    eng::Ref<NavMesh_Manager> zpet;
  };
  struct StavNastaveni {
    int pocet = 1;  // above 1: a random variant 0 .. pocet-1 goes into `parameter` first
    std::string parameter = "Attack Sort";
  };
  struct AnimaceNastaveni {
    bool aktivni = true;
    std::string trigger = "Attack";
    std::string triggerZpet = "<off>";
    StavNastaveni stav;
  };
  struct RychlostNastaveni {
    bool aktivni = true;
    eng::Vec2 nasobic{1.9f, 2.1f};
  };
  struct ZvukNastaveni {
    eng::Ref<Zvuk> zvuk;
    eng::Ref<Zvuk> zvukZpet;
  };
  struct KomponentyNastaveni {
    eng::Ref<NavMesh_Postava> postava;
  };

  std::string popis;
  Nastaveni nastaveni;
  Chovani chovani;
  ManagerNastaveni manager;
  AnimaceNastaveni animace;
  RychlostNastaveni rychlost;
  ZvukNastaveni zvuk;
  KomponentyNastaveni komponenty;

  NavMesh_PostavaZmenaChovani() = default;
  NavMesh_PostavaZmenaChovani(const NavMesh_PostavaZmenaChovani& other);

  void Zmena();
  void ZmenaZpet();

  // Behaviour kind of a change kind: Trasa -> Trasa, NahodneChozeni -> NahodneChozeni, anything
  // else -> the kind of the character's current point set (Trasa without one).
  NavMesh_Manager::TypChovani Prevod(TypChovaniZmena typ) const;
  // The reverse: Trasa -> Trasa (200), anything else -> NahodneChozeni (300).
  static TypChovaniZmena PrevodZpet(NavMesh_Manager::TypChovani typ);

  bool VzdalenostBlizko() const { return vzdalenostBlizko_; }
  float VzdalenostVysledek() const { return vzdalenostVysledek_; }

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  eng::Routine TestVzdalenosti();
  void ProvedZmenu(bool zpet);
  eng::Transform* HledejObjekt();

  bool vzdalenostBlizko_ = false;
  bool ulozeno_ = false;
  float puvodniRychlost_ = 0;
  float puvodniUhlovaRychlost_ = 0;
  float vzdalenostVysledek_ = 0;
  eng::Ref<eng::Transform> objektZmeny_;
  eng::Ref<eng::Transform> tr_;
};

}  // namespace tabletop
