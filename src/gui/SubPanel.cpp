/*
 * Start and the name overload both end in Proved(tab), the one place that switches activity, plays
 * the clip and sets `zmenaProvedena_`.
 */
#include "gui/SubPanel.h"

#include "gui/PanelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Toggle.h"

namespace tabletop {

void SubPanel::Start() {
  if (eng::Toggle* t = prvniToggle.Get()) t->SetIsOn(true);
  if (eng::SceneObject* p = prvniPanel.Get()) Proved(p);
}

void SubPanel::Proved(eng::SceneObject* panel) {
  // Walks a copy, so a change to `subpanel` made while SetActive runs cannot invalidate the loop.
  for (const auto& ref : std::vector<eng::Ref<eng::SceneObject>>(subpanel)) {
    eng::SceneObject* tab = ref.Get();
    if (tab == nullptr) continue;
    if (tab == panel) {
      tab->SetActive(true);
      if (zmenaProvedena_)
        if (PanelManager* pm = PanelManager::instance.Get())
          if (eng::AudioSource* zdroj = pm->audio.source.Get())
            if (pm->audio.highlight) zdroj->PlayOneShot(pm->audio.highlight);
    } else {
      tab->SetActive(false);
    }
  }
  // Set after the loop, so the first call is silent even when it comes later than Start.
  zmenaProvedena_ = true;
}

void SubPanel::Proved(const std::string& panel) {
  for (const auto& ref : std::vector<eng::Ref<eng::SceneObject>>(subpanel))
    if (eng::SceneObject* tab = ref.Get())
      if (tab->Name() == panel) Proved(tab);
}

}  // namespace tabletop
