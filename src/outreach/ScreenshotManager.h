#pragma once
// ScreenshotManager: saves a screenshot into a timestamped PNG ("Screen_dd-MM-yyyy-HH-mm-ss.png"
// on mobile platforms). Proved (a stepped routine) runs predScreenshotem, switches on 8x
// antialiasing for the shot when it is off and autoAntialiasing is set, captures at the end of
// the frame at velikost times the screen size, and one real second later restores the
// antialiasing, runs poScreenshotu and logs "Screenshot ulozen". A shot within the same second
// as an earlier one gets "_2", "_3", ... (the screenshot service never overwrites). The raised
// antialiasing is also restored when the component is disabled before the second is up.
#include <ctime>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Text;
}

namespace tabletop {

class ScreenshotManager : public eng::Component {
 public:
  struct Nastaveni {
    enum class DiskUkladani { C = 0, D = 1, E = 2 };
    DiskUkladani diskUkladani = DiskUkladani::D;
    std::string nazevSouboru = "Screen";
    bool autoAntialiasing = true;
    int velikost = 1;
  };
  // Carried; nothing reads them.
  struct Klavesa {
    std::string screenShot = "[0]";
    std::string antiAliasing = "[.]";
  };
  struct MetodyNastaveni {
    eng::EventList<> predScreenshotem;
    eng::EventList<> poScreenshotu;
  };

  Nastaveni nastaveni;
  Klavesa klavesa;
  MetodyNastaveni metody;
  eng::Ref<eng::Text> cestaVystup;
  // The local time for the file name; the system clock when unset (tests fix it).
  std::function<std::tm()> mistniCas;

  // A new file path for the current local time (also shown in cestaVystup).
  std::string Cesta();
  // The path for a given local time.
  std::string Cesta(const std::tm& cas) const;

  void Proved();
  void OnDisable() override;

 private:
  eng::Routine Screenshot();
  void VratAntialiasing();

  bool antialiasingZvysen_ = false;
};

}  // namespace tabletop
