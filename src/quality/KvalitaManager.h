#pragma once
// KvalitaManager: the scene's quality manager. It holds the scene's table of quality levels
// (Stupne) and applies one level: the engine quality preset, antialiasing, fog, the effect
// components chosen by the kind of graphics device, and the post-processing profile of the
// main camera's volume.
//
// NastavGrafiku(vynucena): with vynucena >= 0 that level is stored first (and the settings
// widgets of the scene refresh). The record applied is stupne[KvalitaSystem::PlatnyStupen()],
// so a level above the table, above PocetStupnuGrafiky or below 0 applies the nearest record.
// Every effect listed at any level is disabled before the chosen level's are enabled, so the
// result does not depend on what was on before. After the preset switch (which copies the
// preset's antialiasing into the live value) the player's manual antialiasing is applied again,
// so a manual choice is never replaced by a preset's.
//
// Life cycle: on its first frame and after every scene load while enabled, the captured fog is
// forgotten and, once the quality system has finished Init, the current level is applied
// unless this manager already applied one (autoProved).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace eng {
struct PostProcessProfile;
}

namespace tabletop {

class KvalitaManager : public eng::Component {
 public:
  struct Stupne {
    enum class AntialiasingOverride { Vypnuto = 0, x0 = 1, x2 = 2, x4 = 3, x8 = 4 };
    struct Efekty {
      enum class TypGrafiky { Zakladni = 0, Desktop = 1, OpenGLES2 = 2, OpenGLES3 = 3 };
      TypGrafiky typGrafiky = TypGrafiky::Zakladni;
      std::vector<eng::Ref<eng::Component>> aktivniEfekty;
    };
    std::string popis;
    int presetStupen = 0;
    AntialiasingOverride antialiasingOverride = AntialiasingOverride::Vypnuto;
    bool fogDeaktivni = false;
    std::shared_ptr<eng::PostProcessProfile> profil;  // none = the camera's volume switched off
    std::vector<Efekty> efekty;
  };
  struct DebugKM {
    bool deaktivuj = false;  // in the editor, applying is skipped
    bool desktop = false;    // in the editor, the desktop effect sets are chosen
  };

  DebugKM debug;
  bool autoProved = true;
  std::vector<Stupne> stupne;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void NastavGrafiku() { NastavGrafiku(-1); }
  void NastavGrafiku(int vynucena);
  bool Init() const { return init_; }
  void SetInit(bool init) { init_ = init; }
  // The record of the current level (clamped), or nullptr for an empty table.
  const Stupne* AktualniStupen() const;

 private:
  void AktivujSpravneEfekty(const Stupne& stupen);
  void NastavAA(Stupne::AntialiasingOverride aa);
  void NastavObjem(const Stupne& stupen);
  void PoNacteniSceny();

  bool puvodniNastaveniFog_ = false;
  bool fogZjisten_ = false;
  bool init_ = false;
  eng::EventList<>::ListenerId posluchac_ = 0;
  bool posloucham_ = false;
};

}  // namespace tabletop
