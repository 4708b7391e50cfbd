#pragma once
// The outreach content: the run-wide managers on "SYSTEM" (analytics, recording, client ids),
// the menu's "More games" button with the games-list and campaign panels, the recording card in
// the menu's graphics settings, and the sandbox's share and screenshot buttons (settings card)
// and its rate and donate reminders.
#include "platform/core/World.h"

namespace tabletop {
class PanelManager;
}

namespace tabletop::content {

// The maker's pages used by the shipped content (store links are the Android ones).
inline constexpr const char* kOdkazHry = "https://play.tabletop-drive.example/store/apps/tabletop-drive";
inline constexpr const char* kOdkazVyvojare = "https://play.tabletop-drive.example/store/dev/tabletop-maker";
inline constexpr const char* kOdkazWeb = "https://www.tabletop-drive.example/games";
inline constexpr const char* kOdkazDonate = "https://www.tabletop-drive.example/support";

void PridejOutreachSystem(eng::World& world, eng::SceneObject& system);
// After the menu's panels are registered with the panel manager: adds the games list and the
// campaign panels, the button in the main panel's header and the recording card.
void PostavOutreachMenu(eng::World& world, eng::SceneObject& gui, PanelManager& panely, eng::SceneObject& hlavniPanel);
// After the sandbox's panels are registered: the reminders, and share and screenshot in the
// settings card.
void PostavOutreachSandbox(eng::World& world, eng::SceneObject& ui, PanelManager& panely,
                           eng::SceneObject& nastaveniPanel);

}  // namespace tabletop::content
