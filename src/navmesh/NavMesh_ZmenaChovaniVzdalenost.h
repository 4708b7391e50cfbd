#pragma once
// NavMesh_ZmenaChovaniVzdalenost: a behaviour change by distance. Every opakovaniTestu seconds
// it measures the straight-line distance d from the character to the object tagged
// nastaveni.tag; with r drawn once from nastaveni.vzdalenost it switches on when d <= r
// (MensiNez) or d >= r (VetsiNez) starts to hold, and back when it stops holding. Both ends
// are inclusive. A watched object that is absent or destroyed is looked up again by its tag
// (every 0.3 s) and counts as infinitely far meanwhile.
#include <string>

#include "navmesh/NavMesh_ZmenaChovani.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tabletop {

class NavMesh_ZmenaChovaniVzdalenost : public NavMesh_ZmenaChovani {
 public:
  enum class UkazatelNastaveni { Vypnuto = 0, Vybrane = 1, Permanentni = 2 };
  enum class PorovnaniVzdalenost { MensiNez = 0, VetsiNez = 1 };
  struct DebugNastaveni {
    UkazatelNastaveni ukazatel = UkazatelNastaveni::Vypnuto;
  };
  struct Nastaveni {
    std::string tag = "Player";
    float opakovaniTestu = 0.3f;  // s
    PorovnaniVzdalenost porovnani = PorovnaniVzdalenost::MensiNez;
    eng::Vec2 vzdalenost{6, 8};  // range of the threshold, m
  };

  DebugNastaveni debug;
  Nastaveni nastaveni;

  bool Blizko() const { return blizko_; }
  float Prah() const { return prah_; }

  void Start() override;

 private:
  eng::Routine Testuj();
  eng::Transform* Hledej();
  eng::Ref<eng::Transform> objekt_;
  bool blizko_ = false;
  float prah_ = 0;
};

}  // namespace tabletop
