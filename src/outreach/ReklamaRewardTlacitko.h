#pragma once
// ReklamaRewardTlacitko: the button for a rewarded advert. Proved (its click) registers the
// button's reward actions with ReklamaRewardManager and asks for an advert; with rewarded
// adverts switched off, or no network listed, it grants at once and hides
// schovejDostaneReward. Without a manager in the run it does nothing.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tabletop {

class ReklamaRewardTlacitko : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> schovejDostaneReward;  // optional
  bool desktopDostaneReward = true;                 // on a desktop the reward needs no advert
  bool VRDostaneRewardAndroid = true;               // carried; nothing reads them
  bool VRDostaneRewardIOS = true;
  eng::EventList<> metodaReward;  // the reward actions

  void Proved();
};

}  // namespace tabletop
