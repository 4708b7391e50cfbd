#pragma once
// EveryplaySdilej: the share-recording button. Recording is not available, so the button
// hides itself on creation (always); unless the player switched recording on (stored
// "everyplay" = 1), Deaktivuj also makes its button non-interactive and Schovej hides it
// (Hlaska changes nothing). Proved does nothing.
#include "platform/core/Component.h"

namespace tabletop {

class EveryplaySdilej : public eng::Component {
 public:
  enum class KdyzVypnuto { Schovej = 0, Deaktivuj = 1, Hlaska = 2 };

  KdyzVypnuto kdyzVypnuto = KdyzVypnuto::Schovej;

  void Awake() override { Nastav(); }
  // The creation logic (also run again by EveryplayToggle::Proved).
  void Nastav();
  void Proved() {}
};

}  // namespace tabletop
