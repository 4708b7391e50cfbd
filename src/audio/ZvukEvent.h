#pragma once
// ZvukEvent: named groups of clips; ProvedZvukEvent(name) plays a random clip of that group as
// a one-shot on the group's own source (animation events call it by name). Silent while the
// game time is stopped unless unscaledTime is set.
//
// A scene wires: zvuky (name, clips, volume range, audioSourceOverride). A group without its
// own source plays nothing; the component's audioSource is carried but not used. Group names
// are keys: with a repeated name the first group of that name is the one played.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace eng {
class AudioSource;
}

namespace tabletop {

class ZvukEvent : public eng::Component {
 public:
  struct Zvuky {
    std::string jmeno;
    eng::Vec2 hlasitost{1, 1};
    std::vector<eng::AudioClipPtr> zvuk;
    eng::Ref<eng::AudioSource> audioSourceOverride;
  };

  bool unscaledTime = false;
  std::vector<Zvuky> zvuky;
  eng::Ref<eng::AudioSource> audioSource;  // carried; no operation uses it

  void ProvedZvukEvent(const std::string& name);

  void Awake() override;

 private:
  void Prehraj(const Zvuky& skupina);

  std::unordered_map<std::string, size_t> zvukIndexy_;
};

}  // namespace tabletop
