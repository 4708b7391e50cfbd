/*
 * Decides where the panel should lie on screen and expresses that place as a pivot. Each
 * LateUpdate projects the object and the obstacles to screen rectangles, then scores four sides
 * with five slides each by weighted covered area plus distance. The winner replaces the remembered
 * strana_ and posun_ only when clearly cheaper. Placement uses the box around the panel and its
 * children, whereas a pivot refers to the panel's own rectangle, so both are measured.
 */
#include "touch/ObjektTouchPanelMisto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchManager.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop {

namespace {

float Prekryv(const eng::Rect& a, const eng::Rect& b) {
  float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
  float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
  // Rectangles that lie apart give a negative w or h; testing both keeps two negatives from
  // multiplying into a positive area. Squares of side 10 at (0,0) and (6,8) overlap by 4 x 2 = 8.
  return w > 0 && h > 0 ? w * h : 0;
}

eng::Rect Obdelnik(const eng::RectTransform& rt) {
  std::array<eng::Vec3, 4> c = rt.GetWorldCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  // Taking extremes over all four corners gives an upright rectangle whatever the corner order,
  // even for a rotated element.
  for (const eng::Vec3& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return eng::Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

ObjektTouchPanelMisto::ObjektTouchPanelMisto(const ObjektTouchPanelMisto& other)
    : eng::Component(other), vyhniOvladani(other.vyhniOvladani), vyhniTag(other.vyhniTag), mezera(other.mezera) {}

bool ObjektTouchPanelMisto::ObdelnikNaObrazovce(const eng::Transform& objekt, eng::Rect& obdelnik) const {
  ObjektTouchManager* m = ObjektTouchManager::instance.Get();
  eng::Camera* k = m != nullptr ? m->VratKameru() : nullptr;
  if (k == nullptr) return false;
  bool neco = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (eng::MeshRenderer* r : objekt.Owner().GetComponentsInChildren<eng::MeshRenderer>()) {
    eng::Bounds b = r->WorldBounds();
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the sign on each axis, so 0 to 7 visit every corner of the
      // bounds; i = 5 gives +x, -y, +z.
      eng::Vec3 roh = b.center + eng::Vec3{(i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                           (i & 4) ? b.extents.z : -b.extents.z};
      eng::Vec3 s = k->WorldToScreenPoint(roh);
      // A corner behind the camera has no usable screen position. An object partly behind it is
      // therefore measured by its front corners alone.
      if (s.z <= 0) continue;
      if (!neco) {
        x0 = x1 = s.x;
        y0 = y1 = s.y;
        neco = true;
      }
      x0 = std::min(x0, s.x);
      y0 = std::min(y0, s.y);
      x1 = std::max(x1, s.x);
      y1 = std::max(y1, s.y);
    }
  }
  // Written only on success, so a caller can preset a fallback, as LateUpdate does.
  if (neco) obdelnik = eng::Rect::MinMax(x0, y0, x1, y1);
  return neco;
}

eng::Rect ObjektTouchPanelMisto::NaStrane(Strana s, float posun, eng::Rect o, eng::Vec2 v) const {
  const eng::Screen& screen = GetWorld().Service<eng::Screen>();
  const float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
  eng::Vec2 c = o.Center();
  eng::Vec2 min;
  switch (s) {
    // For v.x = 200 and c.x = 500, posun 0 starts the box at 400, -0.25 at 350 and 0.5 at 500.
    case Strana::Pod: min = {c.x - v.x * (0.5f - posun), o.y - mezera - v.y}; break;
    case Strana::Nad: min = {c.x - v.x * (0.5f - posun), o.YMax() + mezera}; break;
    case Strana::Vlevo: min = {o.x - mezera - v.x, c.y - v.y * (0.5f - posun)}; break;
    case Strana::Vpravo: min = {o.XMax() + mezera, c.y - v.y * (0.5f - posun)}; break;
  }
  // The inner max keeps the clamp range valid for a box larger than the screen, which then starts
  // at 0. Clamping can push the box back over the object; cena sees this because it scores the
  // clamped rectangle.
  min.x = std::clamp(min.x, 0.0f, std::max(0.0f, sw - v.x));
  min.y = std::clamp(min.y, 0.0f, std::max(0.0f, sh - v.y));
  return {min.x, min.y, v.x, v.y};
}

void ObjektTouchPanelMisto::LateUpdate() {
  ObjektTouchPanel* panel = GetComponent<ObjektTouchPanel>();
  eng::RectTransform* rt = GetComponent<eng::RectTransform>();
  ObjektTouchManager* m = ObjektTouchManager::instance.Get();
  eng::Camera* k = m != nullptr ? m->VratKameru() : nullptr;
  eng::Transform* o = panel != nullptr ? panel->Objekt() : nullptr;
  if (rt == nullptr || k == nullptr || o == nullptr) return;

  // The panel's own rectangle and the box of everything drawn for it (the caption strip
  // hangs under it), in pixels, relative to the panel's position.
  const eng::Rect vlastni = Obdelnik(*rt);
  eng::Rect box = vlastni;
  for (eng::RectTransform* d : Owner().GetComponentsInChildren<eng::RectTransform>()) {
    eng::Rect r = Obdelnik(*d);
    box = eng::Rect::MinMax(std::min(box.x, r.x), std::min(box.y, r.y), std::max(box.XMax(), r.XMax()),
                            std::max(box.YMax(), r.YMax()));
  }
  if (vlastni.width <= 0 || vlastni.height <= 0) return;

  eng::Vec3 s = k->WorldToScreenPoint(o->Position());
  if (s.z <= 0) return;
  eng::Rect objekt{s.x, s.y, 0, 0};
  // If this fails, the zero-sized rectangle at the object's screen point remains, and the panel is
  // placed around that point.
  ObdelnikNaObrazovce(*o, objekt);

  struct Prekazka {
    eng::Rect r;
    float vaha;
  };
  // vaha is the cost per covered square pixel: 4 for the object and tagged objects, 2 for
  // controls, 1 for other selectable objects. Covering 100 square pixels of a tagged object thus
  // costs as much as 400 of another selectable one.
  std::vector<Prekazka> prekazky{{objekt, 4}};
  if (!vyhniTag.empty())
    for (eng::SceneObject* x : GetWorld().FindObjectsWithTag(vyhniTag)) {
      eng::Rect r;
      if (ObdelnikNaObrazovce(x->GetTransform(), r)) prekazky.push_back({r, 4});
    }
  // The other placed objects, lightly: better over one of them than over the car or a control.
  std::vector<const eng::Transform*> jine;
  for (ObjektTouchCollider* c : GetWorld().FindObjectsOfType<ObjektTouchCollider>()) {
    const eng::Transform* t = c->PosilanyObjekt();
    // Several colliders can share one PosilanyObjekt; counting it once keeps its weight from
    // multiplying.
    if (t == o || std::find(jine.begin(), jine.end(), t) != jine.end()) continue;
    jine.push_back(t);
    eng::Rect r;
    if (ObdelnikNaObrazovce(*t, r)) prekazky.push_back({r, 1});
  }
  if (eng::SceneObject* hud = vyhniOvladani.Get())
    for (eng::Selectable* v : hud->GetComponentsInChildren<eng::Selectable>()) {
      if (v->GetTransform().IsChildOf(GetTransform())) continue;  // the panel's own buttons
      if (eng::RectTransform* r = v->GetComponent<eng::RectTransform>()) prekazky.push_back({Obdelnik(*r), 2});
    }

  // What a place covers, weighted, plus a little for every pixel it lies from the object, so
  // that of two places covering nothing the nearer wins.
  auto cena = [&](Strana st, float posun) {
    eng::Rect kam = NaStrane(st, posun, objekt, box.Size());
    // A centre 100 px away adds 2000, as much as covering 500 square pixels at weight 4.
    float c = 20 * eng::Vec2::Distance(kam.Center(), objekt.Center());
    for (const Prekazka& p : prekazky) c += p.vaha * Prekryv(kam, p.r);
    return c;
  };
  const Strana strany[4] = {Strana::Pod, Strana::Nad, Strana::Vpravo, Strana::Vlevo};
  const float posuny[5] = {0, -0.25f, 0.25f, -0.5f, 0.5f};
  Strana nejlepsi = strany[0];
  float nejlepsiPosun = 0;
  float nejnizsi = std::numeric_limits<float>::max();
  for (Strana st : strany)
    for (float p : posuny)
      if (float c = cena(st, p); c < nejnizsi) {
        nejnizsi = c;
        nejlepsi = st;
        nejlepsiPosun = p;
      }
  // Keep the place unless the best one covers clearly less (a tenth of the panel).
  if (!zvoleno_ || nejnizsi < cena(strana_, posun_) - 0.1f * box.width * box.height) {
    strana_ = nejlepsi;
    posun_ = nejlepsiPosun;
  }
  zvoleno_ = true;

  // The pivot that puts the box there once the follow routine has the pivot on the object's
  // screen point.
  eng::Rect kam = NaStrane(strana_, posun_, objekt, box.Size());
  // Shifts from the box's corner to the panel's own corner, since children may extend past the
  // panel on any side.
  eng::Vec2 vlastniMin = kam.Min() + (vlastni.Min() - box.Min());
  // The pivot may fall outside 0 to 1: with s.y = 300, vlastniMin.y = 150 and a height of 100 it
  // is 1.5, which hangs the panel below the point. The earlier check for a positive width and
  // height keeps these divisions valid.
  eng::Vec2 pivot{(s.x - vlastniMin.x) / vlastni.width, (s.y - vlastniMin.y) / vlastni.height};
  if ((pivot - rt->Pivot()).SqrMagnitude() > 1e-8f) rt->SetPivot(pivot);  // an unchanged pivot re-lays nothing out
}

}  // namespace tabletop
