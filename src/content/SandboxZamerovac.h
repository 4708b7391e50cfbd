#pragma once
// The object placer's aim mark, added to the sandbox scene by one call: the object
// "Zamerovac" with AR_Zamerovac watching the placer, and its mark "Kruh", a flat ring with a
// dot in its middle (unlit, so its green and red read the same in any light; dark rims keep
// it clear on a light or a green surface), 7 cm across or as wide as the picked object's
// footprint. A tap the placer refuses shows a short message ("Not here: tap the floor", eight
// languages) and plays a low buzz.
#include <memory>

#include "localisation/GUILokalizaceManager.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"

namespace tabletop {
class AR_Instance;
class AR_Zamerovac;
}  // namespace tabletop

namespace tabletop::content {

// A ring in the X-Z plane facing +Y: outer radius 1, inner radius `vnitrni`, with a round
// dot of radius `tecka` in its middle (0: none); white (the material tints it) with dark rims
// (vertex colours).
std::shared_ptr<eng::Mesh> MeshZamerovace(float vnitrni = 0.64f, float tecka = 0.18f);

AR_Zamerovac& PostavZamerovac(eng::World& w, AR_Instance& placer);

// The words of a refused tap's message, and the height of its window (canvas units).
const GUILokalizaceManager::Preklady& TextOdmitnuti();
inline constexpr float kVyskaOknaOdmitnuti = 170;

}  // namespace tabletop::content
