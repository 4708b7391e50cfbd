#pragma once
// The sandbox's placeable objects and everything that acts on them, added to the sandbox scene
// by one call (PostavObjekty) after its floor, car placer and panels exist:
//   - the object templates (inactive, under "Sablony Objektu", layer 9 "Objekty", each with an
//     ObjektTouchCollider and its colliders, origin at the bottom centre, sized for the 25 cm
//     car on the 1.0 x 0.6 m floor): ramps, blocks, a wall, a cone, a barrel, a ball, a loop,
//     the race gate and the chaser (with its hunting point set and explosion template);
//   - "Placer objektu" (AR_Instance, one Collider entry per template, placed on the floor's
//     layer 8 with a finger tap) and the object panel: the "Objekty" panel (a strip along the
//     bottom edge with a tile per object, showing its template's picture) with the
//     AR_ObjektPanel that opens it when tracking is first found, and the "Objekty" button on
//     the main panel;
//   - touch selection: ObjektTouchManager with the floating manipulation panel template (move,
//     turn, resize by gesture on pointer down; bigger, smaller, snap, confirm, delete; it hangs
//     below the selected object) and the EngineObjekt action column (dynamic, drop, lift) at
//     the main panel's left edge, shown while a panel is open;
//   - the "Ulozit" panel: three save slots (TlacitkoUlozNacti, save and load each), the name
//     field, and EngineUlozNacti with its place-the-layout card on the main panel;
//   - the AR switches (AR_Menu: AR on / off, occlusion) as a card of the "Nastaveni" panel and
//     AR_LightEstimation on the sun ("Directional Light").
// Every visible text is localised in the game's eight languages (UiKit's MakeLabel).
#include <string>
#include <vector>

#include "content/UiKit.h"
#include "gui/PanelManager.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace eng {
class RectTransform;
}

namespace tabletop {
class AR_Instance;
class AR_Menu;
class AR_ObjektPanel;
class EngineObjekt;
class EngineUlozNacti;
class NavMesh_Manager;
class ObjektTouchManager;
}  // namespace tabletop

namespace tabletop::content {

inline constexpr const char* kObjektyPanel = "Objekty";  // the object list
inline constexpr const char* kUlozitPanel = "Ulozit";    // the save slots

// One placeable object: its template's name (which the saved layouts store) and its label in
// the eight languages (EN, SK, CZ, CN, SP, PT, JP, RU).
struct NazevObjektu {
  const char* sablona;
  Texty texty;
};
// The object table, in the object panel's order: the one place an object is named.
const std::vector<NazevObjektu>& TabulkaObjektu();

// The entry names of the object placer (the table's template names): what the object panel's
// buttons request.
const std::vector<std::string>& NazvyObjektu();

struct SandboxObjekty {
  // The panels to register with the scene's PanelManager ("Objekty", "Ulozit").
  std::vector<PanelManager::Panely> panely;
  eng::Ref<eng::SceneObject> sablony;  // "Sablony Objektu"
  eng::Ref<AR_Instance> placer;        // "Placer objektu"
  eng::Ref<eng::SceneObject> vyzva;    // the placing prompt ("UmistiObjekt")
  eng::Ref<AR_ObjektPanel> objektPanel;
  eng::Ref<ObjektTouchManager> touchManager;
  eng::Ref<EngineObjekt> akce;
  eng::Ref<EngineUlozNacti> ulozNacti;
  eng::Ref<AR_Menu> arMenu;
  eng::Ref<NavMesh_Manager> bodyHonu;  // the chasers' hunting point set
  // The object list's area and what hides the premium objects (for Engine's UI.scrollView and
  // premiumSchovej): the list leaves room for the reward button until it is widened.
  eng::Ref<eng::RectTransform> seznam;
  std::vector<eng::Ref<eng::SceneObject>> premiumSchovej;
};

// Takes back a pending object placement (the placer's requests) and hides its prompt `vyzva`.
// Returns whether one was pending.
bool ZrusUmisteni(AR_Instance& placer, eng::SceneObject* vyzva);

// Builds the above in the scene being built. `ui` is the canvas root holding `panely`,
// `hlavniPanel` the main panel (it gets the "Objekty" and "Ulozit" buttons at the top right,
// below "Settings", the lap text, the layout-placing card and the object action bar),
// `placerAut` the car placer. One tap places one thing: an object pick is refused (with a
// message) while the car or another object still waits for its tap, and touch selection
// pauses while an object waits, so the placing tap never also selects the object under it.
// The "Nastaveni" panel and "Directional Light" are looked up by name; a missing one is
// skipped with a warning.
SandboxObjekty PostavObjekty(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavniPanel, PanelManager& panely,
                             AR_Instance& placerAut);

}  // namespace tabletop::content
