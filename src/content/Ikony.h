#pragma once
// The HUD's icons: small white pictures on a transparent ground, drawn in code from circles,
// bars and polygons (no picture files), tinted by the image that shows them. Each is made
// once per run and shared; the textures are never modified after they are made.
#include <memory>

namespace eng {
class Texture;
}  // namespace eng

namespace tabletop::content {

enum class Ikona {
  Ridic,      // a steering wheel: the driver's view
  Zadni,      // a car seen from behind: the chase view
  AR,         // a cube in a viewfinder: the phone's AR view
  Nastaveni,  // a gear
  Pauza,      // two bars
  Reset,      // a circular arrow
  NoveAuto,   // a car with a plus
  Znic,       // a burst
  Objekty,    // a block, a cone and a ball
  Ulozit,     // a floppy disk
};

inline constexpr int kVelikostIkony = 128;  // pixels, square

const std::shared_ptr<eng::Texture>& TexturaIkony(Ikona ikona);

}  // namespace tabletop::content
