#pragma once
// VypnutiManager: quitting. A confirmation dialog opened (and closed) by Back, buttons that
// quit at once, and the exit advert when an advert manager is in the scene.
//
// Scene wiring: `dialog` (the confirmation, hidden on the first frame), `buttonZrusit` (its
// cancel button, selected when it opens), `buttonky` (the dialog's buttons), `texty` ([0] the
// question, [1] and [2] the button captions), `vypnutiOkamzite` (buttons that quit without
// asking: those with no click action wired get ProvedVypnuti).
//
// With an advert manager in the run (ReklamaManager on "SYSTEM") a quit request prepares the
// exit advert and a confirmed quit disables the cameras and shows it; the manager quits when
// it ends, whatever happens to it. Without one, or with no network listed for the device, a
// confirmed quit quits at once ("Vypinam hru").
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"

namespace eng {
class Button;
class Font;
class Selectable;
class Text;
}  // namespace eng

namespace tabletop {

class VypnutiManager : public eng::Component {
 public:
  int velikostFontConfirm = 50;
  int velikostFontTlacitka = 40;
  std::shared_ptr<eng::Font> font;
  eng::Color fontBarva = eng::Color::White();
  eng::Ref<eng::SceneObject> dialog;
  eng::Ref<eng::SceneObject> buttonZrusit;
  std::vector<eng::Ref<eng::Selectable>> buttonky;
  std::vector<eng::Ref<eng::Text>> texty;
  std::vector<eng::Ref<eng::Button>> vypnutiOkamzite;
  static eng::Instance<VypnutiManager> instance;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Quits without asking.
  void ProvedVypnuti();
  // Opens the confirmation, or closes it when it is open.
  void ProvedVypnutiDialog();
  // Cancels: shows the scene's first panel and hides the dialog.
  void ZrusVypnuti();
  // Quits now (through the exit advert when one is due).
  void Vypnuti();

  bool DialogOtevreny() const;

 private:
  eng::Routine HlidejZpet();
  void PozadavekVypnuti(bool sDialogem);
  eng::RoutineHandle hlidani_;
};

}  // namespace tabletop
