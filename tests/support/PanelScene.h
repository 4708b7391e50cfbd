#pragma once
// A small panel scene for the panel tests: a manager with a sound source and two clips, an
// event system and a few panels, each with a selectable button.
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "gui/PanelManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::test {

struct PanelScena {
  PanelManager* manager = nullptr;
  eng::AudioSource* zdroj = nullptr;
  eng::AudioClipPtr klipHighlight = std::make_shared<eng::AudioClip>("highlight", 48000, 1, 48000);
  eng::AudioClipPtr klipExit = std::make_shared<eng::AudioClip>("highlightExit", 48000, 1, 48000);
  eng::EventSystem* eventSystem = nullptr;
  std::vector<eng::SceneObject*> panely;
  std::vector<eng::SceneObject*> tlacitka;  // one per panel, child of the panel
};

inline eng::SceneObject& PridejTlacitko(eng::World& w, eng::SceneObject& rodic, const std::string& jmeno) {
  eng::SceneObject& o = w.CreateObject(jmeno, &rodic);
  eng::EnsureRectTransform(o);
  o.AddComponent<eng::Button>();
  return o;
}

// Panels named "Hlavni Panel", "Nastaveni", "Pauza", ... (the first is prvniPanel).
inline PanelScena PostavPanely(eng::World& w, std::vector<std::string> jmena = {"Hlavni Panel", "Nastaveni", "Pauza"}) {
  PanelScena s;
  eng::SceneObject& es = w.CreateObject("EventSystem");
  s.eventSystem = &es.AddComponent<eng::EventSystem>();
  eng::SceneObject& root = w.CreateObject("GUI");
  eng::EnsureRectTransform(root);
  s.zdroj = &root.AddComponent<eng::AudioSource>();
  s.zdroj->playOnAwake = false;
  s.manager = &root.AddComponent<PanelManager>();
  s.manager->audio.source = s.zdroj;
  s.manager->audio.highlight = s.klipHighlight;
  s.manager->audio.highlightExit = s.klipExit;
  for (const std::string& jmeno : jmena) {
    eng::SceneObject& p = w.CreateObject(jmeno, &root);
    eng::EnsureRectTransform(p);
    eng::SceneObject& b = PridejTlacitko(w, p, jmeno + " tlacitko");
    PanelManager::Panely entry;
    entry.panel = &p;
    entry.GUIVyber.vyber = &b;
    s.manager->panely.push_back(std::move(entry));
    s.panely.push_back(&p);
    s.tlacitka.push_back(&b);
  }
  if (!s.panely.empty()) s.manager->prvniPanel = s.panely.front();
  return s;
}

}  // namespace tabletop::test
