#pragma once
// Zvuk: plays one random clip of a list on an audio source, now or after a delay of real
// time, when asked (Proved) or by itself at a chosen moment of its life.
//
// A scene wires: zvuk (the candidate clips) and audioSource. Without a source nothing plays
// (a warning is logged once per call).
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace eng {
class AudioSource;
}

namespace tabletop {

class Zvuk : public eng::Component {
 public:
  enum class AutoProvadeni { Vypnuto = 0, PriVytvoreni = 1, PrvniSnimek = 2, PriZapnuti = 3 };
  enum class TypZvuku {
    Jednorazove = 0,  // an overlapping one-shot at a random volume; the source's clip stays
    Normalni = 1,     // the clip becomes the source's clip and plays
  };

  std::vector<eng::AudioClipPtr> zvuk;
  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  float zpozdeni = 0;  // real seconds; used only when above 0.01
  TypZvuku typZvuku = TypZvuku::Jednorazove;
  eng::Vec2 hlasitostOneShot{1, 1};  // (minimum, maximum) volume of a one-shot
  eng::Ref<eng::AudioSource> audioSource;

  // Plays at once, or after zpozdeni real seconds when that exceeds 0.01 (every call during a
  // delay plays once).
  void Proved();
  // Stops the source and clears its clip.
  void ProvedStop();

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  eng::Routine ZpozdenePrehrani(float sekundy);
  // With no clips: stops the source. Otherwise plays a uniformly chosen clip.
  void PrehrejZvuk();
};

}  // namespace tabletop
