#pragma once
// The system pointer's state as a world service: whether it is drawn and whether it is held
// (locked) inside the window. Components write it; the window runner reads it when it draws
// and grabs the mouse. Headless, it is only state.
#include "platform/core/World.h"

namespace eng {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

class Cursor : public WorldService {
 public:
  explicit Cursor(World&) {}

  bool visible = true;
  CursorLockMode lockState = CursorLockMode::None;
};

}  // namespace eng
