/*
 * Brings outline colours into line with the panel's object in every LateUpdate: a change of object
 * clears the old marks, then held marks are recoloured and unmarked renderers are added. obrysy_
 * lists just the renderers this component coloured, so Zrus leaves outlines set elsewhere alone.
 */
#include "touch/ObjektTouchObrys.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchPanel.h"
#include "touch/ObjektTouchVytlaceni.h"

namespace tabletop {

void ObjektTouchObrys::LateUpdate() {
  ObjektTouchPanel* panel = GetComponent<ObjektTouchPanel>();
  eng::Transform* objekt = panel != nullptr ? panel->Objekt() : nullptr;
  if (objekt != oznaceny_.Get()) Zrus();
  oznaceny_ = objekt;
  if (objekt == nullptr) return;
  const ObjektTouchVytlaceni* vytlaceni = GetComponent<ObjektTouchVytlaceni>();
  const eng::Color c = vytlaceni != nullptr && vytlaceni->Prekryva() ? barvaPrekryvu : barva;
  // Held marks are rewritten each time because the loop below skips outlined renderers; without
  // this a switch between barva and barvaPrekryvu would not show on them.
  for (const auto& r : obrysy_)
    if (eng::MeshRenderer* p = r.Get()) p->outline = c;
  for (eng::MeshRenderer* r : objekt->Owner().GetComponentsInChildren<eng::MeshRenderer>()) {
    if (r->outline.a > 0) continue;  // already marked (by this panel, or another's)
    r->outline = c;
    obrysy_.emplace_back(r);
  }
}

void ObjektTouchObrys::Zrus() {
  for (const auto& r : obrysy_)
    if (eng::MeshRenderer* p = r.Get()) p->outline = eng::Color::Clear();
  obrysy_.clear();
  oznaceny_ = nullptr;
}

void ObjektTouchObrys::OnDisable() { Zrus(); }
void ObjektTouchObrys::OnDestroy() { Zrus(); }

}  // namespace tabletop
