/*
 * Turns the placed objects of a scene into lines of text in the preference store and builds them
 * again from there. Saving runs from the touch colliders through VytvorText to SetString; loading
 * runs back through PrectiRadky and matches the names with the placers' templates from Sablony.
 * Both directions share one format, so a change to the writer needs the same change in the reader.
 * Nacti puts the new copies into the group held by stredTransformTr_, which the Umistovani routine
 * moves until Umisteno stops it or the group is gone.
 */
#include "game/EngineUlozNacti.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "ar/AR_Instance.h"
#include "ar/AR_Nastaveni.h"
#include "gui/DialogManager.h"
#include "gui/PanelManager.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "touch/ObjektTouchCollider.h"

namespace tabletop {

eng::Instance<EngineUlozNacti> EngineUlozNacti::instance;

namespace {

constexpr const char* kHlavniPanel = "Hlavni Panel";

// Only a to z change, whatever the locale: "nazev_savu" becomes "NAZEV_SAVU". VytvorText and
// VratMetadata both build their tags with it, so the tags agree.
std::string Velkymi(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The search goes on from the place of the cut, so neighbouring matches go too: "##a" becomes "a".
// co must not be empty, or find would return the same index without end.
void OdeberVse(std::string& s, std::string_view co) {
  for (size_t i = s.find(co); i != std::string::npos; i = s.find(co, i)) s.erase(i, co.size());
}

std::string_view Orizni(std::string_view s) {
  const char* kBile = " \t\r\n\v\f";
  size_t a = s.find_first_not_of(kBile);
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(kBile);
  return s.substr(a, b - a + 1);
}

// There is one part more than there are separators, so an empty s gives one empty part. The parts
// are views into s, which must outlive them.
std::vector<std::string_view> Rozdel(std::string_view s, char oddelovac) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t i = s.find(oddelovac, start);
    out.push_back(s.substr(start, i == std::string_view::npos ? std::string_view::npos : i - start));
    if (i == std::string_view::npos) break;
    start = i + 1;
  }
  return out;
}

// Rozdel without a list: the first `max` parts go to out; returns how many parts there are.
size_t RozdelDo(std::string_view s, char oddelovac, std::string_view* out, size_t max) {
  size_t n = 0, start = 0;
  for (;;) {
    size_t i = s.find(oddelovac, start);
    if (n < max) out[n] = s.substr(start, i == std::string_view::npos ? std::string_view::npos : i - start);
    ++n;
    if (i == std::string_view::npos) return n;
    start = i + 1;
  }
}

bool CtiCislo(std::string_view s, float& out) {
  s = Orizni(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  float v = 0;
  auto [konec, chyba] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text has to be used up, so "1.5x" fails; from_chars also reads "inf" and "nan",
  // which isfinite turns away. On failure out keeps its old value.
  if (chyba != std::errc() || konec != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

void PridejCislo(std::string& out, float v) {
  if (v == 0) v = 0;  // no "-0.000000"
  // The largest float has 39 digits before the point; with the sign, the point and six decimals
  // that is 47 characters, so 64 are enough.
  char buf[64];
  auto [konec, chyba] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 6);
  if (chyba != std::errc()) {
    out += "0.000000";
    return;
  }
  std::string_view text(buf, static_cast<size_t>(konec - buf));
  // A small negative value such as -0.0000001 is not zero yet rounds to this text, so the check
  // above does not catch it.
  if (text == "-0.000000") text = "0.000000";
  out += text;
}

}  // namespace

// A new setting has to be added to this list, or copies fall back to its default.
// stredTransformTr_ and umisteni_ stay out, so two components do not hold the same group.
EngineUlozNacti::EngineUlozNacti(const EngineUlozNacti& other)
    : eng::Component(other),
      hlavniPanel(other.hlavniPanel),
      umistenoPanel(other.umistenoPanel),
      rotace(other.rotace),
      vrstva(other.vrstva),
      saveJmeno(other.saveJmeno),
      chybaZapisu(other.chybaZapisu) {}

void EngineUlozNacti::Awake() { instance = this; }

// ---- text format -------------------------------------------------------------------------

std::string EngineUlozNacti::VektorText(eng::Vec3 v) {
  std::string out = "(";
  PridejCislo(out, v.x);
  out += ", ";
  PridejCislo(out, v.y);
  out += ", ";
  PridejCislo(out, v.z);
  out += ")";
  return out;
}

bool EngineUlozNacti::StringToVector3(std::string_view text, eng::Vec3& out) {
  text = Orizni(text);
  // Brackets go only as a pair: "(1, 2, 3" keeps its bracket and fails at "(1".
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
  std::string_view casti[3];
  if (RozdelDo(text, ',', casti, 3) < 3) return false;
  eng::Vec3 v;
  if (!CtiCislo(casti[0], v.x) || !CtiCislo(casti[1], v.y) || !CtiCislo(casti[2], v.z)) return false;
  out = v;
  return true;
}

std::vector<EngineUlozNacti::Radek> EngineUlozNacti::PrectiRadky(std::string_view text) {
  std::vector<Radek> out;
  int pocet = 0;
  size_t start = 0;
  while (start <= text.size() && pocet < kMaxRadku) {
    size_t konec = text.find('\n', start);
    std::string_view radek =
        text.substr(start, konec == std::string_view::npos ? std::string_view::npos : konec - start);
    ++pocet;
    std::string_view pole[4];
    const size_t poli = RozdelDo(radek, '#', pole, 4);
    // The heading line from VytvorText has no '#', so it gives one field and drops out here like
    // an empty line.
    if (poli >= 3) {
      Radek r;
      r.jmeno = std::string(Orizni(pole[0]));
      eng::Vec3 meritko;
      bool platny = !r.jmeno.empty() && StringToVector3(pole[1], r.pozice) && StringToVector3(pole[2], r.rotace);
      // A line with three fields is accepted and leaves meritko empty, so the copy keeps its
      // template's scale; a fourth field that does not parse rejects the line.
      if (platny && poli >= 4) {
        platny = StringToVector3(pole[3], meritko);
        r.meritko = meritko;
      }
      if (platny) out.push_back(std::move(r));
    }
    if (konec == std::string_view::npos) break;
    start = konec + 1;
  }
  if (pocet >= kMaxRadku && start < text.size())
    eng::Log::Warning("EngineUlozNacti: more than " + std::to_string(kMaxRadku) + " lines | the rest is ignored");
  return out;
}

std::string EngineUlozNacti::VytvorText(const std::string& nazevPozice) const {
  // One line per placed object, even when several touch colliders send the same one.
  std::vector<eng::Transform*> objekty;
  std::unordered_set<eng::Transform*> videne;
  for (ObjektTouchCollider* c : GetWorld().FindObjectsOfType<ObjektTouchCollider>()) {
    eng::Transform* t = c->PosilanyObjekt();
    if (videne.insert(t).second) objekty.push_back(t);
  }
  if (objekty.empty()) return {};
  // Heights are stored relative to the lowest object: y 0.5 and 0.75 are written as 0 and 0.25, so
  // a load can set the layout on a surface of any height.
  float nejnizsi = 9999;
  for (eng::Transform* t : objekty) nejnizsi = std::min(nejnizsi, t->Position().y);

  // A '#' left in the name could make the heading read as an object line, and a line break would
  // split it.
  std::string jmeno = nazevPozice;
  OdeberVse(jmeno, "#");
  OdeberVse(jmeno, "\n");
  OdeberVse(jmeno, "\r");
  const std::string meta = Velkymi(metaNazevSavu);
  std::string out = "[" + meta + "]" + jmeno + "[|" + meta + "]\n";
  for (eng::Transform* t : objekty) {
    std::string nazev = t->Owner().Name();
    // Sablony is keyed by the template's own name, so "Box(Clone)" must be stored as "Box" for a
    // template "Box" to be found on loading.
    OdeberVse(nazev, "(Clone)");
    eng::Vec3 p = t->Position();
    out += nazev + "#" + VektorText({p.x, p.y - nejnizsi, p.z}) + "#" + VektorText(t->EulerAngles()) + "#" +
           VektorText(t->LossyScale()) + "\n";
  }
  return out;
}

// ---- save and load -----------------------------------------------------------------------

void EngineUlozNacti::Zprava(const std::string& text, float sekundy) const {
  if (DialogManager* d = DialogManager::instance.Get())
    d->ZobrazDialog(text, sekundy, 100.0f, false, nullptr, true, nullptr, true);
}

void EngineUlozNacti::OtevriPanel(const std::string& jmeno) const {
  if (PanelManager* p = PanelManager::instance.Get()) p->ZobrazPanel(jmeno);
}

void EngineUlozNacti::Uloz(const std::string& nazevSavu, const std::string& nazevPozice) {
  std::string text = VytvorText(nazevPozice);
  // The text is empty only when there is no object, since otherwise it has at least the heading;
  // the slot is then left as it was.
  if (text.empty()) {
    Zprava("Nothing to Save", 3);
  } else {
    eng::PrefStore& prefs = eng::Prefs(GetWorld());
    // Has to be read before SetString, as a failed write is undone from this value.
    const std::optional<eng::PrefValue> stary = prefs.Read(nazevSavu);
    std::string jmeno = nazevPozice;
    OdeberVse(jmeno, "#");
    if (prefs.SetString(nazevSavu, text) == eng::PrefWriteStatus::Stored) {
      Zprava("Saved as " + DialogManager::ProstyText(jmeno), 2);
    } else {
      // The file still holds the slot's old layout: the copy in memory goes back to it, so
      // the slot shows and loads what the next run will find.
      if (stary) prefs.Write(nazevSavu, *stary);
      else prefs.DeleteKey(nazevSavu);
      std::string zprava = chybaZapisu ? chybaZapisu->VratLokalizaci(kChybaZapisu) : kChybaZapisu;
      if (const size_t kde = zprava.find("{0}"); kde != std::string::npos)
        zprava.replace(kde, 3, DialogManager::ProstyText(jmeno));
      Zprava(zprava, 4);
    }
  }
  OtevriPanel(kHlavniPanel);
}

std::unordered_map<std::string, eng::Transform*> EngineUlozNacti::Sablony() const {
  // The first template of a name wins, in placer / entry / template order: the order a
  // search for each name would meet them in.
  std::unordered_map<std::string, eng::Transform*> sablony;
  for (AR_Instance* placer : GetWorld().FindObjectsOfType<AR_Instance>())
    for (const AR_Instance::Objekt& o : placer->objekt)
      for (const auto& s : o.objekt)
        if (eng::Transform* t = s.Get()) sablony.emplace(t->Owner().Name(), t);
  return sablony;
}

void EngineUlozNacti::Nacti(const std::string& nazevSavu) {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  if (!prefs.HasKey(nazevSavu)) {
    Zprava("Load is empty", 4);
    return;
  }
  if (GetWorld().FindWithTag(kPodlahaTag) == nullptr) {
    Zprava("You need ground first!", 5);
    return;
  }

  // Everything is read and matched before the scene changes: a damaged or foreign slot
  // leaves the player's objects as they are.
  struct Plan {
    eng::Transform* sablona;
    Radek radek;
  };
  std::vector<Plan> plan;
  const std::unordered_map<std::string, eng::Transform*> sablony = Sablony();
  for (Radek& r : PrectiRadky(prefs.GetString(nazevSavu))) {
    if (auto s = sablony.find(r.jmeno); s != sablony.end()) plan.push_back({s->second, std::move(r)});
  }
  if (plan.empty()) {
    eng::Log::Warning("EngineUlozNacti: " + nazevSavu + " | no object could be loaded");
    Zprava("Load is empty", 4);
    return;
  }

  if (umistenoPanel) umistenoPanel->SetActive(true);
  if (PanelManager* p = PanelManager::instance.Get(); p != nullptr && hlavniPanel) p->ZobrazPanel(hlavniPanel.Get());

  std::unordered_set<eng::SceneObject*> znicene;
  for (ObjektTouchCollider* c : GetWorld().FindObjectsOfType<ObjektTouchCollider>()) {
    // An object can have several touch colliders but must be destroyed only once; the set sees to
    // that, for the old group below as well.
    eng::SceneObject* o = &c->PosilanyObjekt()->Owner();
    if (znicene.insert(o).second) GetWorld().Destroy(o);
  }
  // The previous load's group held only copies that were just destroyed: it goes with them,
  // so loading again and again keeps one group, not one more per load.
  if (eng::Transform* stara = stredTransformTr_.Get(); stara != nullptr && znicene.insert(&stara->Owner()).second) {
    GetWorld().Destroy(&stara->Owner());
  }

  std::vector<eng::Transform*> nahrane;
  float sumaX = 0, sumaZ = 0;
  for (const Plan& p : plan) {
    eng::SceneObject& kopie =
        GetWorld().Instantiate(p.sablona->Owner(), p.radek.pozice, eng::Quat::Euler(p.radek.rotace));
    if (!kopie.ActiveSelf()) kopie.SetActive(true);  // templates are usually kept inactive
    if (p.radek.meritko) kopie.GetTransform().SetLocalScale(*p.radek.meritko);
    nahrane.push_back(&kopie.GetTransform());
    sumaX += p.radek.pozice.x;
    sumaZ += p.radek.pozice.z;
  }

  eng::SceneObject& skupina = GetWorld().CreateObject(kSkupina);
  // At least 1, as an empty plan has returned above. Copies at x 1 and 3 put the group at x 2, so
  // the slider turns the layout about its middle.
  const float n = static_cast<float>(nahrane.size());
  skupina.GetTransform().SetPosition({sumaX / n, 0, sumaZ / n});
  // The group is positioned first: moved after this loop it would carry the copies along.
  for (eng::Transform* t : nahrane) t->SetParent(&skupina.GetTransform(), true);
  stredTransformTr_ = &skupina.GetTransform();

  // The old routine has to stop before its handle is overwritten, or Umisteno could no longer
  // reach it.
  StopRoutine(umisteni_);
  umisteni_ = StartRoutine(Umistovani(&skupina.GetTransform()));
  OtevriPanel(kHlavniPanel);
  eng::Log::Info("Nahrano... " + VratMetadata(nazevSavu, metaNazevSavu));
}

eng::Routine EngineUlozNacti::Umistovani(eng::Ref<eng::Transform> skupina) {
  for (;;) {
    // Looked up again every frame, because the group may have been destroyed in between, by
    // another load for instance.
    eng::Transform* g = skupina.Get();
    if (g == nullptr) co_return;
    eng::Camera* k = nullptr;
    if (AR_Nastaveni* n = AR_Nastaveni::instance.Get()) k = n->ARKamera();
    if (k == nullptr) k = eng::Camera::Main(GetWorld());
    if (k != nullptr) {
      const eng::Screen& screen = GetWorld().Service<eng::Screen>();
      eng::Vec2 stred{static_cast<float>(screen.width / 2), static_cast<float>(screen.height / 2)};
      eng::Ray paprsek = k->ScreenPointToRay(stred);
      // The loaded objects themselves are never the surface they are put on.
      for (const eng::RaycastHit& hit :
           eng::physics::RaycastAll(GetWorld(), paprsek.origin, paprsek.direction, eng::kInfinity, vrstva)) {
        eng::Collider* c = hit.collider.Get();
        if (c != nullptr && c->GetTransform().IsChildOf(*g)) continue;
        // The first hit outside the group wins; with no such hit or no camera the group keeps its
        // last position and only turns.
        g->SetPosition(hit.point);
        break;
      }
    }
    g->SetRotation(eng::Quat::AngleAxis(rotace ? rotace->Value() : 0.0f, eng::Vec3::Up()));
    co_await eng::NextFrame{};
  }
}

// stredTransformTr_ is kept, so the next successful Nacti still finds this group and destroys it.
void EngineUlozNacti::Umisteno() {
  StopRoutine(umisteni_);
  if (umistenoPanel) umistenoPanel->SetActive(false);
}

std::string EngineUlozNacti::VratMetadata(const std::string& nazevSavu, const std::string& meta) const {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  if (!prefs.HasKey(nazevSavu)) return {};
  const std::string text = prefs.GetString(nazevSavu);
  const std::string otevri = "[" + Velkymi(meta) + "]";
  const std::string zavri = "[|" + Velkymi(meta) + "]";
  for (std::string_view radek : Rozdel(text, '\n')) {
    size_t i = radek.find(otevri);
    if (i == std::string_view::npos) continue;
    std::string_view zbytek = radek.substr(i + otevri.size());
    // Without a closing tag find returns npos and the rest of the line is taken. From
    // "[NAZEV_SAVU]Park[|NAZEV_SAVU]" this leaves "Park".
    zbytek = zbytek.substr(0, zbytek.find(zavri));
    std::string_view hodnota = Orizni(zbytek);
    // An empty value does not end the search: a later line with the tag may still supply one.
    if (!hodnota.empty()) return std::string(hodnota);
  }
  return "UNKNOWN";
}

}  // namespace tabletop
