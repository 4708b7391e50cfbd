#include "content/SandboxHlasky.h"

#include <algorithm>

#include "gui/DialogManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace tabletop::content {
namespace {

eng::RectTransform* Obdelnik(const eng::Ref<eng::Transform>& t) {
  return t ? t->Owner().GetComponent<eng::RectTransform>() : nullptr;
}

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

}  // namespace

void MistoHlasek::OnEnable() {
  // A sandbox started directly meets its dialog manager only after the bootstrap scenes:
  // nothing to move then, the reload that follows moves them.
  DialogManager* d = DialogManager::instance.Get();
  if (d == nullptr) return;
  const eng::Ref<eng::Transform> sablony[2] = {d->dialogOkno, d->dialogOKOkno};
  for (size_t i = 0; i < 2; ++i)
    if (eng::RectTransform* rt = Obdelnik(sablony[i])) puvodni_[i] = {sablony[i], rt->AnchoredPosition(), rt->SizeDelta()};
  LateUpdate();
}

void MistoHlasek::Umisti(const Misto& m) {
  for (Puvodni& p : puvodni_) {
    if (eng::RectTransform* rt = Obdelnik(p.sablona)) {
      rt->SetAnchoredPosition(m.pozice);
      rt->SetSizeDelta({m.sirka, rt->SizeDelta().y});
    }
  }
}

void MistoHlasek::LateUpdate() {
  DialogManager* d = DialogManager::instance.Get();
  eng::RectTransform* okno = Obdelnik(puvodni_[0].sablona);
  if (d == nullptr || okno == nullptr) return;
  // The window as tall as the manager makes it.
  okno->SetSizeDelta({okno->SizeDelta().x, static_cast<float>(d->dialogVyska)});
  std::vector<Plocha> ovladace;
  for (const eng::Selectable* s : GetWorld().FindObjectsOfType<eng::Selectable>())
    if (s->IsInteractable())
      if (const eng::RectTransform* rt = s->Owner().GetComponent<eng::RectTransform>()) ovladace.push_back(NaObrazovce(*rt));
  int nejlepsi = 0;
  float nejmene = -1;
  for (size_t i = 0; i < mista.size(); ++i) {
    okno->SetAnchoredPosition(mista[i].pozice);
    okno->SetSizeDelta({mista[i].sirka, okno->SizeDelta().y});
    const Plocha p = NaObrazovce(*okno);
    float prekryv = 0;
    for (const Plocha& o : ovladace) prekryv += Prekryv(p, o);
    if (nejmene < 0 || prekryv < nejmene) {
      nejmene = prekryv;
      nejlepsi = static_cast<int>(i);
    }
    if (prekryv == 0) break;
  }
  zvolene_ = nejlepsi;
  Umisti(mista[static_cast<size_t>(nejlepsi)]);
}

void MistoHlasek::OnDisable() {
  for (Puvodni& p : puvodni_) {
    if (eng::RectTransform* rt = Obdelnik(p.sablona)) {
      rt->SetAnchoredPosition(p.pozice);
      rt->SetSizeDelta(p.velikost);
    }
    p.sablona = {};
  }
}

}  // namespace tabletop::content
