#pragma once
// KvalitaObjekt_V2: shows or hides a scene object by the current quality level and platform.
// Proved(): hidden (normalni inactive, invertni active) when the object is for the other kind of
// platform or the level is below minimalniStupenGrafiky; otherwise shown (the reverse) when
// umozniZobrazeni is set, else left as it is. Runs on its own first frame when autoProved is
// set; the benchmark and the settings widgets run it again after a level change.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tabletop {

class KvalitaObjekt_V2 : public eng::Component {
 public:
  enum class Omezeni { Vypnuto = 0, Mobil = 1, Desktop = 2 };
  struct Nastaveni {
    Omezeni omezeni = Omezeni::Vypnuto;
    int minimalniStupenGrafiky = 0;
    bool umozniZobrazeni = false;  // may also show the object, not only hide it
  };
  struct Komponenty {
    eng::Ref<eng::SceneObject> normalni;  // own object when empty
    eng::Ref<eng::SceneObject> invertni;  // shown exactly when normalni is hidden (optional)
  };

  bool autoProved = true;
  Nastaveni nastaveni;
  Komponenty komponenty;

  void Start() override;
  void Proved();
};

// Hides normalni (and shows invertni) or the reverse; shared by both generations.
void KvalitaZobraz(eng::SceneObject& normalni, eng::SceneObject* invertni, bool zobraz);

}  // namespace tabletop
