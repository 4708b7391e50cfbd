#pragma once
// The sandbox's editing helpers around the manipulation panel of a selected object:
//   - on the panel template: the outline of the selected object (ObjektTouchObrys), the
//     two-finger pinch and twist (ObjektTouchDvaPrsty), the push-out of overlaps
//     (ObjektTouchVytlaceni: other objects and the floor's rim), the marks of the active
//     gesture (a yellow frame on its button) and a caption strip under the panel (the
//     two-finger hint, then what the running gesture does) and the choice of the side the
//     panel hangs on (ObjektTouchPanelMisto: clear of the object, the car and the HUD's
//     controls);
//   - on the main panel: the "Undo" chip of a delete (ObjektTouchZpet, 4 s).
#include <vector>

#include "platform/core/World.h"

namespace tabletop {
class ObjektTouchPanel;
class ObjektTouchZpet;
}  // namespace tabletop

namespace tabletop::content {

// Adds the helpers to the panel template `sablona` (its ObjektTouchPanel `panel`, whose
// gesture buttons "Posun", "Rotace" and "Velikost" exist already).
void PridejUpravyPanelu(eng::World& w, eng::SceneObject& sablona, ObjektTouchPanel& panel);

// Lets the panel template `sablona` pick the side of the object it hangs on, clear of the
// object, the car and the controls of `hud` (the main panel).
void PridejMistoPanelu(eng::SceneObject& sablona, eng::SceneObject& hud);

// The panel's delete through the undo (for the delete button: ObjektTouchZpet's Smaz when the
// scene has one, else the panel's own delete).
void SmazSNabidkouZpet(ObjektTouchPanel& panel);

// The undo of deletes with its chip on the main panel, clear of the top bar, the object
// buttons and the sliders; `sablony` are the object templates the placer makes copies of.
ObjektTouchZpet& PostavZpet(eng::World& w, eng::SceneObject& hlavniPanel,
                            const std::vector<eng::SceneObject*>& sablony);

}  // namespace tabletop::content
