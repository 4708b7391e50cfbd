#pragma once
// The car choice: two cars the sandbox can place, chosen in the menu's "Auto" panel and stored
// under "Auto" (the car placer's entry name, which Ovladani.NoveAuto reads).
//   - "Auto", the racer: the tuned car of AutoSablona (red);
//   - "Bugina", the buggy: lighter and slower, with more steering lock and sideways grip, for
//     tight turns between the objects of a table top (green).
// Each row of the panel has a "Choose" button (NastavPlayerPrefs writing "Auto") and a
// "Chosen" mark (PorovnejPlayerPrefs on "Auto", evaluated whenever the panel is shown and
// after each choice). A DefaultPlayerPrefs entry gives "Auto" its default once per version
// (kVerzeVolbyAuta): raising the version resets every player's choice once.
#include <string>

#include "content/UiKit.h"
#include "game/AutoSablona.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng

namespace tabletop::content {

inline constexpr const char* kAutoPanel = "Auto";
inline constexpr const char* kAutoZavodni = "Auto";
inline constexpr const char* kAutoBugina = "Bugina";
inline constexpr int kVerzeVolbyAuta = 1;

// The buggy's tuning.
AutoLadeni LadeniBuginy();

// A little side view of a car (body, cabin, window, lamp, two wheels) facing right.
eng::SceneObject& MaleAuto(eng::World& world, eng::SceneObject& parent, const Layout& layout, eng::Color barva);

struct VolbaAuta {
  eng::SceneObject* panel = nullptr;
  eng::Button* zpet = nullptr;
};

// The "Auto" panel under `gui` (inactive), and the versioned default on a root object.
VolbaAuta PostavVolbuAuta(eng::World& world, eng::SceneObject& gui);

}  // namespace tabletop::content
