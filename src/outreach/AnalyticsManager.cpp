/*
 * Turns named game events into key and value pairs, sends them to the analytics service and writes
 * them to the log. The public overloads only build the pairs; they all end in one sending method,
 * which skips the service in the editor but logs in either case.
 */
#include "outreach/AnalyticsManager.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tabletop {

eng::Instance<AnalyticsManager> AnalyticsManager::instance;

void AnalyticsManager::Awake() {
  // The object that wakes last becomes the shared instance. Only a root object is kept across
  // scene loads; a child shares the fate of its parent.
  instance = this;
  if (Owner().Parent() == nullptr) GetWorld().Scenes().DontDestroyOnLoad(Owner());
}

void AnalyticsManager::Udalost(const std::string& jmenoUdalosti, const std::string& nazevPolozky,
                               const std::string& polozka) {
  OdesliUdalost(jmenoUdalosti, {{nazevPolozky, polozka}});
}

void AnalyticsManager::Udalost(const std::string& jmenoUdalosti, const std::string& nazevBodu, int body) {
  Udalost(jmenoUdalosti, nazevBodu, static_cast<float>(body));
}

void AnalyticsManager::Udalost(const std::string& jmenoUdalosti, const std::string& nazevBodu, float body) {
  // Numbers must be stored as double, because the log loop reads every value that is not a string
  // with std::get<double>, which throws on another type.
  OdesliUdalost(jmenoUdalosti, {{nazevBodu, static_cast<double>(body)}});
}

void AnalyticsManager::Udalost(const std::string& jmenoUdalosti, const std::string& nazevPolozky,
                               const std::string& polozka, const std::string& nazevBodu, int body) {
  Udalost(jmenoUdalosti, nazevPolozky, polozka, nazevBodu, static_cast<float>(body));
}

void AnalyticsManager::Udalost(const std::string& jmenoUdalosti, const std::string& nazevPolozky,
                               const std::string& polozka, const std::string& nazevBodu, float body) {
  OdesliUdalost(jmenoUdalosti, {{nazevPolozky, polozka}, {nazevBodu, static_cast<double>(body)}});
}

void AnalyticsManager::OdesliUdalost(const std::string& jmenoUdalosti, const eng::AnalyticsData& data) {
  eng::World& world = GetWorld();
  if (!world.App().isEditor) {
    const eng::AnalyticsResult r = world.Service<eng::Analytics>().CustomEvent(jmenoUdalosti, data);
    // A failed send is reported and not repeated; the entries are still logged below.
    if (r != eng::AnalyticsResult::Ok) eng::Log::Warning("Analytics: " + jmenoUdalosti + " " + eng::ToString(r));
  }
  // Writes one line per pair, such as "Analytics: konec | body | 12" for the value 12.0. The
  // stream keeps six significant digits, so 1234567 appears as 1.23457e+06 in the log only.
  for (const auto& [klic, hodnota] : data) {
    std::ostringstream text;
    if (const std::string* s = std::get_if<std::string>(&hodnota)) text << *s;
    else text << std::get<double>(hodnota);
    eng::Log::Info("Analytics: " + jmenoUdalosti + " | " + klic + " | " + text.str());
  }
}

}  // namespace tabletop
