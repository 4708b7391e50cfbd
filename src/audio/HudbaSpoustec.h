#pragma once
// HudbaSpoustec: a scene's choice of music. On its first frame it stops the music (at once, or
// fading it out by zastavovaniRychlost volume units per second of scaled time), or starts its
// collection: a collection that already plays goes on (only its volume follows this trigger's
// multiplier) unless opetovneSpusteni asks for a new track. An empty kolekce plays a random
// collection. Without a music manager in the run a trigger does nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Routine.h"

namespace tabletop {

class HudbaSpoustec : public eng::Component {
 public:
  bool zastavHudbu = false;
  float zastavovaniRychlost = 0;  // 0 = stop at once
  std::string kolekce;
  bool nactiPosledniKolekci = false;
  bool autoStart = true;
  bool predchoziHlasitostNasobicOverride = false;
  bool opetovneSpusteni = false;
  float hlasitostNasobic = 1;

  // The last multiplier passed explicitly to Proved; -1 until one is passed.
  static eng::WorldValue<float> predchoziHlasitostOverride;

  void Proved() { Proved("", -1); }
  void Proved(const std::string& kolekceOverride) { Proved(kolekceOverride, -1); }
  void Proved(const std::string& kolekceOverride, float hlasitostNasobicOverride);

  void Start() override;

 private:
  eng::Routine Zastavovani();
  eng::RoutineHandle zastavovani_;
};

}  // namespace tabletop
