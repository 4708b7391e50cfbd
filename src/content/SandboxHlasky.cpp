#include "content/SandboxHlasky.h"

#include <algorithm>

#include "gui/DialogOkno.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace tabletop::content {
namespace {

struct Plocha {
  float x0, y0, x1, y1;
};

Plocha NaObrazovce(const eng::RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

float Prekryv(const Plocha& a, const Plocha& b) {
  const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

bool VOkne(const eng::SceneObject& o) {
  for (const eng::SceneObject* p = &o; p != nullptr; p = p->Parent())
    if (p->GetComponent<DialogOkno>() != nullptr) return true;
  return false;
}

}  // namespace

void MistoHlasek::LateUpdate() {
  std::vector<DialogOkno*> nova;
  for (DialogOkno* d : GetWorld().FindObjectsOfType<DialogOkno>())
    if (std::none_of(umistena_.begin(), umistena_.end(), [d](const eng::Ref<DialogOkno>& r) { return r.Get() == d; }))
      nova.push_back(d);
  if (nova.empty()) return;
  std::erase_if(umistena_, [](const eng::Ref<DialogOkno>& r) { return !r; });

  // The controls on the screen now (a window's own OK button is not one of them).
  std::vector<Plocha> ovladace;
  for (const eng::Selectable* s : GetWorld().FindObjectsOfType<eng::Selectable>())
    if (s->IsInteractable() && !VOkne(s->Owner()))
      if (const eng::RectTransform* rt = s->Owner().GetComponent<eng::RectTransform>())
        ovladace.push_back(NaObrazovce(*rt));

  for (DialogOkno* d : nova) {
    umistena_.emplace_back(d);
    eng::RectTransform* okno = d->Owner().GetComponent<eng::RectTransform>();
    if (okno == nullptr) continue;
    // Measured at full size: the window may still be growing in.
    eng::Transform& t = okno->GetTransform();
    const eng::Vec3 meritko = t.LocalScale();
    t.SetLocalScale({1, 1, 1});
    size_t nejlepsi = 0;
    float nejmene = -1;
    for (size_t i = 0; i < mista.size(); ++i) {
      okno->SetAnchoredPosition(mista[i].pozice);
      okno->SetSizeDelta({mista[i].sirka, okno->SizeDelta().y});
      const Plocha p = NaObrazovce(*okno);
      float prekryv = 0;
      for (const Plocha& o : ovladace) prekryv += Prekryv(p, o);
      if (nejmene < 0 || prekryv < nejmene) {
        nejmene = prekryv;
        nejlepsi = i;
      }
      if (prekryv == 0) break;
    }
    t.SetLocalScale(meritko);
    okno->SetAnchoredPosition(mista[nejlepsi].pozice);
    okno->SetSizeDelta({mista[nejlepsi].sirka, okno->SizeDelta().y});
    zvolene_ = static_cast<int>(nejlepsi);
  }
}

}  // namespace tabletop::content
