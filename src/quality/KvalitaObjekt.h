#pragma once
// KvalitaObjekt: the first generation of KvalitaObjekt_V2 with flat settings. It differs only in
// the platform rule: an object restricted to Desktop is always hidden and Mobil has no effect
// (on a phone both generations agree).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "quality/KvalitaObjekt_V2.h"

namespace tabletop {

class KvalitaObjekt : public eng::Component {
 public:
  using Omezeni = KvalitaObjekt_V2::Omezeni;

  bool autoProved = true;
  Omezeni omezeni = Omezeni::Vypnuto;
  bool omezeniSchovej = false;  // not read
  int minimalniStupenGrafiky = 0;
  bool umozniZobrazeni = false;
  eng::Ref<eng::SceneObject> objekt;          // own object when empty
  eng::Ref<eng::SceneObject> objektInvertni;  // optional

  void Start() override;
  void Proved();
};

}  // namespace tabletop
