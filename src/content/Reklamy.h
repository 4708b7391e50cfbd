#pragma once
// The adverts and their rewards in the scenes of the build:
//   - PridejReklamy: the advert manager, the video network's wrapper and the rewarded-advert
//     manager on the system object (they survive every load with it);
//   - PostavOdstraneniReklam: the settings row "Remove adverts", which stands in for the
//     purchase: it seals the interstitial switch-off into the protected store, and a
//     comparison on that key marks the row as done whenever the row is shown;
//   - PostavOdmenu: the premium objects of the sandbox's object list (a cover on each button)
//     and the reward button "Watch a video to unlock" under the list; the list's area leaves
//     room for the button until Engine widens it (adverts switched off, or the reward given).
#include <vector>

#include "content/UiKit.h"
#include "platform/core/Ref.h"
#include "platform/prefs/PrefStore.h"

namespace eng {
class Button;
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tabletop::content {

void PridejReklamy(eng::SceneObject& system);

// Tells the player (a dialog) when a setting they chose did not reach permanent storage.
void OznamNeulozeno(eng::PrefWriteStatus status);

void PostavOdstraneniReklam(eng::World& world, eng::SceneObject& karta, const Layout& radek);

// The height the reward button takes below the object list, in canvas units.
inline constexpr float kVyskaOdmeny = 150;

struct PremioveObjekty {
  // What Engine hides once the objects are unlocked: the covers and the reward button.
  std::vector<eng::Ref<eng::SceneObject>> schovej;
};

// `oblast` holds the list `seznam` (whose bottom edge stands kVyskaOdmeny above oblast's);
// `premiove` are the buttons of the premium objects inside the list.
PremioveObjekty PostavOdmenu(eng::World& world, eng::SceneObject& oblast, const std::vector<eng::Button*>& premiove);

}  // namespace tabletop::content
