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

// Whether o is on a window's object or below one. `okna` holds every window on an active
// object, and o (a control found on an active object) has only active ancestors: any window
// above it is among them.
bool VOkne(const eng::SceneObject& o, const std::vector<DialogOkno*>& okna) {
  for (const eng::SceneObject* p = &o; p != nullptr; p = p->Parent())
    for (const DialogOkno* d : okna)
      if (&d->Owner() == p) return true;
  return false;
}

}  // namespace

void MistoHlasek::LateUpdate() {
  std::vector<DialogOkno*> okna = GetWorld().FindObjectsOfType<DialogOkno>();
  std::erase_if(umistena_, [](const eng::Ref<DialogOkno>& r) { return !r; });
  if (okna.empty()) return;

  // The controls on the screen now (a window's own OK button is not one of them).
  std::vector<Plocha> ovladace;
  for (const eng::Selectable* s : GetWorld().FindObjectsOfType<eng::Selectable>())
    if (s->IsInteractable() && !VOkne(s->Owner(), okna))
      if (const eng::RectTransform* rt = s->Owner().GetComponent<eng::RectTransform>())
        ovladace.push_back(NaObrazovce(*rt));

  for (DialogOkno* d : okna) {
    const bool nove =
        std::none_of(umistena_.begin(), umistena_.end(), [d](const eng::Ref<DialogOkno>& r) { return r.Get() == d; });
    if (!nove && d->GetStav() != DialogOkno::Stav::Zobrazeno) continue;
    eng::RectTransform* okno = d->Owner().GetComponent<eng::RectTransform>();
    if (nove) umistena_.emplace_back(d);
    if (okno == nullptr) continue;
    // Measured at full size: the window may still be growing in.
    eng::Transform& t = okno->GetTransform();
    const eng::Vec3 meritko = t.LocalScale();
    t.SetLocalScale({1, 1, 1});
    auto prekryvy = [&] {
      float prekryv = 0;
      const Plocha p = NaObrazovce(*okno);
      for (const Plocha& o : ovladace) prekryv += Prekryv(p, o);
      return prekryv;
    };
    // A window already placed moves only when a control came under it (a card opened) and
    // another place is free of controls.
    if (nove || prekryvy() > 0) {
      const eng::Vec2 bylo = okno->AnchoredPosition(), byloVelikost = okno->SizeDelta();
      size_t nejlepsi = 0;
      float nejmene = -1;
      for (size_t i = 0; i < mista.size(); ++i) {
        okno->SetAnchoredPosition(mista[i].pozice);
        okno->SetSizeDelta({mista[i].sirka, byloVelikost.y});
        const float prekryv = prekryvy();
        if (nejmene < 0 || prekryv < nejmene) {
          nejmene = prekryv;
          nejlepsi = i;
        }
        if (prekryv == 0) break;
      }
      if (nove || nejmene == 0) {
        okno->SetAnchoredPosition(mista[nejlepsi].pozice);
        okno->SetSizeDelta({mista[nejlepsi].sirka, byloVelikost.y});
        zvolene_ = static_cast<int>(nejlepsi);
      } else {
        okno->SetAnchoredPosition(bylo);
        okno->SetSizeDelta(byloVelikost);
      }
    }
    t.SetLocalScale(meritko);
  }
}

}  // namespace tabletop::content
