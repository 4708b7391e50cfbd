/*
 * Each LateUpdate switches the backing graphic to match its text: on while the text is set, active
 * and not empty, otherwise off.
 */
#include "content/PodkladTextu.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace tabletop {

void PodkladTextu::LateUpdate() {
  eng::Graphic* g = podklad.Get();
  if (g == nullptr) return;
  const eng::Text* t = text.Get();
  const bool ukaz = t != nullptr && t->Owner().ActiveInHierarchy() && !t->text.empty();
  if (g->Enabled() != ukaz) g->SetEnabled(ukaz);
}

}  // namespace tabletop
