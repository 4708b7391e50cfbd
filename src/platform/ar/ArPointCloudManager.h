#pragma once
// Publishes the device's feature points as one ArPointCloud under the rig's "Trackables":
// added with the first points, updated after each scan (and when tracking is lost or
// regained), removed by a session reset. Disabled, it stops publishing (its object keeps the
// last points).
#include <vector>

#include "platform/ar/ArPointCloud.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace eng {

class SceneObject;

struct ArPointCloudChangedEventArgs {
  std::vector<ArPointCloud*> added;
  std::vector<ArPointCloud*> updated;
  std::vector<ArPointCloud*> removed;
};

class ArPointCloudManager : public Component {
 public:
  // Optional template of the point cloud's object.
  Ref<SceneObject> pointCloudPrefab;
  EventList<const ArPointCloudChangedEventArgs&> pointCloudsChanged;

  // The live point clouds (none or one).
  std::vector<ArPointCloud*> Trackables() const;

  void Update() override;

 private:
  Ref<ArPointCloud> cloud_;
  int64_t scan_ = -1;
  int resetCount_ = 0;
};

}  // namespace eng
