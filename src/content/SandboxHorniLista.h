#pragma once
// The sandbox's top bar on the main panel: icon buttons with short labels in four groups,
// two rows in portrait (one row on a phone held sideways):
//   views (driver, chase, AR)          settings, pause
//   car (reset, new car, destroy)      objects, save
// The buttons of the views, the car and settings are built here under "Horni"; the pause,
// objects and save buttons are built with their panels (SandboxPauza, SandboxObjekty) and take
// their places from MistoVListe. The view shown now is marked; the buttons that act on a car
// are dimmed while there is none (TlacitkaAuta), their icon and label with them.
#include <string>
#include <utility>
#include <vector>

#include "content/Ikony.h"
#include "content/UiKit.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Button;
class Image;
class RawImage;
class Selectable;
class SceneObject;
class Text;
class World;
}  // namespace eng

namespace tabletop {
class Ovladani;
class PanelManager;
}  // namespace tabletop

namespace tabletop::content {

enum class MistoVListe { Ridic, Zadni, AR, Nastaveni, Pauza, Reset, NoveAuto, ZnicAuto, Objekty, Ulozit };

// Where a button of the bar sits in the main panel (portrait).
Layout MistoTlacitka(MistoVListe misto);

// The bar's bottom edge, in units below the main panel's top edge (portrait): what sits under
// the bar starts lower.
inline constexpr float kSpodekListy = 376;

// A bar button: the icon over a short label, in the kit's button style.
eng::Button& IkonoveTlacitko(eng::World& w, eng::SceneObject& parent, const std::string& name, Ikona ikona,
                             const Texty& label, const Layout& layout, ButtonStyl styl);

// Builds "Horni" under the main panel `hlavni`; the buttons act through `ov` and `pm`.
void PostavHorniListu(eng::World& w, eng::SceneObject& hlavni, eng::Ref<Ovladani> ov, eng::Ref<PanelManager> pm);

// The elements of the bar's lower row (paths under the main panel) and their anchored
// positions with the phone held sideways, where the bar is one row.
std::vector<std::pair<std::string, eng::Vec2>> HorniListaNaSirku();
// How much higher the bar ends in landscape (one row fewer): what sits under it moves up as much.
float UsporaListyNaSirku();

// On "Horni": marks the button of the view shown now (the car's driver or chase camera on,
// else the AR view) and dims the icon and label of a button that takes no taps.
class StavHorniListy : public eng::Component {
 public:
  struct Pohled {
    eng::Ref<eng::Image> plocha;  // the button's face
    eng::Ref<eng::Image> znacka;  // the bar under it, shown while the view is on
    eng::Ref<eng::RawImage> ikona;
    eng::Ref<eng::Text> text;
  };
  Pohled ridic, zadni, ar;
  struct Popisy {
    eng::Ref<eng::Selectable> tlacitko;
    eng::Ref<eng::RawImage> ikona;
    eng::Ref<eng::Text> text;
  };
  std::vector<Popisy> popisy;

  enum class Zobrazeni { Zadne, Ridic, Zadni, AR };
  // The view found by the last Update.
  Zobrazeni Aktivni() const { return aktivni_; }

  StavHorniListy() = default;
  StavHorniListy(const StavHorniListy&) = default;
  void Update() override;

 private:
  Zobrazeni aktivni_ = Zobrazeni::Zadne;
  std::vector<bool> dimmed_;
};

}  // namespace tabletop::content
