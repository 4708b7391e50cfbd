#pragma once
// ZvukCollider: plays a random clip as a one-shot when its object's physical body starts
// touching another body: silent for prvniZvuk seconds of game time after its first frame,
// then at most one sound per dalsiZvuk seconds, optionally only for bodies tagged tagKolize,
// optionally only once for the component's life. Staying in contact plays nothing further.
//
// A scene wires: zvuk, audioSource, and the component on an object with a rigid body or
// collider (contacts are reported to the rigid body's object).
#include <string>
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

class ZvukCollider : public eng::Component {
 public:
  static constexpr const char* kVypnuto = "<off>";  // tagKolize: any object counts

  std::vector<eng::AudioClipPtr> zvuk;
  eng::Vec2 hlasitost{1, 1};  // (minimum, maximum) volume
  float prvniZvuk = 1;        // game seconds after the first frame before any sound
  float dalsiZvuk = 1;        // game seconds of silence after each sound
  bool jednou = false;        // play at most once
  std::string tagKolize = kVypnuto;
  eng::Ref<eng::AudioSource> audioSource;

  bool Aktivni() const { return aktivni_; }
  bool JednouProvedeno() const { return jednouProvedeno_; }

  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Routine Aktivuj(float sekundy);

  bool aktivni_ = false;
  bool jednouProvedeno_ = false;
};

}  // namespace tabletop
