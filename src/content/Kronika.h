#pragma once
// Kronika: the road of a session, one log line per event the player would notice, for the
// demo and scripted runs: the scene and panel shown, tracking found or lost, the floor and each
// car placed or gone, placed objects coming and going, an object selected, a lap finished (with
// its time and whether it is a record), the layout loaded, chasers on the floor, the music that
// plays (track and volume). It only
// watches: every frame it compares what it sees with the previous frame and logs the changes.
// It survives scene loads.
#include <string>

#include "platform/core/Component.h"

namespace tabletop::content {

class Kronika : public eng::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Zapis(const std::string& text);
  std::string scena_, panel_, hudba_ = "off";
  bool trackuji_ = false, podlaha_ = false, vybrano_ = false;
  const void* auto_ = nullptr;
  int objekty_ = -1, enemaci_ = 0;
  float rekord_ = 9999;
};

}  // namespace tabletop::content
