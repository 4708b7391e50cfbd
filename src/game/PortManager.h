#pragma once
// PortManager: a variant switch. Proved() (also on the first frame when autoProved), only while
// `aktivni`: shows the objects of `zobraz`, hides those of `schovej`, moves each GUITransform
// entry's rect transform to its anchored position and, when the asset store (PortZasobnik)
// exists, activates `objekt`, and gives every `meshRenderer` (its own material) and every
// `rawImage` (also activated) the store's texture number `textureIndex`. An index outside the
// store's textures logs and leaves the textures alone.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace eng {
class MeshRenderer;
class RawImage;
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tabletop {

class PortManager : public eng::Component {
 public:
  struct GUITransformNastaveni {
    eng::Ref<eng::RectTransform> rectTransform;
    eng::Vec2 pozice;  // anchored position to set
  };

  std::string popis;
  bool autoProved = false;  // apply on the first frame
  bool aktivni = true;
  std::vector<eng::Ref<eng::SceneObject>> zobraz;
  std::vector<eng::Ref<eng::SceneObject>> schovej;
  std::vector<GUITransformNastaveni> GUITransform;
  int textureIndex = 0;
  std::vector<eng::Ref<eng::SceneObject>> objekt;
  std::vector<eng::Ref<eng::MeshRenderer>> meshRenderer;
  std::vector<eng::Ref<eng::RawImage>> rawImage;

  static eng::WorldValue<bool> initDeaktivace;  // carried; nothing reads it

  void Proved();

  void Start() override;
};

}  // namespace tabletop
