#pragma once
// The graphics quality content of the build: the quality system on "SYSTEM", the game's table
// of six quality levels (one KvalitaManager per scene), the graphics settings card of the menu
// and the sandbox, and the "Benchmark" scene.
//
// Hardware tiers (least to most demanding; level = tier index):
//   0 "Zakladni"     1000 MHz, 1 core, 900 MB
//   1 "Stredni"      1400 MHz, 4 cores, 2000 MB
//   2 "TV"           never detected (the Shield is clamped onto it), 1400 / 4 / 2000
//   3 "Dobra"        1400 MHz, 8 cores, 2400 MB
//   4 "Vysoka"       2000 MHz, 8 cores, 2400 MB
//   5 "Nejvyssi"     2400 MHz, 8 cores, 2400 MB
// so the shipped profiles land on phone 5, tablet 4, phone-nogyro 3, shield 2 (minimum =
// maximum 2), androidtv 1 (bounded to 1..2), phone-noar 0.
//
// Safe quality after two launches that never reached the menu; the first launch runs the
// benchmark (minimum 30 fps), except on televisions.
//
// Levels (presets Very Low .. Ultra of the engine): 0 and 1 no blob shadows and no fog; from 2
// blob shadows and a colour grade; 3 adds the vignette, the car's dust and the warm lamp; 4 adds
// bloom; 5 adds the cool fill light. Render scale and MSAA are the player's (resolution and
// antialiasing sliders: one render-pipeline asset, manual antialiasing on).
#include <vector>

#include "content/UiKit.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace eng {
class Button;
class Component;
}  // namespace eng

namespace tabletop {
class KvalitaManager;
}

namespace tabletop::content {

inline constexpr const char* kBenchmarkScene = "Benchmark";

// Adds the configured KvalitaSystem to the system object (after its DialogManager, so the
// safe-quality message meets an awake manager).
void PridejKvalitaSystem(eng::World& world, eng::SceneObject& system);

// The scene's quality manager with the game's six levels. lampy: the lights switched on from
// level 3 (first) and 5 (second), as effects of those levels.
KvalitaManager& PostavKvalitaManager(eng::World& world, const std::vector<eng::Component*>& lampy = {});

// The player chooses antialiasing by hand (a slider of its own on the graphics card) instead
// of each level setting it. Off: the levels set it.
inline constexpr bool kManualniAntialiasing = false;

// The graphics card: "Grafika" with the level number and its down / up buttons, the resolution
// slider and, with kManualniAntialiasing, the antialiasing slider. prvniGenerace: the sandbox's
// first-generation widget. schovej: the UI hidden for 3 s after a level change (empty = never
// hidden).
void PostavKartuGrafiky(eng::World& world, eng::SceneObject& parent, const Layout& layout, bool prvniGenerace,
                        const std::vector<eng::Ref<eng::SceneObject>>& schovej);
// The height the card takes: the level row, then a 150-unit row per slider.
inline constexpr float kVyskaKartyGrafiky = kManualniAntialiasing ? 450 : 300;

// The sandbox's quality content: the lamps on the AR camera (level effects) and the scene's
// quality manager, the car template's dust shown from level 3 (KvalitaObjekt) and the floor
// template's board drawn unlit below level 2 (KvalitaMaterial).
void PostavKvalituSandboxu(eng::World& world, eng::SceneObject& sablonaAuta, eng::SceneObject& sablonaPodlahy);

// The menu's graphics panel ("Grafika Panel", full screen): a header, the card (V2 widget, not
// hiding) and a "Zpet" button, returned in zpet.
eng::SceneObject& PostavPanelGrafiky(eng::World& world, eng::SceneObject& gui, eng::Button*& zpet);
// Where the panel's card sits: its top and bottom edges below the panel's top.
inline constexpr float kPanelGrafikyKartaShora = 320;
inline constexpr float kPanelGrafikyKartaDole = kPanelGrafikyKartaShora + kVyskaKartyGrafiky + 60;

// The words of the menu's button that opens it.
const Texty& TextGrafika();

void BuildBenchmark(eng::World& world);

}  // namespace tabletop::content
