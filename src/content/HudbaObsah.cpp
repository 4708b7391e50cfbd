// The music's scene content: the manager on the system object, the scenes' triggers and the
// volume slider (declared in HudbaSkladby.h).
#include "audio/HudbaOvladani.h"
#include "audio/HudbaSpoustec.h"
#include "content/HudbaSkladby.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"

namespace tabletop::content {

namespace {
//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kHudba{"Music", "Hudba", "Hudba", "音乐", "Música", "Música", "音楽", "Музыка"};
}  // namespace

HudbaManager& PridejHudbu(eng::World& world, eng::SceneObject& system) {
  eng::AudioSource& source = system.AddComponent<eng::AudioSource>();
  source.playOnAwake = false;
  HudbaManager& manager = system.AddComponent<HudbaManager>();
  manager.audioSource = &source;
  manager.defaultniHlasitost = 0.7f;
  manager.kolekceSkladeb = HerniHudba();
  return manager;
}

HudbaSpoustec& HudbaSceny(eng::World& world, const char* kolekce) {
  HudbaSpoustec& s = world.CreateObject("Hudba").AddComponent<HudbaSpoustec>();
  s.kolekce = kolekce;
  return s;
}

void HudbaSlider(eng::World& world, eng::SceneObject& parent, const Layout& layout, HudbaSpoustec& spoustec) {
  const float hlasitost = HudbaManager::UlozenaHlasitost(world, HudbaManager::VychoziHlasitost());
  SliderParts radek = MakeSlider(world, parent, "Hudba", kHudba, layout, 0, 1, hlasitost);
  HudbaOvladani& ovladani = radek.slider->Owner().AddComponent<HudbaOvladani>();
  ovladani.sliderNastaveni = true;
  ovladani.hudbaSlider = radek.slider;
  ovladani.textHlasitost = radek.value;
  ovladani.hudbaSpoustec = &spoustec;
  radek.slider->onValueChanged.Bind(&ovladani, [](HudbaOvladani& o, float) { o.ProvedSlider(); });
}

}  // namespace tabletop::content
