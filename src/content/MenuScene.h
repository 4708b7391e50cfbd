#pragma once
// The "Menu" scene: the title screen with Play, Settings and Quit, the settings panel and the
// loading panel, all built with the UI kit (every text localised in the eight languages).
//
// Objects (names are what tests and scenarios find):
//   "Bootstrap"    NactiScenu_V2 (defaults, kdyzChybi.aktivni, jednouZaSpusteni.aktivni, on
//                  creation): started directly, without "SYSTEM", the menu brings up
//                  "InitMenu", "InitLevel" and itself again, once per run. postupne stays off:
//                  with the default list it would first load the next scene of the build.
//   "NactiHru"     NactiScenu_V2 loading kSandboxScene, invoked by Play, through the panel
//                  "Nacitani".
//   "GUI"          the canvas with the PanelManager; panels "Hlavni Panel" (first), "Nastaveni",
//                  "Nacitani".
//   "Hlavni Panel" title, "Hrat" (Play), "Nastaveni Tlacitko" (Settings), "Vypnout" (Quit), and
//                  "Vypnuti" with the VypnutiManager and its confirmation "Vypnuti Dialog"
//                  ("Ano" quits, "Zustat" cancels). The manager sits in the main panel so its
//                  Back watch runs only there; the settings panel's Back is its "Zpet" button.
//   "Nastaveni"    "Jazyk" (GUIJazykVyber on a dropdown), "Ovladani" (the game's Ovladani: its
//                  two buttons "Posuvniky" / "Tlacitka" call NastavOvladani(1 / 0), storing
//                  "Ovladani", and its two control-set objects are the chosen marks under
//                  them), "Citlivost" (GUISliderNastaveni, kKlicCitlivostRizeni, 50 % to 200 %,
//                  default 100 %), "Tempomat" (GUIToggleNastaveni, kKlicPinPlynu), "AR"
//                  (GUIToggleNastaveni on "ARSystem"; a change also re-reads the AR mode switch
//                  through AR_System.Init, or sets it when no AR_System exists), "Zpet".
#include "platform/core/World.h"

namespace tabletop::content {

void BuildMenu(eng::World& world);

}  // namespace tabletop::content
