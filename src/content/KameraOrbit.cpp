#include "content/KameraOrbit.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/ui/UiSystem.h"
#include "touch/ObjektTouchDvaPrsty.h"

namespace tabletop::content {

void KameraOrbit::Umisti() {
  naklon = std::clamp(naklon, minNaklon, maxNaklon);
  vzdalenost = std::clamp(vzdalenost, minVzdalenost, maxVzdalenost);
  eng::Quat smer = eng::Quat::Euler(naklon, otoceni, 0);
  GetTransform().SetPositionAndRotation(cil - smer * eng::Vec3::Forward() * vzdalenost, smer);
}

void KameraOrbit::LateUpdate() {
  const eng::Input& input = GetWorld().Service<eng::Input>();
  const eng::UiSystem& ui = GetWorld().Service<eng::UiSystem>();
  const std::vector<eng::Touch>& dotyky = input.Touches();
  bool zmena = false;

  // Only a finger that went down over the scene turns the camera: one on a slider, a button
  // or the object panel belongs to the UI.
  for (const eng::Touch& t : dotyky)
    if (t.phase == eng::TouchPhase::Began && prst_ < 0 && dotyky.size() == 1 && !ui.IsPointerOverUi(t.fingerId))
      prst_ = t.fingerId;
  const eng::Touch* prst = prst_ >= 0 ? input.FindTouch(prst_) : nullptr;
  if (prst == nullptr || !prst->IsInProgress()) {
    prst_ = -1;
  } else if (dotyky.size() == 2) {
    // Pinch: the change of the two fingers' distance moves the camera in or out, unless the
    // fingers are resizing a selected object.
    for (const ObjektTouchDvaPrsty* g : GetWorld().FindObjectsOfType<ObjektTouchDvaPrsty>())
      if (g->Bezi()) return;
    const eng::Touch& a = dotyky[0];
    const eng::Touch& b = dotyky[1];
    float ted = eng::Vec2::Distance(a.position, b.position);
    float predtim = eng::Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    if (predtim > 1 && ted > 1) {
      vzdalenost *= predtim / ted;
      zmena = true;
    }
  } else if (prst->phase == eng::TouchPhase::Moved) {
    otoceni += prst->deltaPosition.x * citlivost;
    naklon -= prst->deltaPosition.y * citlivost;
    zmena = true;
  }
  if (float kolo = input.MouseScroll().y; kolo != 0 && !ui.IsAnyPointerOverUi()) {
    vzdalenost *= kolo > 0 ? 0.9f : 1.0f / 0.9f;
    zmena = true;
  }
  if (zmena) Umisti();
}

}  // namespace tabletop::content
