#include "content/SandboxSablonyObjektu.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "audio/Zvuk.h"
#include "content/Primitives.h"
#include "content/SandboxMazlicek.h"
#include "content/SandboxScene.h"
#include "content/SandboxZvukNarazu.h"
#include "game/EnemakSablona.h"
#include "game/EngineRace.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "touch/ObjektTouchCollider.h"

namespace tabletop::content {
namespace {

using MaterialPtr = std::shared_ptr<eng::Material>;

MaterialPtr Barva(const std::string& name, eng::Color c) { return std::make_shared<eng::Material>(name, c); }

// ---- meshes ------------------------------------------------------------------------------

// Flat-shaded mesh building: every face has its own vertices and normal; each face is a convex
// polygon, fanned into triangles wound clockwise seen from outside.
struct Stavitel {
  std::vector<eng::Vec3> v, n;
  std::vector<uint32_t> t;

  void Plocha(const std::vector<eng::Vec3>& body, eng::Vec3 normala) {
    const auto zaklad = static_cast<uint32_t>(v.size());
    for (const eng::Vec3& b : body) {
      v.push_back(b);
      n.push_back(normala);
    }
    for (uint32_t i = 1; i + 1 < body.size(); ++i) {
      eng::Vec3 a = body[0], b = body[i], c = body[i + 1];
      bool venku = eng::Vec3::Dot(eng::Vec3::Cross(b - a, c - a), normala) >= 0;
      t.insert(t.end(), {zaklad, zaklad + (venku ? i : i + 1), zaklad + (venku ? i + 1 : i)});
    }
  }
  std::shared_ptr<eng::Mesh> Mesh(const std::string& name) const {
    auto m = std::make_shared<eng::Mesh>();
    m->name = name;
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetTriangles(t);
    m->RecalculateBounds();
    return m;
  }
};

eng::Vec3 NormalaPlochy(eng::Vec3 a, eng::Vec3 b, eng::Vec3 c, eng::Vec3 venku) {
  eng::Vec3 n = eng::Vec3::Cross(b - a, c - a).Normalized();
  return eng::Vec3::Dot(n, venku) < 0 ? n * -1.0f : n;
}

// A wedge rising along +Z: footprint w x l centred on the origin, height h at the +Z end.
std::vector<eng::Vec3> KlinBody(float w, float l, float h) {
  float x = w * 0.5f, z = l * 0.5f;
  return {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {-x, h, z}, {x, h, z}};
}

std::shared_ptr<eng::Mesh> KlinMesh(float w, float l, float h) {
  std::vector<eng::Vec3> p = KlinBody(w, l, h);
  Stavitel s;
  s.Plocha({p[0], p[1], p[2], p[3]}, {0, -1, 0});
  s.Plocha({p[3], p[2], p[5], p[4]}, {0, 0, 1});
  s.Plocha({p[0], p[1], p[5], p[4]}, NormalaPlochy(p[0], p[1], p[5], {0, 1, -1}));
  s.Plocha({p[0], p[3], p[4]}, {-1, 0, 0});
  s.Plocha({p[1], p[2], p[5]}, {1, 0, 0});
  return s.Mesh("Klin");
}

// A cone of radius r and height h standing on the origin.
std::vector<eng::Vec3> KuzelBody(float r, float h, int strany) {
  std::vector<eng::Vec3> p;
  for (int i = 0; i < strany; ++i) {
    float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(strany);
    p.push_back({r * std::cos(a), 0, r * std::sin(a)});
  }
  p.push_back({0, h, 0});
  return p;
}

std::shared_ptr<eng::Mesh> KuzelMesh(float r, float h, int strany) {
  std::vector<eng::Vec3> p = KuzelBody(r, h, strany);
  const eng::Vec3 spicka = p.back();
  Stavitel s;
  std::vector<eng::Vec3> dno(p.begin(), p.end() - 1);
  s.Plocha(dno, {0, -1, 0});
  for (int i = 0; i < strany; ++i) {
    eng::Vec3 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % strany)];
    eng::Vec3 stred = (a + b) * 0.5f;
    s.Plocha({a, b, spicka}, NormalaPlochy(a, b, spicka, {stred.x, 0.3f * r, stred.z}));
  }
  return s.Mesh("Kuzel");
}

eng::MeshCollider& KonvexniCollider(eng::SceneObject& o, const std::vector<eng::Vec3>& body) {
  // A convex hull needs only the points; the triangles fan the first point to the rest.
  std::vector<int> tri;
  for (int i = 1; i + 1 < static_cast<int>(body.size()); ++i) tri.insert(tri.end(), {0, i, i + 1});
  eng::MeshCollider& mc = o.AddComponent<eng::MeshCollider>();
  mc.SetMesh(body, tri);
  mc.SetConvex(true);
  return mc;
}

// ---- objects -----------------------------------------------------------------------------

eng::SceneObject& Model(eng::World& w, eng::SceneObject& parent, const std::string& name,
                        const std::shared_ptr<eng::Mesh>& mesh, const MaterialPtr& material) {
  eng::SceneObject& o = w.CreateObject(name, &parent);
  o.SetLayer(kVrstvaObjekty);
  o.AddComponent<eng::MeshFilter>(mesh);
  o.AddComponent<eng::MeshRenderer>().SetSharedMaterial(material);
  return o;
}

// A visible box (no collider) of `size` centred at `center` under parent.
eng::SceneObject& Kvadr(eng::World& w, eng::SceneObject& parent, const std::string& name, eng::Vec3 center,
                        eng::Vec3 size, const MaterialPtr& material) {
  eng::SceneObject& o = Model(w, parent, name, eng::Mesh::Builtin(eng::PrimitiveType::Cube), material);
  o.GetTransform().SetLocalPosition(center);
  o.GetTransform().SetLocalScale(size);
  return o;
}

struct Stavba {
  eng::SceneObject* koren = nullptr;
  std::vector<ObjektTouchCollider*> dotykove;
  std::vector<eng::Ref<eng::Transform>> snap;

  // Makes `o` selectable: its touch collider sends the root.
  void Dotykovy(eng::SceneObject& o) {
    ObjektTouchCollider& tc = o.AddComponent<ObjektTouchCollider>();
    tc.posilanyObjekt = &koren->GetTransform();
    dotykove.push_back(&tc);
  }
  void Snap(eng::World& w, eng::Vec3 bod) {
    eng::SceneObject& s = w.CreateObject("Snap", koren);
    s.SetLayer(kVrstvaObjekty);
    s.GetTransform().SetLocalPosition(bod);
    snap.emplace_back(&s.GetTransform());
  }
  // The middle of the four sides of a footprint, at ground level.
  void SnapStrany(eng::World& w, float sx, float sz, float y = 0) {
    Snap(w, {-sx * 0.5f, y, 0});
    Snap(w, {sx * 0.5f, y, 0});
    Snap(w, {0, y, -sz * 0.5f});
    Snap(w, {0, y, sz * 0.5f});
  }
  eng::SceneObject& Hotovo() {
    for (ObjektTouchCollider* tc : dotykove) tc->snap = snap;
    return *koren;
  }
};

Stavba Koren(eng::World& w, eng::SceneObject& parent, const std::string& name) {
  Stavba s;
  s.koren = &w.CreateObject(name, &parent);
  s.koren->SetActive(false);
  s.koren->SetLayer(kVrstvaObjekty);
  return s;
}

eng::SceneObject& Rampa(eng::World& w, eng::SceneObject& parent, const std::string& name, float sirka, float delka,
                        float vyska, eng::Color barva) {
  Stavba s = Koren(w, parent, name);
  auto material = Barva(name, barva);
  Model(w, *s.koren, "Mesh", KlinMesh(sirka, delka, vyska), material);
  // A dark stripe across the top edge shows which way the ramp climbs.
  Kvadr(w, *s.koren, "Hrana", {0, vyska - 0.002f, delka * 0.5f - 0.004f}, {sirka * 1.002f, 0.006f, 0.008f},
        Barva(name + " Hrana", {0.12f, 0.14f, 0.22f, 1}));
  KonvexniCollider(*s.koren, KlinBody(sirka, delka, vyska));
  s.Dotykovy(*s.koren);
  s.SnapStrany(w, sirka, delka);
  s.Snap(w, {0, vyska, delka * 0.5f});
  return s.Hotovo();
}

// A box standing on the origin; the platform also gets snap points on its top edges.
eng::SceneObject& Blok(eng::World& w, eng::SceneObject& parent, const std::string& name, eng::Vec3 size,
                       eng::Color barva, bool horniSnap) {
  Stavba s = Koren(w, parent, name);
  Kvadr(w, *s.koren, "Mesh", {0, size.y * 0.5f, 0}, size, Barva(name, barva));
  eng::BoxCollider& box = s.koren->AddComponent<eng::BoxCollider>();
  box.SetSize(size);
  box.SetCenter({0, size.y * 0.5f, 0});
  s.Dotykovy(*s.koren);
  s.SnapStrany(w, size.x, size.z);
  if (horniSnap) s.SnapStrany(w, size.x, size.z, size.y);
  return s.Hotovo();
}

eng::SceneObject& Kuzel(eng::World& w, eng::SceneObject& parent) {
  const float r = 0.019f, h = 0.05f, podstava = 0.045f, tloustka = 0.005f;
  Stavba s = Koren(w, parent, "Kuzel");
  Kvadr(w, *s.koren, "Podstava", {0, tloustka * 0.5f, 0}, {podstava, tloustka, podstava},
        Barva("Kuzel Podstava", {0.15f, 0.15f, 0.18f, 1}));
  eng::SceneObject& telo = Model(w, *s.koren, "Mesh", KuzelMesh(r, h, 16), Barva("Kuzel", {1.0f, 0.45f, 0.08f, 1}));
  telo.GetTransform().SetLocalPosition({0, tloustka, 0});
  // The white band of a traffic cone.
  eng::SceneObject& pruh =
      Model(w, *s.koren, "Pruh", KuzelMesh(r * 0.62f, h * 0.38f, 16), Barva("Kuzel Pruh", {0.97f, 0.97f, 0.97f, 1}));
  pruh.GetTransform().SetLocalPosition({0, tloustka + h * 0.3f, 0});
  pruh.GetTransform().SetLocalScale({1.04f, 1, 1.04f});
  std::vector<eng::Vec3> body = KuzelBody(r, h + tloustka, 12);
  const float p = podstava * 0.5f;
  for (eng::Vec3 roh : {eng::Vec3{-p, 0, -p}, eng::Vec3{p, 0, -p}, eng::Vec3{p, 0, p}, eng::Vec3{-p, 0, p}})
    body.push_back(roh);
  KonvexniCollider(*s.koren, body);
  s.Dotykovy(*s.koren);
  s.SnapStrany(w, podstava, podstava);
  return s.Hotovo();
}

eng::SceneObject& Sud(eng::World& w, eng::SceneObject& parent) {
  const float r = 0.022f, h = 0.058f;
  Stavba s = Koren(w, parent, "Sud");
  eng::SceneObject& telo = Model(w, *s.koren, "Mesh", eng::Mesh::Builtin(eng::PrimitiveType::Cylinder),
                                 Barva("Sud", {0.20f, 0.68f, 0.42f, 1}));
  telo.GetTransform().SetLocalPosition({0, h * 0.5f, 0});
  telo.GetTransform().SetLocalScale({2 * r, h * 0.5f, 2 * r});
  auto obruc = Barva("Sud Obruc", {0.10f, 0.35f, 0.22f, 1});
  for (float y : {0.22f, 0.78f}) {
    eng::SceneObject& o = Model(w, *s.koren, "Obruc", eng::Mesh::Builtin(eng::PrimitiveType::Cylinder), obruc);
    o.GetTransform().SetLocalPosition({0, h * y, 0});
    o.GetTransform().SetLocalScale({2 * r * 1.06f, 0.004f, 2 * r * 1.06f});
  }
  std::vector<eng::Vec3> body;
  std::vector<eng::Vec3> kruh = KuzelBody(r, 0, 12);
  kruh.pop_back();  // the apex
  for (float y : {0.0f, h})
    for (eng::Vec3 b : kruh) body.push_back({b.x, y, b.z});
  KonvexniCollider(*s.koren, body);
  s.Dotykovy(*s.koren);
  s.SnapStrany(w, 2 * r, 2 * r);
  return s.Hotovo();
}

eng::SceneObject& Mic(eng::World& w, eng::SceneObject& parent) {
  const float r = 0.024f;
  Stavba s = Koren(w, parent, "Mic");
  eng::SceneObject& telo = Model(w, *s.koren, "Mesh", eng::Mesh::Builtin(eng::PrimitiveType::Sphere),
                                 Barva("Mic", {0.95f, 0.30f, 0.58f, 1}));
  telo.GetTransform().SetLocalPosition({0, r, 0});
  telo.GetTransform().SetLocalScale({2 * r, 2 * r, 2 * r});
  eng::SceneObject& pas = Model(w, *s.koren, "Pas", eng::Mesh::Builtin(eng::PrimitiveType::Cylinder),
                                Barva("Mic Pas", {1.0f, 0.92f, 0.35f, 1}));
  pas.GetTransform().SetLocalPosition({0, r, 0});
  pas.GetTransform().SetLocalScale({2 * r * 1.01f, 0.005f, 2 * r * 1.01f});
  eng::SphereCollider& sc = s.koren->AddComponent<eng::SphereCollider>();
  sc.SetRadius(r);
  sc.SetCenter({0, r, 0});
  s.Dotykovy(*s.koren);
  s.SnapStrany(w, 2 * r, 2 * r);
  return s.Hotovo();
}

// A loop the car can attempt: a ring of thin box segments in the Y-Z plane, its inside a
// driving surface, drifting sideways by two lane widths over the turn so the way in (at -X)
// passes clear of the way down (at +X).
eng::SceneObject& Smycka(eng::World& w, eng::SceneObject& parent) {
  const float polomer = 0.12f, sirka = 0.10f, tloustka = 0.005f;
  const int segmenty = 28;
  Stavba s = Koren(w, parent, "Smycka");
  auto material = Barva("Smycka", {0.22f, 0.78f, 0.92f, 1});
  auto pruh = Barva("Smycka Pruh", {0.97f, 0.97f, 1.0f, 1});
  const float r = polomer + tloustka * 0.5f;
  const float delka = 2 * std::numbers::pi_v<float> * r / segmenty * 1.08f;
  const float vyskaStredu = polomer + tloustka;
  for (int i = 0; i < segmenty; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segmenty);
    float uhel = 360.0f * t;
    float rad = uhel * std::numbers::pi_v<float> / 180.0f;
    eng::SceneObject& seg = w.CreateObject("Segment" + std::to_string(i), s.koren);
    seg.SetLayer(kVrstvaObjekty);
    seg.GetTransform().SetLocalPosition({(t - 0.5f) * 2 * sirka, vyskaStredu - r * std::cos(rad), r * std::sin(rad)});
    seg.GetTransform().SetLocalRotation(eng::Quat::Euler(-uhel, 0, 0));
    Kvadr(w, seg, "Mesh", {}, {sirka, tloustka, delka}, i % 2 == 0 ? material : pruh);
    seg.AddComponent<eng::BoxCollider>().SetSize({sirka, tloustka, delka});
    s.Dotykovy(seg);
  }
  s.SnapStrany(w, 3 * sirka, 2 * r);
  return s.Hotovo();
}

// A jump through a ring of fire: a ramp, and past its top edge a flaming ring standing across
// the way on two posts. The ring and posts are for the look only (the car flies through
// them); the ramp is the solid, selectable part.
eng::SceneObject& OhnivySkok(eng::World& w, eng::SceneObject& parent) {
  const float sirka = 0.10f, delka = 0.14f, vyska = 0.035f;
  const float polomer = 0.07f, tloustka = 0.01f, zKruhu = delka * 0.5f + 0.11f, yKruhu = vyska + polomer + 0.015f;
  const int segmenty = 24;
  Stavba s = Koren(w, parent, "OhnivySkok");
  Model(w, *s.koren, "Mesh", KlinMesh(sirka, delka, vyska), Barva("OhnivySkok", {0.30f, 0.30f, 0.36f, 1}));
  KonvexniCollider(*s.koren, KlinBody(sirka, delka, vyska));
  s.Dotykovy(*s.koren);
  const MaterialPtr plamen[] = {Barva("Plamen 1", {1.0f, 0.42f, 0.08f, 1}), Barva("Plamen 2", {1.0f, 0.78f, 0.16f, 1}),
                                Barva("Plamen 3", {0.92f, 0.16f, 0.06f, 1})};
  const float r = polomer + tloustka * 0.5f;
  const float delkaSegmentu = 2 * std::numbers::pi_v<float> * r / segmenty * 1.1f;
  for (int i = 0; i < segmenty; ++i) {
    const float uhel = 360.0f * static_cast<float>(i) / static_cast<float>(segmenty);
    const float rad = uhel * std::numbers::pi_v<float> / 180.0f;
    eng::SceneObject& seg =
        Kvadr(w, *s.koren, "Plamen" + std::to_string(i), {r * std::sin(rad), yKruhu + r * std::cos(rad), zKruhu},
              {delkaSegmentu, tloustka * (i % 2 ? 1.0f : 1.8f), tloustka}, plamen[i % 3]);
    seg.GetTransform().SetLocalRotation(eng::Quat::Euler(0, 0, -uhel));
  }
  const auto sloup = Barva("OhnivySkok Sloup", {0.12f, 0.14f, 0.22f, 1});
  for (float x : {-r - tloustka, r + tloustka})
    Kvadr(w, *s.koren, "Sloup", {x, yKruhu * 0.5f, zKruhu}, {0.006f, yKruhu, 0.006f}, sloup);
  s.SnapStrany(w, sirka, delka);
  return s.Hotovo();
}

// The race gate: two posts and a bar (solid, selectable), the lap trigger between the posts,
// the start beep and the record applause (procedural clips), and the record's burst of sparks.
eng::SceneObject& Brana(eng::World& w, eng::SceneObject& parent, const BranaHUD& hud) {
  const float svetlost = 0.17f, vyska = 0.10f, sloup = 0.014f, hloubka = 0.02f, vyskaPole = 0.01f;
  Stavba s = Koren(w, parent, "Brana");
  auto bila = Barva("Brana", {0.97f, 0.97f, 1.0f, 1});
  auto cervena = Barva("Brana Pruh", {0.91f, 0.22f, 0.28f, 1});
  auto cerna = Barva("Brana Sachovnice", {0.10f, 0.10f, 0.12f, 1});
  for (float strana : {-1.0f, 1.0f}) {
    eng::SceneObject& o = w.CreateObject(strana < 0 ? "SloupL" : "SloupP", s.koren);
    o.SetLayer(kVrstvaObjekty);
    o.GetTransform().SetLocalPosition({strana * (svetlost + sloup) * 0.5f, vyska * 0.5f, 0});
    Kvadr(w, o, "Mesh", {}, {sloup, vyska, sloup}, bila);
    for (float y : {-0.3f, 0.0f, 0.3f})
      Kvadr(w, o, "Pruh", {0, y * vyska, 0}, {sloup * 1.05f, vyska * 0.1f, sloup * 1.05f}, cervena);
    o.AddComponent<eng::BoxCollider>().SetSize({sloup, vyska, sloup});
    s.Dotykovy(o);
  }
  eng::SceneObject& pricka = w.CreateObject("Pricka", s.koren);
  pricka.SetLayer(kVrstvaObjekty);
  const float sirka = svetlost + 2 * sloup;
  pricka.GetTransform().SetLocalPosition({0, vyska + vyskaPole, 0});
  // A chequered banner.
  const int pole = 10;
  for (int i = 0; i < pole; ++i)
    for (int j = 0; j < 2; ++j)
      Kvadr(w, pricka, "Pole",
            {(static_cast<float>(i) + 0.5f) / pole * sirka - sirka * 0.5f, (j - 0.5f) * vyskaPole, 0},
            {sirka / pole, vyskaPole, hloubka}, (i + j) % 2 == 0 ? bila : cerna);
  pricka.AddComponent<eng::BoxCollider>().SetSize({sirka, 2 * vyskaPole, hloubka});
  s.Dotykovy(pricka);

  eng::BoxCollider& spoust = s.koren->AddComponent<eng::BoxCollider>();
  spoust.SetSize({svetlost, vyska, 0.03f});
  spoust.SetCenter({0, vyska * 0.5f, 0});
  spoust.SetTrigger(true);

  eng::SceneObject& zvuky = w.CreateObject("Zvuky", s.koren);
  eng::AudioSource& source = zvuky.AddComponent<eng::AudioSource>();
  source.playOnAwake = false;
  Zvuk& beep = w.CreateObject("Beep", s.koren).AddComponent<Zvuk>();
  beep.zvuk = {eng::SynthBeep(988.0f, 0.18f)};
  beep.audioSource = &source;
  Zvuk& potlesk = w.CreateObject("Potlesk", s.koren).AddComponent<Zvuk>();
  potlesk.zvuk = {eng::SynthApplause(2.5f)};
  potlesk.audioSource = &source;

  eng::SceneObject& jiskry = w.CreateObject("Castice", s.koren);
  jiskry.GetTransform().SetLocalPosition({0, vyska + 2 * vyskaPole, 0});
  jiskry.GetTransform().SetLocalRotation(eng::Quat::Euler(-90, 0, 0));  // the cone opens upwards
  eng::ParticleSystem& castice = jiskry.AddComponent<eng::ParticleSystem>();
  castice.main.playOnAwake = false;
  castice.main.loop = false;
  castice.main.startLifetimeMin = 0.6f;
  castice.main.startLifetimeMax = 1.2f;
  castice.main.startSpeedMin = 0.25f;
  castice.main.startSpeedMax = 0.6f;
  castice.main.startSizeMin = 0.006f;
  castice.main.startSizeMax = 0.012f;
  castice.main.startColor = {1.0f, 0.85f, 0.25f, 1};
  castice.main.gravityModifier = 0.08f;
  castice.main.simulationSpace = eng::ParticleSimulationSpace::World;
  castice.emission.rateOverTime = 0;
  castice.shape.angle = 40;
  castice.shape.radius = 0.035f;

  EngineRace& race = s.koren->AddComponent<EngineRace>();
  race.text = hud.text;
  race.beep = &beep;
  race.aplause = &potlesk;
  race.castice = &castice;
  race.lokalizace.rekord = hud.rekord;
  race.lokalizace.soucasny = hud.soucasny;

  s.SnapStrany(w, sirka, hloubka);
  return s.Hotovo();
}

}  // namespace

std::vector<ObjektSablona> PostavSablonyObjektu(eng::World& w, eng::SceneObject& parent, const BranaHUD& hud,
                                                NavMesh_Manager& body) {
  // Sizes are in proportion to the toy car (12.5 cm long, 7 cm wide, AutoLadeni): ramps and
  // the loop's lane are 10 cm wide, the gate's opening 17 cm, and the largest object, the loop
  // (30 x 25 cm, 25 cm high), leaves most of the 1.0 x 0.6 m floor free to drive on.
  std::vector<ObjektSablona> out;
  auto pridej = [&out](eng::SceneObject& o) { out.push_back({o.Name(), &o}); };
  pridej(Rampa(w, parent, "RampaNizka", 0.10f, 0.15f, 0.024f, {0.25f, 0.52f, 0.96f, 1}));
  pridej(Rampa(w, parent, "RampaStrma", 0.10f, 0.12f, 0.045f, {0.96f, 0.36f, 0.26f, 1}));
  // The small solid objects knock when the car hits them.
  const eng::AudioClipPtr naraz = KlipNarazu();
  auto zvucny = [&](eng::SceneObject& o) {
    PridejZvukNarazu(o, naraz);
    pridej(o);
  };
  zvucny(Blok(w, parent, "Plosina", {0.11f, 0.045f, 0.09f}, {1.0f, 0.78f, 0.22f, 1}, true));
  zvucny(Blok(w, parent, "Kostka", {0.035f, 0.035f, 0.035f}, {0.35f, 0.84f, 0.62f, 1}, false));
  zvucny(Blok(w, parent, "Zed", {0.20f, 0.03f, 0.018f}, {0.58f, 0.42f, 0.88f, 1}, false));
  zvucny(Kuzel(w, parent));
  zvucny(Sud(w, parent));
  zvucny(Mic(w, parent));
  pridej(Smycka(w, parent));
  pridej(OhnivySkok(w, parent));
  pridej(Brana(w, parent, hud));
  // The chaser is placed like the objects; it hunts the car on its own and is not selectable
  // (its layer is "Ignore Raycast" throughout, so touches pass it).
  eng::SceneObject& exploze = VytvorExplozi(w, &parent);
  pridej(VytvorEnemaka(w, body, exploze, {}, &parent));
  pridej(VytvorMazlicka(w, parent));
  return out;
}

}  // namespace tabletop::content
