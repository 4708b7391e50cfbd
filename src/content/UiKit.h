#pragma once
// The game's UI kit: builders that make real UI content with one look for every scene.
//
// Units are canvas units of the kit's canvas: a portrait reference of 1080 x 1920, scaled to
// the screen with width and height weighed equally (match 0.5); on the 540 x 960 phone screen
// one unit is half a pixel. Touch targets are at least 120 units high (60 px on the phone),
// because the game is played with a finger, or a mouse standing in for one.
//
// Every visible text is made through MakeLabel, which attaches a GUILokalizaceText holding the
// given words in the game's eight languages (English, Slovak, Czech, Chinese, Spanish,
// Portuguese, Japanese, Russian) plus an English entry, last, for every other language. The Text
// starts with the English words, so a scene without a localisation manager reads English.
// The translation is applied when the text is created (GUILokalizaceText::autoProved): a
// language change reloads the scene (GUIJazykVyber), which builds the texts again.
//
// Builders create objects under `parent` (a canvas or any UI object) in the scene being built;
// call them inside a scene builder or a World::Batch so that creation callbacks run after the
// settings are in place.
#include <functional>
#include <string>
#include <vector>

#include "localisation/GUILokalizaceManager.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/ui/Text.h"

namespace eng {
class Button;
class Canvas;
class Dropdown;
class EventSystem;
class Image;
class RectTransform;
class Slider;
class Toggle;
}  // namespace eng

namespace tabletop {
class GUILokalizaceText;
}

namespace tabletop::content {

// The words of one text in the eight languages (EN, SK, CZ, CN, SP, PT, JP, RU).
using Texty = GUILokalizaceManager::Preklady;

// The same words in every language (names, numbers).
Texty StejneTexty(const std::string& text);

// The words in the current language (English without a localisation manager).
std::string Preklad(const Texty& texty);

// The eight languages of the game, in the language picker's order.
const std::vector<SystemLanguage>& HerniJazyky();

// The palette.
struct UiBarvy {
  static eng::Color Pozadi() { return {0.10f, 0.13f, 0.22f, 1}; }        // screen background
  static eng::Color Karta() { return {0.17f, 0.21f, 0.34f, 1}; }         // cards and rows
  static eng::Color KartaOkraj() { return {0.07f, 0.09f, 0.16f, 1}; }    // card shadow
  static eng::Color Hlavni() { return {1.00f, 0.63f, 0.20f, 1}; }        // primary action
  static eng::Color Vedlejsi() { return {0.25f, 0.52f, 0.96f, 1}; }      // secondary action
  static eng::Color Nebezpeci() { return {0.91f, 0.31f, 0.35f, 1}; }     // quit, destroy
  static eng::Color Tlumena() { return {0.29f, 0.34f, 0.50f, 1}; }       // tracks, quiet buttons
  static eng::Color Zvyrazneni() { return {0.35f, 0.84f, 0.62f, 1}; }    // fills, checks, chosen
  static eng::Color Text() { return {0.97f, 0.97f, 1.00f, 1}; }          // text on dark
  static eng::Color TextTmavy() { return {0.13f, 0.10f, 0.09f, 1}; }     // text on the primary
  static eng::Color TextTlumeny() { return {0.72f, 0.77f, 0.92f, 1}; }   // captions, hints
  static eng::Color Ztmaveni() { return {0.02f, 0.03f, 0.07f, 0.72f}; }  // behind modal dialogs
};

// Text sizes in canvas units.
struct UiPismo {
  static constexpr int kTitulek = 120;
  static constexpr int kNadpis = 76;
  static constexpr int kTlacitko = 56;
  static constexpr int kPopisek = 46;
  static constexpr int kMaly = 38;
};

// Where a rectangle sits in its parent: anchors, pivot, anchored position and size (canvas
// units; the size adds to the anchors' span, as RectTransform's sizeDelta does).
struct Layout {
  eng::Vec2 anchorMin{0.5f, 0.5f};
  eng::Vec2 anchorMax{0.5f, 0.5f};
  eng::Vec2 pivot{0.5f, 0.5f};
  eng::Vec2 position;
  eng::Vec2 size{100, 100};

  // Fills the parent, inset by `inset` on every side.
  static Layout Fill(float inset = 0);
  // Centred horizontally, its top edge `top` units below the parent's top edge.
  static Layout Top(float top, eng::Vec2 size);
  // Centred horizontally, its bottom edge `bottom` units above the parent's bottom edge.
  static Layout Bottom(float bottom, eng::Vec2 size);
  // Centre at `position` from the parent's centre.
  static Layout Centre(eng::Vec2 position, eng::Vec2 size);
  // Spans the parent's width (inset left and right) with this height, top edge `top` below
  // the parent's top.
  static Layout Row(float top, float height, float inset = 0);
  // Left part / right part of a row: `width` units wide, at the parent's left / right edge
  // (inset), vertically centred.
  static Layout Left(float width, float inset = 0);
  static Layout Right(float width, float inset = 0);
};

enum class ButtonStyl { Hlavni, Vedlejsi, Nebezpeci, Tlumeny };

struct SliderParts {
  eng::Slider* slider = nullptr;
  eng::Text* caption = nullptr;
  eng::Text* value = nullptr;  // the value label at the right of the caption
};

struct ToggleParts {
  eng::Toggle* toggle = nullptr;
  eng::Text* caption = nullptr;
  eng::Image* checkmark = nullptr;
};

struct DropdownParts {
  eng::Dropdown* dropdown = nullptr;
  eng::Text* caption = nullptr;  // the row's caption (the dropdown's own caption is inside)
};

// Sets the object's RectTransform (added when missing) to the layout.
eng::RectTransform& Place(eng::SceneObject& object, const Layout& layout);

// The UI event system: the active one that exists (a survivor of the bootstrap scenes, for
// example), else a new root object "EventSystem" in the scene being built. Every enabled event
// system routes the pointers, so a scene must never hold two.
eng::EventSystem& EnsureEventSystem(eng::World& world);

// A screen-space canvas root named `name` with the kit's scaler, and the event system.
eng::Canvas& MakeCanvas(eng::World& world, const std::string& name, int sortingOrder = 0);

// A plain image (a colour block, raycast target off).
eng::Image& MakeImage(eng::World& world, eng::SceneObject& parent, const std::string& name, eng::Color color,
                      const Layout& layout);

// A panel: a full-screen (or laid out) object with a background image that takes the pointer,
// so nothing under it reacts.
eng::SceneObject& MakePanel(eng::World& world, eng::SceneObject& parent, const std::string& name,
                            eng::Color background = UiBarvy::Pozadi(), const Layout& layout = Layout::Fill());

// A card: a rounded-looking block (a darker shadow a little below it) for grouping rows.
eng::SceneObject& MakeCard(eng::World& world, eng::SceneObject& parent, const std::string& name, const Layout& layout);

// A localised text (see above). The text takes no pointer events; it wraps at word
// boundaries and, where a language's words are too long for the rectangle, shrinks to fit
// (best fit, down to 60 % of fontSize).
eng::Text& MakeLabel(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& texty,
                     const Layout& layout, int fontSize = UiPismo::kPopisek, eng::Color color = UiBarvy::Text(),
                     eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);

// Localises an existing text (made by a widget, say): sets its English words and attaches the
// GUILokalizaceText with the eight languages. Add it before the text's creation callbacks run
// (in a scene builder) so it translates on creation.
GUILokalizaceText& Localise(eng::Text& text, const Texty& texty);

// The localisation component of a text made by MakeLabel or Localise.
GUILokalizaceText* LocalisationOf(const eng::Text& text);

// A button with a centred localised label (child "Text"), in the style's colours, with a
// shadow that gives it depth. Pressed and highlighted states darken it.
eng::Button& MakeButton(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& label,
                        const Layout& layout, ButtonStyl styl = ButtonStyl::Vedlejsi);
// The same, with an action run on every click.
eng::Button& MakeButton(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& label,
                        const Layout& layout, ButtonStyl styl, std::function<void()> onClick);

// Sets the label size of a button made by MakeButton (long words in small buttons, big arrows).
void VelikostPopisku(eng::Button& b, int velikost);

// A row with a caption (left), a value label (right) and a slider under them: track, fill
// and a round-looking handle, left to right. The row is `layout`; it should be ~170 high.
SliderParts MakeSlider(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& caption,
                       const Layout& layout, float minValue, float maxValue, float value);

// A row with a caption (left) and a switch-like toggle (right): a box with a check block that
// shows while on. The whole row takes the press.
ToggleParts MakeToggle(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& caption,
                       const Layout& layout, bool isOn = false);

// A row with a caption (left) and a dropdown (right) whose list opens below it, one 110-unit
// item per option. Options are added by the caller (or later by a component such as
// GUIJazykVyber: then say in listItems how many the list is sized for; 0 = options' count).
DropdownParts MakeDropdown(eng::World& world, eng::SceneObject& parent, const std::string& name, const Texty& caption,
                           const Layout& layout, const std::vector<std::string>& options = {}, int listItems = 0);

}  // namespace tabletop::content
