/*
 * Builds the steering-sensitivity slider row and connects it to the component that stores its
 * value and writes its label.
 */
#include "content/NastaveniCitlivosti.h"

#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "gui/GUISliderNastaveni.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"

namespace tabletop::content {

GUISliderNastaveni& MakeCitlivost(eng::World& world, eng::SceneObject& parent, const Layout& layout) {
  SliderParts citlivost =
      MakeSlider(world, parent, "Citlivost", kCitlivost, layout, kCitlivostMin, kCitlivostMax, 1.0f);
  GUISliderNastaveni& nastaveni = citlivost.slider->Owner().AddComponent<GUISliderNastaveni>();
  nastaveni.klic = kKlicCitlivostRizeni;
  nastaveni.defaultniHodnota = 1;
  nastaveni.slider = citlivost.slider;
  nastaveni.text = citlivost.value;
  // Bound after the key, slider and text are set, so Proved already has them at the first change;
  // the new float is not passed on.
  citlivost.slider->onValueChanged.Bind(&nastaveni, [](GUISliderNastaveni& s, float) { s.Proved(); });
  return nastaveni;
}

}  // namespace tabletop::content
