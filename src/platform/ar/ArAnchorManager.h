#pragma once
// Lists the anchors of the session and reports changes; creates anchor objects under the
// rig's "Trackables" on request. A session reset removes every anchor (the components are
// removed; the objects they were on stay where they are).
#include <vector>

#include "platform/ar/ArAnchor.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace eng {

struct ArAnchorsChangedEventArgs {
  std::vector<ArAnchor*> added;
  std::vector<ArAnchor*> updated;
  std::vector<ArAnchor*> removed;
};

class ArAnchorManager : public Component {
 public:
  EventList<const ArAnchorsChangedEventArgs&> anchorsChanged;

  // A new object "ARAnchor <id>" under the rig's trackables at a world pose, with an anchor.
  ArAnchor& AddAnchor(const ArPose& worldPose);
  // Removes the anchor component (deferred to the end of the frame; reported as removed when
  // its destruction is carried out).
  void RemoveAnchor(ArAnchor& anchor);
  std::vector<ArAnchor*> Trackables() const;

  void Update() override;

 private:
  friend class ArAnchor;
  void Added(ArAnchor& a);
  void Removed(ArAnchor& a);
  std::vector<Ref<ArAnchor>> anchors_;
  std::vector<Ref<ArAnchor>> pendingAdded_;
  int resetCount_ = 0;
};

}  // namespace eng
