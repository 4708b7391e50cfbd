#pragma once
// AnalyticsTlacitko: a button that sends one analytics event when pressed: jmenoUdalosti with
// {item name: "Kliknuto"}. The item name is the button object's name, the integer stored
// under PPIntKlic (decimal; "0" when missing) or the custom text.
#include <string>

#include "platform/core/Component.h"

namespace tabletop {

class AnalyticsTlacitko : public eng::Component {
 public:
  enum class TypPolozky { JmenoObjektu = 0, PlayerPrefsInt = 1, Vlastni = 2 };
  struct NazevPolozky {
    TypPolozky typPolozky = TypPolozky::JmenoObjektu;
    std::string PPIntKlic;
    std::string vlastni;
  };

  std::string jmenoUdalosti = "OnClickTlacitko";
  NazevPolozky nazevPolozky;

  // The item name for the current settings ("" for a value outside the enumeration).
  std::string JmenoPolozky() const;
  void Proved();
};

}  // namespace tabletop
