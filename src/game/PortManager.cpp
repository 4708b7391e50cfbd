/*
 * Applies one configured variant to the scene in a fixed order: object switches and layout first,
 * then the steps that need the shared asset store. Empty references in the lists are skipped. A
 * missing store or a bad index ends the run early, and the steps already done stay applied.
 */
#include "game/PortManager.h"

#include "game/PortZasobnik.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tabletop {

eng::WorldValue<bool> PortManager::initDeaktivace{false};

void PortManager::Start() {
  if (autoProved) Proved();
}

void PortManager::Proved() {
  if (!aktivni) return;
  for (const eng::Ref<eng::SceneObject>& o : zobraz)
    if (o) o->SetActive(true);
  // Hiding runs after showing, so an object in both lists ends up inactive.
  for (const eng::Ref<eng::SceneObject>& o : schovej)
    if (o) o->SetActive(false);
  for (const GUITransformNastaveni& g : GUITransform)
    if (g.rectTransform) g.rectTransform->SetAnchoredPosition(g.pozice);

  PortZasobnik* zasobnik = PortZasobnik::instance.Get();
  if (zasobnik == nullptr) return;
  for (const eng::Ref<eng::SceneObject>& o : objekt)
    if (o) o->SetActive(true);
  // With 3 textures, 0 to 2 pass; -1 and 3 stop here, with `objekt` already active.
  if (textureIndex < 0 || textureIndex >= static_cast<int>(zasobnik->texture.size())) {
    eng::Log::Warning("PortManager: textureIndex " + std::to_string(textureIndex) + " mimo zasobnik | " +
                      Owner().Name());
    return;
  }
  const std::shared_ptr<eng::Texture>& tex = zasobnik->texture[static_cast<size_t>(textureIndex)];
  for (const eng::Ref<eng::MeshRenderer>& r : meshRenderer)
    if (r) r->GetMaterial().mainTexture = tex;
  for (const eng::Ref<eng::RawImage>& img : rawImage) {
    if (!img) continue;
    img->Owner().SetActive(true);
    img->texture = tex;
  }
}

}  // namespace tabletop
