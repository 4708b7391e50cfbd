#pragma once
// The sandbox's top bar on the main panel ("Horni"): the camera views (driver, chase, AR) and
// the settings, then the car actions (reset, new car, destroy). The buttons that act on a car
// are dimmed while there is none (TlacitkaAuta).
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace tabletop {
class Ovladani;
class PanelManager;
}  // namespace tabletop

namespace tabletop::content {

// Builds "Horni" under the main panel `hlavni`; the buttons act through `ov` and `pm`.
void PostavHorniListu(eng::World& w, eng::SceneObject& hlavni, eng::Ref<Ovladani> ov, eng::Ref<PanelManager> pm);

}  // namespace tabletop::content
