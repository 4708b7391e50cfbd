/*
 * Each frame derives one lit state from the AutoManager on the same object and writes it to the
 * lamps' materials only when it changes.
 */
#include "game/BrzdovaSvetla.h"

#include "game/AutoManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

namespace tabletop {

void BrzdovaSvetla::Update() {
  const AutoManager* am = Owner().GetComponent<AutoManager>();
  const bool sviti = am != nullptr && (am->Brzda() || am->Vstup().y < -0.05f);
  // nastaveno_ lets the first write through even when sviti equals the initial false.
  if (nastaveno_ && sviti == sviti_) return;
  sviti_ = sviti;
  nastaveno_ = true;
  for (const eng::Ref<eng::MeshRenderer>& r : svetla)
    if (eng::MeshRenderer* mr = r.Get()) mr->GetMaterial().emissionColor = sviti ? rozsviceno : zhasnuto;
}

}  // namespace tabletop
