#pragma once
// OvladaniGyroSystem: decides once, on creation, whether gyroscope steering is possible here:
// on a phone (Android or iOS) with an attitude sensor it enables the sensor and sets
// `podporovano`; anywhere else `podporovano` is false. Inside the editor it answers
// `debugPodpora`. OvladaniGyro and OvladaniGyroToggle read the answer.
//
// Scene wiring: on the persistent system object of the first scene, so that the answer is
// known before any gyroscope controller's first frame.
#include "platform/core/Component.h"
#include "platform/core/Instance.h"

namespace tabletop {

class OvladaniGyroSystem : public eng::Component {
 public:
  bool debugPodpora = true;  // the answer inside the editor

  // Decided once per run (per world).
  static eng::WorldValue<bool> podporovano;

  void Awake() override;
};

}  // namespace tabletop
