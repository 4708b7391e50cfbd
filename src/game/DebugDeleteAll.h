#pragma once
// DebugDeleteAll: a marker component of the chaser test scenes, without behaviour.
#include "platform/core/Component.h"

namespace tabletop {

class DebugDeleteAll : public eng::Component {};

}  // namespace tabletop
