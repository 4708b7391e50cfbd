#pragma once
// The 3-D templates of the sandbox's placeable objects (see SandboxObjekty.h): inactive objects
// on layer 9 "Objekty" whose origin is the bottom centre of their footprint, so a placer puts
// them standing on the tapped floor point. Each has an ObjektTouchCollider on every collider
// the touch ray can hit (posilanyObjekt = the template's root, so the whole object is what the
// panel moves and what a layout stores) and snap points at the middle of its sides (ground
// level) and, for ramps and the platform, at their top edges: two objects put side by side or
// a ramp put at the platform's edge join exactly when the panel's snap runs.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eng {
class Text;
}

namespace tabletop {
class GUILokalizaceText;
class NavMesh_Manager;
}  // namespace tabletop

namespace tabletop::content {

struct ObjektSablona {
  std::string nazev;  // template name = placer entry = saved layout name
  eng::SceneObject* sablona = nullptr;
};

// What the race gate's copies share: the HUD lap text and its two caption translations.
struct BranaHUD {
  eng::Text* text = nullptr;
  GUILokalizaceText* rekord = nullptr;
  GUILokalizaceText* soucasny = nullptr;
};

// Builds every template under `parent`; the chaser walks the hunting point set `body`.
std::vector<ObjektSablona> PostavSablonyObjektu(eng::World& w, eng::SceneObject& parent, const BranaHUD& hud,
                                                NavMesh_Manager& body);

}  // namespace tabletop::content
