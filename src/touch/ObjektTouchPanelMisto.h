#pragma once
// ObjektTouchPanelMisto (panel place): on a manipulation panel (ObjektTouchPanel, same
// object), picks the side of the selected object the panel hangs on - below, above, left or
// right of the object's outline on screen, slid along that side by up to half its length - so
// that it covers as little as it can of the object itself, of the objects tagged `vyhniTag`
// (the car), of the controls (every active selectable: buttons, sliders, toggles) under
// `vyhniOvladani` (the HUD with the driving sliders and the top bar) and, less, of the other
// selectable objects, and stays on the screen. The panel's follow routine keeps placing the
// panel's pivot on the object's screen point as before; this only moves the pivot, so the
// rectangle (with its children, the caption strip) lands on the chosen place. A place is kept
// until another covers clearly less, so the panel does not flicker while the object moves.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vec.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class ObjektTouchPanelMisto : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> vyhniOvladani;  // controls under it are kept clear of
  std::string vyhniTag;                      // world objects to keep clear of
  float mezera = 12;                         // pixels between the object and the panel

  enum class Strana { Pod, Nad, Vlevo, Vpravo };

  ObjektTouchPanelMisto() = default;
  // Settings only: a copy has chosen no side.
  ObjektTouchPanelMisto(const ObjektTouchPanelMisto& other);

  Strana Zvolena() const { return strana_; }
  // The screen rectangle (pixels) of everything drawn for a world object's mesh renderers as
  // the touch manager's camera sees it; false when none of it is in front of the camera.
  bool ObdelnikNaObrazovce(const eng::Transform& objekt, eng::Rect& obdelnik) const;

  void LateUpdate() override;

 private:
  // Where a box of `velikost` pixels goes on side s of the object's screen rectangle, slid along
  // that side by `posun` of its own length (0: centred on the object), kept on the screen.
  eng::Rect NaStrane(Strana s, float posun, eng::Rect objekt, eng::Vec2 velikost) const;

  Strana strana_ = Strana::Pod;
  float posun_ = 0;
  bool zvoleno_ = false;
};

}  // namespace tabletop
