#pragma once
// AnalyticsManager: sends named events with a small dictionary through the analytics service
// (eng::Analytics: one JSON line per event in the data directory) and logs one line per entry.
// Inside the editor events are only logged. Points are always sent as floats. Survives scene
// loads when its object has no parent (it lives on "SYSTEM").
#include <string>

#include "input/AnalyticsProUdalosti.h"
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/services/Analytics.h"

namespace tabletop {

class AnalyticsManager : public eng::Component, public AnalyticsProUdalosti {
 public:
  static eng::Instance<AnalyticsManager> instance;

  void Awake() override;

  void Udalost(const std::string& jmenoUdalosti, const std::string& nazevPolozky, const std::string& polozka) override;
  void Udalost(const std::string& jmenoUdalosti, const std::string& nazevBodu, int body);
  void Udalost(const std::string& jmenoUdalosti, const std::string& nazevBodu, float body);
  // Both entries, the item first.
  void Udalost(const std::string& jmenoUdalosti, const std::string& nazevPolozky, const std::string& polozka,
               const std::string& nazevBodu, int body);
  void Udalost(const std::string& jmenoUdalosti, const std::string& nazevPolozky, const std::string& polozka,
               const std::string& nazevBodu, float body);

 private:
  void OdesliUdalost(const std::string& jmenoUdalosti, const eng::AnalyticsData& data);
};

}  // namespace tabletop
