#include "content/UiKit.h"

#include <algorithm>

#include "localisation/GUILokalizaceText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace tabletop::content {

namespace {

constexpr float kStin = 10;             // how far a shadow sits below its block
constexpr float kRadekPopisek = 70;     // caption line of a slider row
constexpr float kPolozkaSeznamu = 110;  // one dropdown list item
constexpr float kSirkaSeznamu = 540;    // the dropdown box and its list

eng::SceneObject& Objekt(eng::World& world, eng::SceneObject& parent, const std::string& name, const Layout& layout) {
  eng::SceneObject& o = world.CreateObject(name, &parent);
  Place(o, layout);
  return o;
}

eng::Color BarvaStylu(ButtonStyl styl) {
  switch (styl) {
    case ButtonStyl::Hlavni: return UiBarvy::Hlavni();
    case ButtonStyl::Vedlejsi: return UiBarvy::Vedlejsi();
    case ButtonStyl::Nebezpeci: return UiBarvy::Nebezpeci();
    case ButtonStyl::Tlumeny: return UiBarvy::Tlumena();
  }
  return UiBarvy::Vedlejsi();
}

// Darker states for a finger: the highlight is subtle (a mouse hovering), the press clear.
eng::ColorBlock BarvyStavu() {
  eng::ColorBlock c;
  c.normalColor = {1, 1, 1, 1};
  c.highlightedColor = {0.93f, 0.93f, 0.93f, 1};
  c.pressedColor = {0.74f, 0.74f, 0.74f, 1};
  c.selectedColor = {0.96f, 0.96f, 0.96f, 1};
  c.disabledColor = {0.6f, 0.6f, 0.6f, 0.5f};
  c.fadeDuration = 0.08f;
  return c;
}

// A block with its shadow under it: two images filling `parent`, the shadow moved down.
eng::Image& BlokSeStinem(eng::World& world, eng::SceneObject& parent, eng::Color barva) {
  eng::Image& stin = MakeImage(world, parent, "Stin", UiBarvy::KartaOkraj(), Layout::Fill());
  stin.GetRectTransform()->SetAnchoredPosition({0, -kStin});
  return MakeImage(world, parent, "Plocha", barva, Layout::Fill());
}

// The hit area of a widget: an invisible image covering the widget.
eng::Image& Zasah(eng::SceneObject& o) {
  eng::Image& i = o.AddComponent<eng::Image>();
  i.color = eng::Color::Clear();
  return i;
}

}  // namespace

Texty StejneTexty(const std::string& text) { return {text, text, text, text, text, text, text, text}; }

std::string Preklad(const Texty& texty) {
  if (GUILokalizaceManager* m = GUILokalizaceManager::instance.Get()) return m->VratPreklad(texty);
  return texty.EN;
}

const std::vector<SystemLanguage>& HerniJazyky() {
  static const std::vector<SystemLanguage> jazyky = {
      SystemLanguage::English, SystemLanguage::Slovak,     SystemLanguage::Czech,    SystemLanguage::Chinese,
      SystemLanguage::Spanish, SystemLanguage::Portuguese, SystemLanguage::Japanese, SystemLanguage::Russian,
  };
  return jazyky;
}

// ---- layout ------------------------------------------------------------------------------

Layout Layout::Fill(float inset) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }
Layout Layout::Top(float top, eng::Vec2 size) { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size}; }
Layout Layout::Bottom(float bottom, eng::Vec2 size) { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, bottom}, size}; }
Layout Layout::Centre(eng::Vec2 position, eng::Vec2 size) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}
Layout Layout::Row(float top, float height, float inset) {
  return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * inset, height}};
}
Layout Layout::Left(float width, float inset) { return {{0, 0}, {0, 1}, {0, 0.5f}, {inset, 0}, {width, 0}}; }
Layout Layout::Right(float width, float inset) { return {{1, 0}, {1, 1}, {1, 0.5f}, {-inset, 0}, {width, 0}}; }

eng::RectTransform& Place(eng::SceneObject& object, const Layout& layout) {
  eng::RectTransform& rt = eng::EnsureRectTransform(object);
  rt.SetAnchors(layout.anchorMin, layout.anchorMax);
  rt.SetPivot(layout.pivot);
  rt.SetSizeDelta(layout.size);
  rt.SetAnchoredPosition(layout.position);
  return rt;
}

// ---- roots -------------------------------------------------------------------------------

eng::EventSystem& EnsureEventSystem(eng::World& world) {
  if (eng::EventSystem* es = world.FindObjectOfType<eng::EventSystem>()) return *es;
  eng::SceneObject& o = world.CreateObject("EventSystem");
  return o.AddComponent<eng::EventSystem>();
}

eng::Canvas& MakeCanvas(eng::World& world, const std::string& name, int sortingOrder) {
  EnsureEventSystem(world);
  eng::SceneObject& o = world.CreateObject(name);
  o.SetLayer(5);  // "UI"
  eng::EnsureRectTransform(o);
  eng::Canvas& canvas = o.AddComponent<eng::Canvas>();
  canvas.sortingOrder = sortingOrder;
  eng::CanvasScaler& scaler = o.AddComponent<eng::CanvasScaler>();
  scaler.uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 0.5f;
  return canvas;
}

// ---- blocks ------------------------------------------------------------------------------

eng::Image& MakeImage(eng::World& world, eng::SceneObject& parent, const std::string& name, eng::Color color,
                      const Layout& layout) {
  eng::SceneObject& o = Objekt(world, parent, name, layout);
  eng::Image& image = o.AddComponent<eng::Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

eng::SceneObject& MakePanel(eng::World& world, eng::SceneObject& parent, const std::string& name, eng::Color background,
                            const Layout& layout) {
  eng::SceneObject& o = Objekt(world, parent, name, layout);
  o.AddComponent<eng::Image>().color = background;  // takes the pointer: nothing under the panel reacts
  return o;
}

eng::SceneObject& MakeCard(eng::World& world, eng::SceneObject& parent, const std::string& name, const Layout& layout) {
  eng::SceneObject& o = Objekt(world, parent, name, layout);
  BlokSeStinem(world, o, UiBarvy::Karta());
  return o;
}

// ---- texts -------------------------------------------------------------------------------

eng::Text& MakeLabel(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& texty,
                     const Layout& layout, int fontSize, eng::Color color, eng::TextAnchor alignment) {
  eng::SceneObject& o = Objekt(world, parent, name, layout);
  eng::Text& text = o.AddComponent<eng::Text>();
  text.text = texty.EN;
  text.fontSize = fontSize;
  text.color = color;
  text.alignment = alignment;
  text.raycastTarget = false;
  // Words never split: a label too long in some language shrinks to fit its rectangle.
  text.bestFit = true;
  text.bestFitMinSize = std::max(12, fontSize * 6 / 10);

  Localise(text, texty);
  return text;
}

GUILokalizaceText& Localise(eng::Text& text, const Texty& texty) {
  text.text = texty.EN;
  GUILokalizaceText& lokalizace = text.Owner().AddComponent<GUILokalizaceText>();
  lokalizace.text = &text;
  auto pridej = [&](const std::string& preklad, std::vector<SystemLanguage> jazyky) {
    GUILokalizaceText::Lokalizace l;
    l.lokalizovanyText = preklad;
    l.jazyk = std::move(jazyky);
    lokalizace.lokalizace.push_back(std::move(l));
  };
  pridej(texty.EN, {SystemLanguage::English});
  pridej(texty.SK, {SystemLanguage::Slovak});
  pridej(texty.CZ, {SystemLanguage::Czech});
  pridej(texty.CN, {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional});
  pridej(texty.SP, {SystemLanguage::Spanish});
  pridej(texty.PT, {SystemLanguage::Portuguese});
  pridej(texty.JP, {SystemLanguage::Japanese});
  pridej(texty.RU, {SystemLanguage::Russian});
  // The wildcard last: any language the game does not speak reads English. Placed first it
  // would also win the lookups (VratLokalizaci takes the first entry that matches or is a
  // wildcard) for the eight languages.
  pridej(texty.EN, {SystemLanguage::Unknown});
  return lokalizace;
}

GUILokalizaceText* LocalisationOf(const eng::Text& text) { return text.GetComponent<GUILokalizaceText>(); }

// ---- widgets -----------------------------------------------------------------------------

eng::Button& MakeButton(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& label,
                        const Layout& layout, ButtonStyl styl) {
  eng::SceneObject& o = Objekt(world, parent, name, layout);
  Zasah(o);
  eng::Image& plocha = BlokSeStinem(world, o, BarvaStylu(styl));
  const eng::Color barvaTextu = styl == ButtonStyl::Hlavni ? UiBarvy::TextTmavy() : UiBarvy::Text();
  MakeLabel(world, o, "Text", label, Layout::Fill(16), UiPismo::kTlacitko, barvaTextu);
  eng::Button& button = o.AddComponent<eng::Button>();
  button.targetGraphic = &plocha;
  button.SetColors(BarvyStavu());
  return button;
}

eng::Button& MakeButton(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& label,
                        const Layout& layout, ButtonStyl styl, std::function<void()> onClick) {
  eng::Button& b = MakeButton(world, parent, name, label, layout, styl);
  b.onClick.AddListener(std::move(onClick));
  return b;
}

SliderParts MakeSlider(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& caption,
                       const Layout& layout, float minValue, float maxValue, float value) {
  SliderParts parts;
  eng::SceneObject& row = Objekt(world, parent, name, layout);
  parts.caption = &MakeLabel(world, row, "Popisek", caption, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRadekPopisek}},
                             UiPismo::kPopisek, UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
  // The value is a number the slider component writes; it carries no words to translate.
  eng::SceneObject& hodnota = Objekt(world, row, "Hodnota", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRadekPopisek}});
  parts.value = &hodnota.AddComponent<eng::Text>();
  parts.value->fontSize = UiPismo::kPopisek;
  parts.value->color = UiBarvy::Zvyrazneni();
  parts.value->alignment = eng::TextAnchor::MiddleRight;
  parts.value->raycastTarget = false;

  eng::SceneObject& s = Objekt(world, row, "Slider", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90}});
  Zasah(s);
  MakeImage(world, s, "Pozadi", UiBarvy::Tlumena(), {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 26}});
  // The fill spans the whole track; its end is always under the handle, which moves inset by
  // half its width so that it never overhangs the track.
  eng::SceneObject& fillArea = Objekt(world, s, "Fill Area", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 26}});
  eng::Image& fill = MakeImage(world, fillArea, "Fill", UiBarvy::Zvyrazneni(), Layout::Fill());
  eng::SceneObject& handleArea = Objekt(world, s, "Handle Slide Area", Layout::Fill());
  handleArea.GetComponent<eng::RectTransform>()->SetSizeDelta({-70, 0});
  eng::SceneObject& handle = Objekt(world, handleArea, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {70, -14}});
  eng::Image& stin = MakeImage(world, handle, "Stin", UiBarvy::KartaOkraj(), Layout::Fill());
  stin.GetRectTransform()->SetAnchoredPosition({0, -6});
  eng::Image& knob = MakeImage(world, handle, "Knob", UiBarvy::Text(), Layout::Fill());

  eng::Slider& slider = s.AddComponent<eng::Slider>();
  slider.fillRect = fill.GetRectTransform();
  slider.handleRect = handle.GetComponent<eng::RectTransform>();
  slider.targetGraphic = &knob;
  slider.SetColors(BarvyStavu());
  slider.SetMinValue(minValue);
  slider.SetMaxValue(maxValue);
  slider.SetValueWithoutNotify(value);
  parts.slider = &slider;
  return parts;
}

ToggleParts MakeToggle(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& caption,
                       const Layout& layout, bool isOn) {
  ToggleParts parts;
  eng::SceneObject& row = Objekt(world, parent, name, layout);
  Zasah(row);  // the whole row takes the press: a big target
  parts.caption = &MakeLabel(world, row, "Popisek", caption, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-200, 0}},
                             UiPismo::kPopisek, UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
  // A switch: grey with the knob at the left while off, green with the knob at the right while on.
  eng::SceneObject& box = Objekt(world, row, "Box", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {170, 90}});
  eng::Image& pozadi = BlokSeStinem(world, box, UiBarvy::Tlumena());
  eng::Image& check = MakeImage(world, box, "Checkmark", UiBarvy::Zvyrazneni(), Layout::Fill());
  eng::Image& knobOff = MakeImage(world, box, "KnobVypnuto", {0.80f, 0.83f, 0.92f, 1},
                                  {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {70, 70}});
  eng::Image& knobOn =
      MakeImage(world, box, "KnobZapnuto", UiBarvy::Text(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {70, 70}});
  knobOff.SetEnabled(!isOn);
  knobOn.SetEnabled(isOn);

  eng::Toggle& toggle = row.AddComponent<eng::Toggle>();
  toggle.graphic = &check;
  // The state tint goes on the track, never on the check: a tint fades alpha too and would
  // bring the green back while the switch is off (knob at the left).
  toggle.targetGraphic = &pozadi;
  toggle.SetColors(BarvyStavu());
  toggle.SetIsOnWithoutNotify(isOn);
  // The knob follows the state however it is set (a stored state is shown without notifying).
  toggle.onStateChanged.Bind(&knobOff, [](eng::Image& k, bool on) { k.SetEnabled(!on); });
  toggle.onStateChanged.Bind(&knobOn, [](eng::Image& k, bool on) { k.SetEnabled(on); });
  parts.toggle = &toggle;
  parts.checkmark = &check;
  return parts;
}

void VelikostPopisku(eng::Button& b, int velikost) {
  if (eng::Transform* t = b.GetTransform().Find("Text"))
    if (eng::Text* text = t->Owner().GetComponent<eng::Text>()) text->fontSize = velikost;
}

DropdownParts MakeDropdown(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& caption,
                           const Layout& layout, const std::vector<std::string>& options, int listItems) {
  DropdownParts parts;
  eng::SceneObject& row = Objekt(world, parent, name, layout);
  parts.caption = &MakeLabel(world, row, "Popisek", caption, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-560, 0}},
                             UiPismo::kPopisek, UiBarvy::Text(), eng::TextAnchor::MiddleLeft);

  eng::SceneObject& box =
      Objekt(world, row, "Dropdown", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {kSirkaSeznamu, 110}});
  Zasah(box);
  eng::Image& plocha = BlokSeStinem(world, box, UiBarvy::Tlumena());
  eng::SceneObject& label = Objekt(world, box, "Label", {{0, 0}, {1, 1}, {0, 0.5f}, {30, 0}, {-110, 0}});
  eng::Text& captionText = label.AddComponent<eng::Text>();  // the chosen option, written by the dropdown
  captionText.fontSize = UiPismo::kPopisek;
  captionText.color = UiBarvy::Text();
  captionText.alignment = eng::TextAnchor::MiddleLeft;
  captionText.raycastTarget = false;
  // The arrow: a small block pointing at the list below (a glyph-free mark).
  MakeImage(world, box, "Arrow", UiBarvy::Zvyrazneni(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {40, 14}});

  const int polozky = std::max<int>(1, listItems > 0 ? listItems : static_cast<int>(options.size()));
  eng::SceneObject& tmpl = Objekt(
      world, box, "Template", {{0, 0}, {1, 0}, {0.5f, 1}, {0, -8}, {0, kPolozkaSeznamu * static_cast<float>(polozky)}});
  tmpl.AddComponent<eng::Image>().color = UiBarvy::KartaOkraj();  // shows as a frame round the items
  // The list stands out from the card under it: lighter items in a dark frame.
  eng::SceneObject& item = Objekt(world, tmpl, "Item", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-8, kPolozkaSeznamu}});
  eng::Image& itemPlocha = item.AddComponent<eng::Image>();
  itemPlocha.color = {0.25f, 0.30f, 0.47f, 1};
  MakeImage(world, item, "Oddelovac", UiBarvy::KartaOkraj(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 3}});
  // Inside the template every rectangle is placed from the horizontal centre (anchor point and
  // pivot at 0.5): the dropdown copies the template onto the canvas, where it first spans the
  // canvas's width, and a child placed from an edge would keep the offset of that wider parent.
  eng::Image& itemCheck = MakeImage(world, item, "Item Checkmark", UiBarvy::Zvyrazneni(),
                                    {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {-(kSirkaSeznamu - 8) / 2 + 7, 0}, {14, -20}});
  eng::SceneObject& itemLabel = Objekt(world, item, "Item Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-60, 0}});
  eng::Text& itemText = itemLabel.AddComponent<eng::Text>();
  itemText.fontSize = UiPismo::kPopisek;
  itemText.color = UiBarvy::Text();
  itemText.alignment = eng::TextAnchor::MiddleLeft;
  itemText.raycastTarget = false;
  eng::Toggle& itemToggle = item.AddComponent<eng::Toggle>();
  itemToggle.graphic = &itemCheck;
  itemToggle.targetGraphic = &itemPlocha;
  itemToggle.SetColors(BarvyStavu());
  tmpl.SetActive(false);

  eng::Dropdown& dropdown = box.AddComponent<eng::Dropdown>();
  dropdown.targetGraphic = &plocha;
  dropdown.SetColors(BarvyStavu());
  dropdown.templateRect = tmpl.GetComponent<eng::RectTransform>();
  dropdown.captionText = &captionText;
  dropdown.itemText = &itemText;
  if (!options.empty()) dropdown.AddOptions(options);
  parts.dropdown = &dropdown;
  return parts;
}

}  // namespace tabletop::content
