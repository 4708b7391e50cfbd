#pragma once
// What the lower subsystems (platform statistics, the open-web button) ask of the analytics
// manager, which lives above them. The component that implements it (AnalyticsManager) is
// found in the scene by type; without one nothing is sent.
#include <string>

#include "platform/core/World.h"

namespace tabletop {

class AnalyticsProUdalosti {
 public:
  virtual ~AnalyticsProUdalosti() = default;
  // An event with the one entry {nazevPolozky: polozka}.
  virtual void Udalost(const std::string& jmenoUdalosti, const std::string& nazevPolozky,
                       const std::string& polozka) = 0;
};

// Sends through the scene's analytics manager; false when there is none (nothing is sent).
inline bool PosliUdalostAnalytiky(eng::World& world, const std::string& jmenoUdalosti, const std::string& nazevPolozky,
                                  const std::string& polozka) {
  AnalyticsProUdalosti* a = world.FindObjectOfType<AnalyticsProUdalosti>();
  if (a == nullptr) return false;
  a->Udalost(jmenoUdalosti, nazevPolozky, polozka);
  return true;
}

}  // namespace tabletop
