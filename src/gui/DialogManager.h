#pragma once
// DialogManager: the one factory of pop-up dialog windows, kept across scene loads. It copies
// a window template as a child of its own object, sizes and styles the copy and hands it the
// text; the window (DialogOkno) does the rest and destroys itself.
//
// Requests return the created window's root transform, or nullptr when none could be created.
// The shorter forms pass:
//   ZobrazDialog(text)                     duration delkaTrvaniZobrazeni, hide on interaction, immediate
//   ZobrazDialog(text, delka)              the same with the call's duration
//   ZobrazDialog(text, delka, okamzite)    and the call's immediate flag
//   ZobrazOkDialog(text)                   OK window, no timed hiding, immediate
//   ZobrazOkDialog(text, metoda)           the same with an OK callback (nothing without one)
// A duration of 0 or less never hides by time; a height of 0 or less is dialogVyska.
//
// Window texts are shown with rich-text markup. A text that a player typed or a server sent
// must be passed through ProstyText first (or the parts of it that came from outside), so that
// markup in it is shown as written.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/DialogOkno.h"
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace eng {
class Canvas;
class Font;
class Transform;
}  // namespace eng

namespace tabletop {

class DialogManager : public eng::Component {
 public:
  // Editor test texts and templates; the running game does not read them.
  struct DebugText {
    std::string normalniDialog = "THIS IS TEST LABEL FOR POPUP DIALOG !!!";
    std::string okDialog = "THIS IS TEST LABEL FOR OK DIALOG !!!";
  };
  struct DebugNastaveni {
    DebugText debugText;
    std::vector<eng::Ref<eng::Transform>> debugVlastniDialog;
  };

  DebugNastaveni debug;
  int dialogVyska = 300;  // canvas units
  int fontVelikost = 40;
  std::shared_ptr<eng::Font> font;        // applied to the window texts when set
  float delkaTrvaniZobrazeni = 2;         // real seconds
  eng::Ref<eng::Transform> dialogOkno;    // template of a plain window
  eng::Ref<eng::Transform> dialogOKOkno;  // template of a window with an OK button
  eng::Ref<eng::Canvas> canvas;           // not read
  // Every window created, in creation order; never pruned (destroyed ones read null).
  std::vector<eng::Ref<DialogOkno>> dialogOknaSkripy;

  static eng::Instance<DialogManager> instance;

  void Awake() override;

  eng::Transform* ZobrazDialog(const std::string& text);
  eng::Transform* ZobrazDialog(const std::string& text, float delkaTrvaniZobrazeniOverride);
  eng::Transform* ZobrazDialog(const std::string& text, float delkaTrvaniZobrazeniOverride, bool okamzite);
  eng::Transform* ZobrazDialog(const std::string& text, float delkaTrvaniZobrazeniOverride, float vyskaOverride,
                               bool okDialog, MetodaOkDialog metoda, bool schovejInterakci,
                               eng::Transform* vlastniDialogOkno, bool okamzite);
  eng::Transform* ZobrazOkDialog(const std::string& text);
  eng::Transform* ZobrazOkDialog(const std::string& text, MetodaOkDialog metoda);

  // Hides every existing window with its out-animation / at once (destroyed on the next
  // frame). Neither runs OK callbacks.
  void SchovejDialogy();
  void SchovejDialogyOkamzite();

  // The windows that still exist.
  std::vector<DialogOkno*> ExistujiciOkna() const;

  // text with its rich-text markup neutralised: every '<' is followed by an invisible
  // zero-width space (U+200B), so no tag is well formed and the text shows as written.
  static std::string ProstyText(std::string_view text);
};

}  // namespace tabletop
