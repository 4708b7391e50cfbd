#pragma once
// ObjektTouchObrys (outline): on a manipulation panel (ObjektTouchPanel, same object), marks
// every mesh renderer of the panel's object with an outline of `barva` while the panel lives,
// so the player sees which object the panel acts on; in `barvaPrekryvu` while the panel's
// push-out (ObjektTouchVytlaceni, same object) says the object, still in the player's hands,
// reaches into something and will be pushed out when let go. The marks go when the panel
// goes (or turns to another object); renderers added to the object later are marked too.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class MeshRenderer;
class Transform;
}  // namespace eng

namespace tabletop {

class ObjektTouchObrys : public eng::Component {
 public:
  eng::Color barva{1.0f, 0.82f, 0.2f, 1};          // a warm yellow, clear of the game's blues and oranges
  eng::Color barvaPrekryvu{1.0f, 0.25f, 0.2f, 1};  // red: in the way of something

  ObjektTouchObrys() = default;
  // Settings only: a copy has marked nothing.
  ObjektTouchObrys(const ObjektTouchObrys& other)
      : eng::Component(other), barva(other.barva), barvaPrekryvu(other.barvaPrekryvu) {}

  // The object whose renderers are marked now (null when none).
  eng::Transform* Oznaceny() const { return oznaceny_.Get(); }

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Zrus();

  eng::Ref<eng::Transform> oznaceny_;
  std::vector<eng::Ref<eng::MeshRenderer>> obrysy_;
};

}  // namespace tabletop
