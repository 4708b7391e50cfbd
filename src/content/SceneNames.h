#pragma once
// Names shared between the scenes of the build: the scene names (build order is decided in
// Content.cpp), the persistent system object's name and the stored-setting keys that the
// menu writes and the game scenes read.

namespace tabletop::content {

// ---- scenes
inline constexpr const char* kInitScene = "Init";            // the persistent system object
inline constexpr const char* kInitMenuScene = "InitMenu";    // bootstrap survivors for the menu
inline constexpr const char* kInitLevelScene = "InitLevel";  // bootstrap survivors for levels
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kSandboxScene = "Sandbox";    // the AR car sandbox
inline constexpr const char* kOvladaceScene = "Ovladace";  // every input source, tried out

// ---- objects and panels
inline constexpr const char* kSystemObject = "SYSTEM";
inline constexpr const char* kHlavniPanel = "Hlavni Panel";  // main panel of menu and sandbox
inline constexpr const char* kNastaveniPanel = "Nastaveni";  // settings panel
inline constexpr const char* kNacitaniPanel = "Nacitani";    // loading panel

// ---- stored settings written by the menu's widgets (the sandbox binds the same keys)
// Steering sensitivity (float multiplier, 1 = as tuned), a GUISliderNastaveni key.
inline constexpr const char* kKlicCitlivostRizeni = "citlivostRizeni";
// Pinned throttle (int 1 / 0), the GUIToggleNastaveni key of Ovladani.togglePin.
inline constexpr const char* kKlicPinPlynu = "pinPlynu";
// The control set ("Ovladani") and the AR switch ("ARSystem") keep the keys their owners
// declare: Ovladani::KlicOvladani and AR_System::kKlicARSystem.

}  // namespace tabletop::content
