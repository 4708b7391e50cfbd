#pragma once
// The game's music: two collections of tracks rendered by the sequencer from the scores in
// HudbaSkladby.cpp, "Menu" (two calm tracks) and "Sandbox" (three livelier ones, with drums).
//
// The scores are original compositions written for this game, part of its source code and
// shared under the same terms as the rest of it; they are dedicated to the public domain
// (CC0 1.0) so that anyone may reuse the tracks. No sample or recording is used: every sound is
// synthesised (platform/audio/Sequencer.h).
#include <vector>

#include "audio/HudbaManager.h"
#include "content/UiKit.h"
#include "platform/audio/Sequencer.h"

namespace tabletop {
class HudbaSpoustec;
}

namespace tabletop::content {

inline constexpr const char* kKolekceMenu = "Menu";
inline constexpr const char* kKolekceSandbox = "Sandbox";

// The scores, in collection order: the two menu tracks, then the three sandbox tracks.
std::vector<eng::Score> HerniSkore();

// The collections with their rendered tracks. Rendered once per process on the first call
// (clips are shared, never changed by playing).
const std::vector<HudbaManager::KolekceSkladeb>& HerniHudba();

// The music manager and its source, on the persistent system object (the default volume 70 %).
HudbaManager& PridejHudbu(eng::World& world, eng::SceneObject& system);
// A scene's music trigger (an object "Hudba"), playing the collection on its first frame.
HudbaSpoustec& HudbaSceny(eng::World& world, const char* kolekce);
// The music volume row: a slider bound to the stored volume with its value as "70%".
void HudbaSlider(eng::World& world, eng::SceneObject& parent, const Layout& layout, HudbaSpoustec& spoustec);

}  // namespace tabletop::content
