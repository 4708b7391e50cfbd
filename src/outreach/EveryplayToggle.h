#pragma once
// EveryplayToggle: the settings toggle for video recording. Recording is not available here,
// so on creation the toggle presents itself as unsupported (chovani: hide it, make it
// non-interactive or leave it) and hides every helper object; on a television or desktop the
// treatment is applied once more. Proved shows the share-recording button, makes it
// interactive and runs its creation logic again, which hides it again.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class AudioSource;
class Button;
class Image;
class SceneObject;
class Toggle;
}  // namespace eng

namespace tabletop {

class EveryplaySdilej;

class EveryplayToggle : public eng::Component {
 public:
  enum class Chovani { Schovej = 0, Deinteraktivuj = 1, NicNedelej = 2 };
  struct DebugNastaveni {
    bool nepodporovanaPlatforma = false;
  };
  struct Nepodporovane {
    Chovani chovani = Chovani::Schovej;
    std::vector<eng::Ref<eng::SceneObject>> schovejPomocne;
  };

  DebugNastaveni debug;
  Nepodporovane nepodporovane;
  // Carried for the scene; only nepodporovane and everyplaySdilej take part in behaviour.
  bool toggleIsOnInverzne = false;
  bool zobrazDialog = false;
  bool zmenBarvu = true;
  eng::Color barvaNormalniho{1, 1, 1, 1};
  eng::Color barvaAktivovaneho{1, 0, 0, 1};
  bool zvukZmena = false;
  eng::AudioClipPtr zvukAktivace;
  eng::AudioClipPtr zvukDeaktivace;
  eng::Ref<EveryplaySdilej> everyplaySdilej;
  eng::Ref<eng::Toggle> toggleEveryplay;
  eng::Ref<eng::Button> buttonEveryplay;
  eng::Ref<eng::Image> imageEveryplay;
  eng::Ref<eng::AudioSource> audioSource;

  void Awake() override;
  void Proved();

 private:
  void Nepodporovano();
};

}  // namespace tabletop
