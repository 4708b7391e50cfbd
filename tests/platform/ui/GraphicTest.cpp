// Graphics: cross-fades, selectable transitions, the draw list and rich text.
#include "UiFixture.h"

#include "platform/render/Animator.h"
#include "platform/render/Texture.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace eng::uitest {
namespace {

// Checks what graphics end up showing: fades on the canvas renderer, the looks a selectable takes
// on per state, the flattened draw list, and rich text split into runs. The fixture tests change a
// widget or move the mouse, step time by known amounts and then read the renderer, the override
// sprite, the animator or the list. Fades need stepped time to progress, so the step lengths
// decide the expected values. The rich text test works on plain strings and needs no scene.
class GraphicTest : public UiFixture {};

TEST_F(GraphicTest, CrossFadeAlphaRunsOnScaledOrRealTime) {
  Image& scaled = MakeGraphic<Image>("scaled", {0, 0, 10, 10});
  Image& real = MakeGraphic<Image>("real", {20, 0, 10, 10});
  // The last argument picks the clock: false follows the time scale, true runs on real time.
  scaled.CrossFadeAlpha(0, 1.0f, false);
  real.CrossFadeAlpha(0, 1.0f, true);
  // 30 steps of 1/60 s make 0.5 s, half of the one second fade, so alpha is 1 - 0.5 = 0.5. The
  // second batch runs at time scale 0: the real-time fade gets its other half second and ends, the
  // scaled one stands still.
  tw.Step(30, 1.0f / 60);  // one step per frame
  EXPECT_NEAR(scaled.GetCanvasRenderer().GetAlpha(), 0.5f, 1e-3f);
  tw.SetTimeScale(0);
  tw.Step(30, 1.0f / 60);
  EXPECT_NEAR(scaled.GetCanvasRenderer().GetAlpha(), 0.5f, 1e-3f) << "paused";
  EXPECT_FLOAT_EQ(real.GetCanvasRenderer().GetAlpha(), 0.0f) << "real time runs on";
  EXPECT_FALSE(real.IsFading());
  tw.SetTimeScale(1);
  // The graphic's own colour is never touched; the final colour multiplies both.
  EXPECT_EQ(scaled.color, Color::White());
  scaled.color = Color{1, 0, 0, 0.5f};
  // A duration of 0 sets the alpha without a step and replaces the half-finished fade. The final
  // alpha is then 0.5 from the colour times 0.5 from the renderer, 0.25.
  scaled.CrossFadeAlpha(0.5f, 0, false);
  EXPECT_FLOAT_EQ(scaled.FinalColor().a, 0.25f);
  // A new fade replaces the running one; a fade on an inactive object lands at once.
  real.CrossFadeAlpha(1, 10, true);
  // Replaces a ten second fade towards 1. The step that follows would show the old fade if it were
  // still running.
  real.CrossFadeAlpha(0.2f, 0, true);
  tw.Step();
  EXPECT_FLOAT_EQ(real.GetCanvasRenderer().GetAlpha(), 0.2f);
  real.Owner().SetActive(false);
  // No step follows: the five second fade must reach 0.9 within the call.
  real.CrossFadeAlpha(0.9f, 5, true);
  EXPECT_FLOAT_EQ(real.GetCanvasRenderer().GetAlpha(), 0.9f);
}

TEST_F(GraphicTest, ColourTintFollowsTheSelectionState) {
  Button& b = MakeButton("b", {0, 0, 100, 100});
  // The four states set here get clearly different colours, so the renderer's colour alone tells
  // which state is shown.
  ColorBlock colours;
  colours.normalColor = {1, 1, 1, 1};
  colours.highlightedColor = {1, 0, 0, 1};
  colours.pressedColor = {0, 1, 0, 1};
  colours.disabledColor = {0, 0, 1, 0.5f};
  colours.colorMultiplier = 1;
  colours.fadeDuration = 0.1f;
  b.SetColors(colours);
  CanvasRenderer& r = b.GetComponent<Image>()->GetCanvasRenderer();
  input.Source().MouseMove({50, 50});
  tw.Step();
  // Twice the fade duration, so the highlight colour has fully arrived before the press starts a
  // new fade from it.
  tw.StepSeconds(0.2f);
  EXPECT_EQ(r.GetColor(), (Color{1, 0, 0, 1}));
  input.Source().MouseButtonDown(MouseButton::Left);
  tw.Step(1, 0.05f);  // the press: the fade starts, its steps begin next frame
  EXPECT_EQ(r.GetColor(), (Color{1, 0, 0, 1}));
  // 0.05 s of a 0.1 s fade from red to green gives 0.5 in both channels; the next 0.05 s completes
  // it.
  tw.Step(1, 0.05f);
  Color halfway = r.GetColor();
  EXPECT_NEAR(halfway.r, 0.5f, 1e-3f) << "half of the 0.1 s fade";
  EXPECT_NEAR(halfway.g, 0.5f, 1e-3f);
  tw.Step(1, 0.05f);
  EXPECT_EQ(r.GetColor(), (Color{0, 1, 0, 1}));
  // A canvas group that is not interactable disables everything under it.
  canvasObject->AddComponent<CanvasGroup>().interactable = false;
  // The mouse button is still held, so Disabled must win over Pressed. The group is on the canvas,
  // and the button picks the change up during the step without being told.
  tw.Step();
  EXPECT_EQ(b.CurrentSelectionState(), SelectionState::Disabled);
  tw.StepSeconds(0.2f);
  EXPECT_EQ(r.GetColor(), (Color{0, 0, 1, 0.5f}));
}

TEST_F(GraphicTest, SpriteSwapAndAnimationTriggers) {
  auto pressed = std::make_shared<Sprite>();
  auto highlighted = std::make_shared<Sprite>();
  Button& swap = MakeButton("swap", {0, 0, 100, 100});
  swap.SetTransition(Selectable::Transition::SpriteSwap);
  // Only the pressed and highlighted sprites are filled in; a state without a sprite must clear
  // the override rather than keep the last one.
  SpriteState states;
  states.pressedSprite = pressed;
  states.highlightedSprite = highlighted;
  swap.SetSpriteState(states);
  Image* image = swap.GetComponent<Image>();

  Button& animated = MakeButton("animated", {200, 0, 100, 100});
  auto& animator = animated.Owner().AddComponent<Animator>();
  // The animator needs a parameter for each trigger the button may fire. "Zmackni" is the custom
  // name for the pressed state, set below in the trigger names.
  for (const char* name : {"Normal", "Highlighted", "Zmackni", "Selected", "Disabled"})
    animator.AddParameter(name, AnimatorParameterType::Trigger);
  animated.SetTransition(Selectable::Transition::Animation);
  AnimationTriggers names;
  names.pressedTrigger = "Zmackni";
  animated.SetAnimationTriggers(names);

  input.Source().MouseMove({50, 50});
  tw.Step();
  EXPECT_EQ(image->overrideSprite, highlighted);
  input.Source().MouseButtonDown(MouseButton::Left);
  tw.Step();
  EXPECT_EQ(image->overrideSprite, pressed);
  EXPECT_EQ(image->ActiveSprite(), pressed);
  input.Source().MouseButtonUp(MouseButton::Left);
  // The pointer leaves in the same frame as the release, so neither hover nor press applies any
  // more and the button is left merely selected by its press.
  input.Source().MouseMove({500, 500});
  tw.Step(2);
  EXPECT_EQ(image->overrideSprite, nullptr) << "selected has no sprite here";

  // Move and press arrive in one frame, so the button goes straight to its pressed look, and only
  // that trigger may remain set.
  input.Source().MouseMove({250, 50});
  input.Source().MouseButtonDown(MouseButton::Left);
  tw.Step();
  EXPECT_EQ(animated.LastAnimationTrigger(), "Zmackni");
  EXPECT_TRUE(animator.GetTrigger("Zmackni"));
  EXPECT_FALSE(animator.GetTrigger("Highlighted")) << "the other state triggers are reset";
  EXPECT_FALSE(animator.GetTrigger("Normal"));
}

TEST_F(GraphicTest, DrawListOrderCornersAndColours) {
  Image& back = MakeGraphic<Image>("back", {0, 0, 100, 100});
  Text& label = MakeGraphic<Text>("label", {10, 10, 50, 20}, &back.Owner());
  label.text = "A<color=#00FF00>B</color>";
  label.color = Color{1, 0, 0, 1};
  Image& front = MakeGraphic<Image>("front", {50, 50, 100, 100});
  Image& hidden = MakeGraphic<Image>("hidden", {0, 0, 10, 10});
  // A graphic with zero alpha is left out of the list altogether, so this one must not appear
  // among the names.
  hidden.GetCanvasRenderer().SetAlpha(0);
  SceneObject& overlayObject = tw.Create("overlay");
  overlayObject.AddComponent<Canvas>().sortingOrder = 10;
  RawImage& overlay = MakeGraphic<RawImage>("raw", {0, 0, 800, 600}, &overlayObject);
  SceneObject& underObject = tw.Create("under");
  // Created last but ordered first: canvases sort by their order, not by creation.
  underObject.AddComponent<Canvas>().sortingOrder = -10;
  MakeGraphic<Image>("under image", {0, 0, 800, 600}, &underObject);
  // The group's alpha applies to its own object and the label beneath it, but not to front, a
  // sibling.
  auto& group = back.Owner().AddComponent<CanvasGroup>();
  group.alpha = 0.5f;

  auto list = ui.DrawList();
  std::vector<std::string> names;
  for (const auto& item : list) names.push_back(item.graphic->Owner().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"under image", "back", "label", "front", "raw"}));
  const UiDrawItem& text = list[2];
  EXPECT_EQ(text.kind, UiDrawItem::Kind::Text);
  ASSERT_EQ(text.runs.size(), 2u);
  EXPECT_EQ(text.runs[0].text, "A");
  // The untagged run takes the label's red and the tagged one its own green, and both alphas are
  // halved by the group.
  EXPECT_EQ(text.runs[0].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(text.runs[1].color, (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(text.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(list[1].color.a, 0.5f);
  EXPECT_EQ(list[3].color.a, 1.0f);
  // Corner 2 is the upper right: 50 + 100 = 150 on both axes.
  EXPECT_NEAR(list[3].corners[2].x, 150, 1e-3f);
  EXPECT_NEAR(list[3].corners[2].y, 150, 1e-3f);
  EXPECT_EQ(list[4].kind, UiDrawItem::Kind::RawImage);
  EXPECT_EQ(list[4].graphic.Get(), &overlay);
  // A disabled nested canvas hides its sub-tree; an inactive object is not drawn.
  back.Owner().AddComponent<Canvas>().SetEnabled(false);
  // The disabled canvas on back takes the label with it, and front is now inactive, so only the
  // graphics of the other two canvases remain.
  front.Owner().SetActive(false);
  names.clear();
  for (const auto& item : ui.DrawList()) names.push_back(item.graphic->Owner().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"under image", "raw"}));
}

TEST(RichText, RunsFromTags) {
  TextStyle base;
  base.color = Color::White();
  base.size = 20;
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const Color red = Color::Red();
  const Color white = Color::White();
  // A run lists text, colour, size, bold and italic, and whatever no tag sets comes from the base
  // style. Hex alpha 80 is 128 of 255. An opening tag left unclosed applies to the end of the
  // text, a closing tag without an opener stays as text, and an empty pair yields no run at all.
  const Case cases[] = {
      {"plain", {{"plain", white, 20, false, false}}},
      {"<color=red>CHYBA</color> dalsi", {{"CHYBA", red, 20, false, false}, {" dalsi", white, 20, false, false}}},
      {"a<b>b<i>c</i></b>",
       {{"a", white, 20, false, false}, {"b", white, 20, true, false}, {"c", white, 20, true, true}}},
      {"<size=40>X</size>y", {{"X", white, 40, false, false}, {"y", white, 20, false, false}}},
      {"<color=#FF000080>h</color>", {{"h", Color{1, 0, 0, 128.0f / 255.0f}, 20, false, false}}},
      {"YOU NEED <color=red>GYRO</color>!\n\nOK",
       {{"YOU NEED ", white, 20, false, false}, {"GYRO", red, 20, false, false}, {"!\n\nOK", white, 20, false, false}}},
      // Not tags: shown as written.
      {"a < b > c", {{"a < b > c", white, 20, false, false}}},
      {"</b>x", {{"</b>x", white, 20, false, false}}},
      {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", white, 20, false, false}}},
      {"<size=big>x", {{"<size=big>x", white, 20, false, false}}},
      {"<b>unclosed", {{"unclosed", white, 20, true, false}}},
      {"<b></b>", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.text, base), c.runs) << c.text;
  EXPECT_EQ(StripRichText("<color=red>Panel</color> <b>x</b>"), "Panel x");
  // Counts characters, not bytes: four of the nine letters are accented and take two bytes each in
  // UTF-8, 13 bytes in all.
  EXPECT_EQ(Utf8Length("Žluťoučký"), 9);
}

}  // namespace
}  // namespace eng::uitest
