#include "content/SandboxZamerovac.h"

#include <cmath>
#include <vector>

#include "ar/AR_Instance.h"
#include "ar/AR_Zamerovac.h"
#include "content/UiKit.h"
#include "gui/DialogManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace tabletop::content {
namespace {

//                        EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kMimoPodlahu{"Not here: tap the floor",        "Tu nie: ťukni na podlahu", "Tady ne: ťukni na podlahu",
                         "不能放这里：请点击地面",         "Aquí no: toca el suelo",   "Aqui não: toque no chão",
                         "ここには置けません：床をタップ", "Не сюда: нажми на пол"};

constexpr float kPolomer = 0.035f;  // world units: the ring's outer radius
constexpr int kUseky = 48;

// Adds the triangle so that it faces +Y (clockwise seen from above, the renderer's front).
void Trojuhelnik(std::vector<uint32_t>& t, const std::vector<eng::Vec3>& v, uint32_t a, uint32_t b, uint32_t c) {
  const eng::Vec3 ab = v[b] - v[a], ac = v[c] - v[a];
  const float kolmo = ab.x * ac.z - ab.z * ac.x;  // > 0: counter-clockwise seen from above
  if (kolmo > 0) t.insert(t.end(), {a, c, b});
  else t.insert(t.end(), {a, b, c});
}

}  // namespace

const GUILokalizaceManager::Preklady& TextOdmitnuti() { return kMimoPodlahu; }

std::shared_ptr<eng::Mesh> MeshZamerovace(float vnitrni, float tecka) {
  std::vector<eng::Vec3> v;
  std::vector<eng::Color> barvy;
  std::vector<uint32_t> t;
  // An annulus from r0 to r1 (r0 0: a disc) in one vertex colour.
  auto mezikruzi = [&](float r0, float r1, eng::Color barva, int useky) {
    const uint32_t prvni = static_cast<uint32_t>(v.size());
    for (int i = 0; i < useky; ++i) {
      const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(useky);
      const float c = std::cos(a), s = std::sin(a);
      v.push_back({c * r1, 0, s * r1});
      v.push_back({c * r0, 0, s * r0});
      barvy.insert(barvy.end(), {barva, barva});
    }
    for (int i = 0; i < useky; ++i) {
      const uint32_t o0 = prvni + static_cast<uint32_t>(2 * i), i0 = o0 + 1;
      const uint32_t o1 = prvni + static_cast<uint32_t>(2 * ((i + 1) % useky)), i1 = o1 + 1;
      Trojuhelnik(t, v, o0, o1, i1);
      if (r0 > 0) Trojuhelnik(t, v, o0, i1, i0);
    }
  };
  // The colour band with a dark rim on both sides, so it reads on a light and on a green
  // surface alike; the material's colour tints the white parts.
  const eng::Color bila = eng::Color::White(), okraj{0.08f, 0.08f, 0.1f, 1};
  const float rim = (1 - vnitrni) * 0.17f;
  mezikruzi(1 - rim, 1, okraj, kUseky);
  mezikruzi(vnitrni + rim, 1 - rim, bila, kUseky);
  mezikruzi(vnitrni, vnitrni + rim, okraj, kUseky);
  if (tecka > 0) {
    mezikruzi(tecka, tecka * 1.45f, okraj, kUseky / 2);
    mezikruzi(0, tecka, bila, kUseky / 2);
  }
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->name = "Zamerovac";
  mesh->SetVertices(std::move(v));
  mesh->SetColors(std::move(barvy));
  mesh->SetTriangles(std::move(t));
  mesh->SetNormals(std::vector<eng::Vec3>(mesh->Vertices().size(), eng::Vec3::Up()));
  return mesh;
}

AR_Zamerovac& PostavZamerovac(eng::World& w, AR_Instance& placer) {
  eng::SceneObject& koren = w.CreateObject("Zamerovac");
  eng::SceneObject& znacka = w.CreateObject("Kruh", &koren);
  znacka.GetTransform().SetLocalScale({kPolomer, 1, kPolomer});
  znacka.AddComponent<eng::MeshFilter>(MeshZamerovace());
  eng::MeshRenderer& r = znacka.AddComponent<eng::MeshRenderer>();
  auto material = std::make_shared<eng::Material>("Zamerovac");
  material->lit = false;
  material->fog = false;
  r.SetSharedMaterial(material);
  r.shadowCastingMode = eng::ShadowCastingMode::Off;
  r.receiveShadows = false;
  r.SetEnabled(false);

  AR_Zamerovac& zamerovac = koren.AddComponent<AR_Zamerovac>();
  zamerovac.placer = eng::Ref<AR_Instance>(placer);
  zamerovac.znacka = eng::Ref<eng::MeshRenderer>(r);

  eng::AudioSource& zvuk = koren.AddComponent<eng::AudioSource>();
  zvuk.playOnAwake = false;
  eng::AudioClipPtr bzuk = eng::SynthBeep(180, 0.12f);
  eng::Ref<eng::AudioSource> zvukRef(zvuk);
  zamerovac.odmitnuto.AddListener([zvukRef, bzuk] {
    if (DialogManager* d = DialogManager::instance.Get()) {
      const GUILokalizaceManager* m = GUILokalizaceManager::instance.Get();
      // A low strip: the placing prompt and its Cancel stay readable above it.
      d->ZobrazDialog(m != nullptr ? m->VratPreklad(kMimoPodlahu) : kMimoPodlahu.EN, 1.5f, kVyskaOknaOdmitnuti, false,
                      {}, true, nullptr, true);
    }
    if (eng::AudioSource* s = zvukRef.Get()) s->PlayOneShot(bzuk, 0.6f);
  });
  return zamerovac;
}

}  // namespace tabletop::content
