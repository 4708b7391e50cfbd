/*
 * Insets one UI rectangle in Start by writing its two corner offsets. The orientation is read at
 * that moment only, so turning the screen later does not change the margins.
 */
#include "gui/GUIOkraje.h"

#include "input/PlatformyManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tabletop {

void GUIOkraje::Start() {
  if (!rectTransform)
    if (eng::RectTransform* own = GetComponent<eng::RectTransform>())
      rectTransform = eng::Ref<eng::RectTransform>(*own);
  eng::RectTransform* rt = rectTransform.Get();
  if (rt == nullptr) return;
  const eng::Screen& screen = GetWorld().Service<eng::Screen>();
  const bool editor = GetWorld().App().isEditor;
  bool landscape = false;
  if (editor) {
    // In the editor the window's shape decides, and a square counts as landscape: 800 x 800 gives
    // true.
    landscape = screen.width >= screen.height;
  } else {
    switch (screen.Orientation()) {
      case eng::ScreenOrientation::LandscapeLeft:
      case eng::ScreenOrientation::LandscapeRight: landscape = true; break;
      case eng::ScreenOrientation::Portrait:
      case eng::ScreenOrientation::PortraitUpsideDown: landscape = false; break;
      default: return;
    }
    // Reached only outside the editor, so a simulation saved in the scene is dropped before the
    // tests below and only the real TV test can match.
    debug.typ = Typ::Vypnuto;
  }
  if (debug.typ == Typ::iPhoneX) {
    rt->SetOffsetMin(landscape ? eng::Vec2{60, 0} : eng::Vec2{0, 120});
    rt->SetOffsetMax(landscape ? eng::Vec2{-60, 0} : eng::Vec2{0, -120});
  } else if (PlatformyManager::MamTV() || debug.typ == Typ::TV) {
    rt->SetOffsetMin({20, 20});
    rt->SetOffsetMax({-20, -20});
  }
}

}  // namespace tabletop
