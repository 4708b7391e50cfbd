#pragma once
// The sandbox's pause card: Back (Escape, or the pause button on the main panel) opens it over
// the stopped game (time scale 0 while it shows). "Resume" goes back to driving, "Settings"
// opens the settings, "Menu" first asks whether to leave: the layout on the table is lost
// unless it was saved. The settings card's own "Menu" button asks the same question.
#include <functional>
#include <memory>

#include "content/UiKit.h"
#include "gui/PanelManager.h"
#include "platform/core/Component.h"

namespace eng {
class Button;
class SceneObject;
class World;
}  // namespace eng

namespace tabletop::content {

inline constexpr const char* kPauzaPanel = "Pauza";

// On the pause panel: stops game time while the panel shows and gives it back when it hides;
// each showing starts on the pause card, the question closed.
class PauzaCasu : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> karta;
  eng::Ref<eng::SceneObject> otazka;

  PauzaCasu() = default;
  PauzaCasu(const PauzaCasu&) = default;
  void OnEnable() override;
  void OnDisable() override;
};

struct SandboxPauza {
  PanelManager::Panely panel;  // the pause panel, Back = Resume
  // Asked before the pause shows (Back or the pause button): true when it took Back for
  // itself (a pending placement taken back), and the game goes on unpaused.
  std::shared_ptr<std::function<bool()>> predPauzou = std::make_shared<std::function<bool()>>();
  eng::Ref<eng::Button> pauza;        // the main panel's pause button
  eng::Ref<eng::SceneObject> karta;   // the pause card
  eng::Ref<eng::SceneObject> otazka;  // the "leave for the menu?" card
};

// Builds the pause panel under `ui` and the pause button on the main panel `hlavni`.
SandboxPauza PostavPauzu(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavni, PanelManager& panely);

// Shows the pause panel with its "leave for the menu?" question open.
void ZeptejSeNaMenu(PanelManager& panely, const SandboxPauza& pauza);

}  // namespace tabletop::content
