#pragma once
// RovozavManager: keeps itself alive across scene loads and holds the per-platform client
// identifiers (decimal digits) set in the scene. Nothing else reads them.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"

namespace tabletop {

class RovozavManager : public eng::Component {
 public:
  std::string androidCID;
  std::string windowsCID;

  static eng::Instance<RovozavManager> instance;

  void Awake() override;
};

}  // namespace tabletop
