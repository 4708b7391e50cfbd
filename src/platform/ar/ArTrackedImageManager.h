#pragma once
// Image tracking: present so scenes can carry it, but the simulated device has no reference
// images to look for, so it never tracks anything and its event never fires.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace eng {

class ArTrackedImage;

struct ArTrackedImagesChangedEventArgs {
  std::vector<ArTrackedImage*> added;
  std::vector<ArTrackedImage*> updated;
  std::vector<ArTrackedImage*> removed;
};

class ArTrackedImageManager : public Component {
 public:
  int maxNumberOfMovingImages = 0;
  EventList<const ArTrackedImagesChangedEventArgs&> trackedImagesChanged;
  // Always empty.
  std::vector<ArTrackedImage*> Trackables() const { return {}; }
};

}  // namespace eng
