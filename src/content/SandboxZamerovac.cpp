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
const Texty kMimoPodlahu{"Not here: tap the floor", "Tu nie: ťukni na podlahu", "Tady ne: ťukni na podlahu",
                         "不能放这里：请点击地面", "Aquí no: toca el suelo", "Aqui não: toque no chão",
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

std::shared_ptr<eng::Mesh> MeshZamerovace(float vnitrni, float tecka) {
  std::vector<eng::Vec3> v;
  std::vector<uint32_t> t;
  for (int i = 0; i < kUseky; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / kUseky;
    const float c = std::cos(a), s = std::sin(a);
    v.push_back({c, 0, s});
    v.push_back({c * vnitrni, 0, s * vnitrni});
  }
  for (int i = 0; i < kUseky; ++i) {
    const uint32_t o0 = static_cast<uint32_t>(2 * i), i0 = o0 + 1;
    const uint32_t o1 = static_cast<uint32_t>(2 * ((i + 1) % kUseky)), i1 = o1 + 1;
    Trojuhelnik(t, v, o0, o1, i1);
    Trojuhelnik(t, v, o0, i1, i0);
  }
  if (tecka > 0) {
    const uint32_t stred = static_cast<uint32_t>(v.size());
    v.push_back({0, 0, 0});
    const int useky = kUseky / 2;
    for (int i = 0; i < useky; ++i) {
      const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(useky);
      v.push_back({std::cos(a) * tecka, 0, std::sin(a) * tecka});
    }
    for (int i = 0; i < useky; ++i)
      Trojuhelnik(t, v, stred, stred + 1 + static_cast<uint32_t>(i), stred + 1 + static_cast<uint32_t>((i + 1) % useky));
  }
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->name = "Zamerovac";
  mesh->SetVertices(std::move(v));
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
      d->ZobrazDialog(m != nullptr ? m->VratPreklad(kMimoPodlahu) : kMimoPodlahu.EN, 1.5f, 170, false, {}, true, nullptr,
                      true);
    }
    if (eng::AudioSource* s = zvukRef.Get()) s->PlayOneShot(bzuk, 0.6f);
  });
  return zamerovac;
}

}  // namespace tabletop::content
