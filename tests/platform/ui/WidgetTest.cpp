// Sliders, toggles and groups, dropdowns, input fields and scroll views.
#include "UiFixture.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace eng::uitest {
namespace {

class WidgetTest : public UiFixture {
 protected:
  // A horizontal slider: 200 wide at x 100..300, handle area the same, handle 20 wide.
  Slider& MakeSlider() {
    RectTransform& root = ScreenRect("slider", {100, 100, 200, 20});
    root.Owner().AddComponent<Image>();
    // Anchors 0..1 with no size delta make the area exactly as large as its parent, here x
    // 100..300.
    RectTransform& fillArea = MakeRect("fill area", &root.Owner(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& fill = MakeRect("fill", &fillArea.Owner(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill.Owner().AddComponent<Image>();
    RectTransform& handleArea = MakeRect("handle area", &root.Owner(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The x anchors coincide, so the width of 20 comes from the size delta, while the y anchors
    // stretch the handle to the full height. The slider moves it by changing the x anchors.
    RectTransform& handle = MakeRect("handle", &handleArea.Owner(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
    handle.Owner().AddComponent<Image>();
    Slider& s = root.Owner().AddComponent<Slider>();
    s.fillRect = Ref<RectTransform>(&fill);
    s.handleRect = Ref<RectTransform>(&handle);
    // The two rectangles are assigned after the component was added, so the visuals are brought in
    // line with the value by hand.
    s.UpdateVisuals();
    return s;
  }
};

TEST_F(WidgetTest, SliderDragSetsItsValueAndSetWithoutNotifyFiresNothing) {
  Slider& s = MakeSlider();
  std::vector<float> changes;
  s.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  // The track starts at x 100 and is 200 wide: (150 - 100) / 200 = 0.25.
  TouchDown(0, {150, 110});  // a quarter of the way: the value jumps there
  EXPECT_NEAR(s.Value(), 0.25f, 1e-4f);
  TouchMove(0, {250, 400});  // dragging ignores the pointer's height and leaving the rect
  EXPECT_NEAR(s.Value(), 0.75f, 1e-4f);
  // x 900 is far past the right end at 300, so the value stops at 1. The release at the same point
  // changes nothing, which leaves three events in all.
  TouchMove(0, {900, 110});
  EXPECT_FLOAT_EQ(s.Value(), 1.0f);
  TouchUp(0, {900, 110});
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes[0], 0.25f, 1e-4f);
  // The fill and the handle follow the value.
  EXPECT_FLOAT_EQ(s.fillRect->AnchorMax().x, 1.0f);
  EXPECT_FLOAT_EQ(s.handleRect->AnchorMin().x, 1.0f);

  // The silent setter still moves the handle; just the event is left out.
  s.SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(s.Value(), 0.5f);
  EXPECT_FLOAT_EQ(s.handleRect->AnchorMin().x, 0.5f);
  EXPECT_EQ(changes.size(), 3u);
  s.SetValue(0.5f);  // no change, no event
  EXPECT_EQ(changes.size(), 3u);
  // The clamped 1 differs from the current 0.5, so this call does count as a change.
  s.SetValue(7);  // clamped
  EXPECT_FLOAT_EQ(s.Value(), 1.0f);
  EXPECT_EQ(changes.size(), 4u);

  // Grabbing the handle off-centre does not make it jump.
  s.SetValueWithoutNotify(0.5f);
  // At 0.5 the handle covers x 190..210, so the press lands on it and its 5 px offset from the
  // centre is kept for the drag.
  TouchDown(1, {205, 110});  // handle centre is at x 200, 5 px to the right
  EXPECT_FLOAT_EQ(s.Value(), 0.5f);
  // Less the 5 px offset, the centre goes to x 250: (250 - 100) / 200 = 0.75.
  TouchMove(1, {255, 110});
  EXPECT_NEAR(s.Value(), 0.75f, 1e-4f);
  TouchUp(1, {255, 110});
}

TEST_F(WidgetTest, SliderRangeWholeNumbersDirectionAndKeys) {
  Slider& s = MakeSlider();
  s.SetMinValue(-1);
  s.SetMaxValue(1);
  // On the range -1..1 the normalised value is (0.3 + 1) / 2 = 0.65.
  s.SetValue(0.3f);
  EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.65f);
  s.SetMinValue(0);
  s.SetMaxValue(10);
  s.SetWholeNumbers(true);
  // Whole numbers round to the nearest: 3.6 becomes 4.
  s.SetValue(3.6f);
  EXPECT_FLOAT_EQ(s.Value(), 4);
  s.SetDirection(Slider::Direction::RightToLeft);
  // 0.75 of the range 0..10 is 7.5, which rounds to 8.
  TouchDown(0, {150, 110});  // a quarter from the left is three quarters from the right
  TouchUp(0, {150, 110});
  EXPECT_FLOAT_EQ(s.Value(), 8);
  // Keys go to the selected object, so the slider has to be selected first. With whole numbers one
  // key press is a step of 1, from 8 to 9.
  events->SetSelectedGameObject(&s.Owner());
  input.Source().KeyDown(Key::LeftArrow);  // right-to-left: left raises the value
  tw.Step();
  EXPECT_FLOAT_EQ(s.Value(), 9);
}

class ToggleTest : public WidgetTest {
 protected:
  Toggle& Make(const std::string& name, Rect r) {
    Image& background = MakeGraphic<Image>(name, r);
    Image& check = MakeGraphic<Image>(name + " check", {r.x, r.y, 10, 10}, &background.Owner());
    // The check mark lies over the background, so it must not catch the press meant for the
    // toggle.
    check.raycastTarget = false;
    Toggle& t = background.Owner().AddComponent<Toggle>();
    t.graphic = Ref<Graphic>(&check);
    // Without a transition the check mark's alpha changes at once, so tests can compare it with
    // exactly 0 or 1.
    t.toggleTransition = Toggle::ToggleTransition::None;
    return t;
  }
};

TEST_F(ToggleTest, ClickFlipsAndTheCheckMarkFollows) {
  Toggle& t = Make("t", {0, 0, 50, 50});
  std::vector<bool> changes, shown;
  t.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  t.onStateChanged.AddListener([&](bool on) { shown.push_back(on); });
  Graphic* check = t.graphic.Get();
  // One frame runs before the first check, after which the mark of a toggle that is off is fully
  // transparent.
  tw.Step();
  EXPECT_FLOAT_EQ(check->GetCanvasRenderer().GetAlpha(), 0.0f);
  Tap({25, 25});
  EXPECT_TRUE(t.IsOn());
  EXPECT_FLOAT_EQ(check->GetCanvasRenderer().GetAlpha(), 1.0f);
  // The silent setter updates the mark and fires onStateChanged, but not onValueChanged: changes
  // stays at one entry while shown gets its second.
  t.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t.IsOn());
  EXPECT_FLOAT_EQ(check->GetCanvasRenderer().GetAlpha(), 0.0f);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "the look hears every change, notified or not";
  // Enter acts on the selected toggle just as a click does, and the value listeners hear of it.
  events->SetSelectedGameObject(&t.Owner());
  input.Source().KeyDown(Key::Enter);
  tw.Step();
  EXPECT_TRUE(t.IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  auto& group = tw.Create("group").AddComponent<ToggleGroup>();
  Toggle& a = Make("a", {0, 0, 50, 50});
  Toggle& b = Make("b", {100, 0, 50, 50});
  Toggle& c = Make("c", {200, 0, 50, 50});
  for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);
  tw.Step();  // the group's first frame turns its first toggle on
  EXPECT_TRUE(a.IsOn());
  // The listeners are added after the group's own first choice, so the log holds just what the
  // taps cause.
  std::vector<std::string> log;
  a.onValueChanged.AddListener([&](bool on) { log.push_back(std::string("a ") + (on ? "on" : "off")); });
  b.onValueChanged.AddListener([&](bool on) { log.push_back(std::string("b ") + (on ? "on" : "off")); });
  // x 125 lies in b, which spans 100..150. The old toggle reports off before the new one reports
  // on, and the log check fixes that order.
  Tap({125, 25});
  EXPECT_TRUE(b.IsOn());
  EXPECT_FALSE(a.IsOn());
  EXPECT_FALSE(c.IsOn());
  EXPECT_EQ(log, (std::vector<std::string>{"a off", "b on"}));
  Tap({125, 25});  // the only one on stays on
  EXPECT_TRUE(b.IsOn());
  EXPECT_EQ(group.FirstActiveToggle(), &b);
  // With switching off allowed, the same tap that did nothing before now leaves the group with no
  // toggle on.
  group.allowSwitchOff = true;
  Tap({125, 25});
  EXPECT_FALSE(group.AnyTogglesOn());
  // Silent changes obey the group too: turning a on puts c out again, so a is the single active
  // toggle.
  c.SetIsOnWithoutNotify(true);
  a.SetIsOnWithoutNotify(true);
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&a}));
}

TEST_F(ToggleTest, CopiedPanelHasItsOwnGroup) {
  RectTransform& panel = ScreenRect("panel", {0, 0, 400, 100});
  auto& group = panel.Owner().AddComponent<ToggleGroup>();
  Toggle& a = Make("a", {0, 0, 50, 50});
  Toggle& b = Make("b", {100, 0, 50, 50});
  for (Toggle* t : {&a, &b}) {
    // Make places the toggles on the canvas, so they are moved under the panel; otherwise copying
    // the panel would not take them along.
    t->GetTransform().SetParent(&panel.GetTransform());
    t->SetGroup(&group);
  }
  a.SetIsOn(true);
  // References that point inside the copied tree must lead to the copies: the new toggles join the
  // new group, not the one they were copied from.
  SceneObject& copy = world.Instantiate(panel.Owner(), canvasObject);
  auto* copiedGroup = copy.GetComponent<ToggleGroup>();
  ASSERT_NE(copiedGroup, nullptr);
  auto copied = copy.GetComponentsInChildren<Toggle>();
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0]->Group(), copiedGroup);
  EXPECT_EQ(copiedGroup->Toggles().size(), 2u);
  // The copy of a came over switched on, so turning its neighbour on shows that the new group does
  // its work, while a itself stays on.
  copied[1]->SetIsOn(true);
  EXPECT_FALSE(copied[0]->IsOn());
  EXPECT_TRUE(a.IsOn()) << "the original group is untouched";
  EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&a, &b}));
}

// Walks through a dropdown's whole life: open, choose, close without choosing, set from code, and
// clear.
TEST_F(WidgetTest, DropdownShowsOptionsAndChoosingOneSetsTheValue) {
  Image& box = MakeGraphic<Image>("dropdown", {100, 400, 200, 40});
  Text& caption = MakeGraphic<Text>("label", {100, 400, 200, 40}, &box.Owner());
  // The caption must let presses through to the box that carries the Dropdown.
  caption.raycastTarget = false;
  // Template below the box: 200 x 90, one item of 30 at its top, with a label.
  RectTransform& tmpl = MakeRect("template", &box.Owner(), {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 90});
  tmpl.Owner().AddComponent<Image>();
  RectTransform& item = MakeRect("item", &tmpl.Owner(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30});
  item.Owner().AddComponent<Image>();
  Toggle& itemToggle = item.Owner().AddComponent<Toggle>();
  RectTransform& itemLabel = MakeRect("item label", &item.Owner(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Text& itemLabelText = itemLabel.Owner().AddComponent<Text>();
  itemLabelText.raycastTarget = false;
  (void)itemToggle;
  // The template stays inactive; what opens is a separate list object, looked up further down by
  // its name.
  tmpl.Owner().SetActive(false);

  Dropdown& d = box.Owner().AddComponent<Dropdown>();
  d.templateRect = Ref<RectTransform>(&tmpl);
  d.captionText = Ref<Text>(&caption);
  d.itemText = Ref<Text>(&itemLabelText);
  // Adding options shows the first one in the caption at once, with no choice made.
  d.AddOptions({"ENGLISH", "CESTINA", "SLOVENCINA"});
  EXPECT_EQ(caption.text, "ENGLISH");
  std::vector<int> changes;
  d.onValueChanged.AddListener([&](int v) { changes.push_back(v); });

  Tap({200, 420});
  ASSERT_TRUE(d.IsExpanded());
  // There is one item per option, and the item of the current value is the one switched on.
  auto items = d.ListItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0]->IsOn());
  EXPECT_FALSE(items[1]->IsOn());
  auto* label1 = items[1]->GetComponentInChildren<Text>();
  ASSERT_NE(label1, nullptr);
  EXPECT_EQ(label1->text, "CESTINA");
  // Items go down from the top of the list by the item height: item 1 spans y 340..370.
  auto corners = items[1]->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 340, 1e-3f);
  EXPECT_NEAR(corners[2].y, 370, 1e-3f);

  // y 355 is the middle of item 1, which spans 340..370.
  Tap({200, 355});
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(d.Value(), 1);
  EXPECT_EQ(caption.text, "CESTINA");
  EXPECT_EQ(changes, (std::vector<int>{1}));
  // The dropdown counts as closed right after the tap; that the list object is gone from the world
  // is checked a frame later.
  tw.Step();
  EXPECT_EQ(world.Find("Dropdown List"), nullptr);

  // A press outside closes it without a change; so does cancel.
  Tap({200, 420});
  ASSERT_TRUE(d.IsExpanded());
  // This point is outside both the box and the list, so the list closes and the value stays 1.
  Tap({700, 100});
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(d.Value(), 1);

  d.SetValueWithoutNotify(2);
  EXPECT_EQ(caption.text, "SLOVENCINA");
  // 9 is clamped to 2, which is already the value, so no event fires and the count stays at the
  // single choice made by tapping.
  d.SetValue(9);  // clamped to the last option
  EXPECT_EQ(d.Value(), 2);
  EXPECT_EQ(changes.size(), 1u);
  d.ClearOptions();
  EXPECT_EQ(caption.text, "");
}

TEST_F(WidgetTest, InputFieldTypingLimitsAndEvents) {
  Image& box = MakeGraphic<Image>("field", {0, 0, 300, 40});
  Text& label = MakeGraphic<Text>("text", {0, 0, 300, 40}, &box.Owner());
  label.raycastTarget = false;
  Text& hint = MakeGraphic<Text>("placeholder", {0, 0, 300, 40}, &box.Owner());
  hint.raycastTarget = false;
  InputField& f = box.Owner().AddComponent<InputField>();
  f.textComponent = Ref<Text>(&label);
  f.placeholder = Ref<Graphic>(&hint);
  f.SetCharacterLimit(5);
  std::vector<std::string> changes, ends;
  f.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  f.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  // The text is queued ahead of the press, so it arrives while the field has no focus and is
  // dropped.
  input.Source().TypeText("ignored");  // not focused yet
  Tap({10, 10});
  EXPECT_TRUE(f.IsFocused());
  EXPECT_EQ(f.GetText(), "");
  input.Source().TypeText("Žlu");
  tw.Step();
  EXPECT_EQ(f.GetText(), "Žlu");
  EXPECT_EQ(label.text, "Žlu");
  EXPECT_FALSE(hint.Enabled());
  // Three characters are in and the limit is 5, so just the first two of these fit. The result has
  // 5 characters but 7 bytes in UTF-8.
  input.Source().TypeText("ťoučký");  // the limit counts characters, not bytes
  tw.Step();
  EXPECT_EQ(f.GetText(), "Žluťo");
  input.Source().KeyDown(Key::Backspace);
  tw.Step();
  EXPECT_EQ(f.GetText(), "Žluť");
  // Enter closes the edit: focus goes and onEndEdit fires once with the final text.
  input.Source().KeyDown(Key::Enter);
  tw.Step();
  EXPECT_FALSE(f.IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Žluť"}));
  EXPECT_EQ(changes.back(), "Žluť");

  // Escape puts back the text from before the edit.
  f.ActivateInputField();
  tw.Step();
  // Four characters leave room for one more, so the x is accepted and Escape has something to
  // undo. Cancelling still fires onEndEdit, hence the second entry.
  input.Source().TypeText("x");
  tw.Step();
  input.Source().KeyDown(Key::Escape);
  tw.Step();
  EXPECT_EQ(f.GetText(), "Žluť");
  EXPECT_EQ(ends.size(), 2u);

  size_t before = changes.size();
  // Emptying the text brings the placeholder back, even through the silent setter.
  f.SetTextWithoutNotify("");
  EXPECT_TRUE(hint.Enabled());
  EXPECT_EQ(changes.size(), before);
  f.contentType = InputField::ContentType::IntegerNumber;
  f.ActivateInputField();
  tw.Step();
  // For an integer the letter is refused, and a minus is taken just at the start, so -1a2- leaves
  // -12.
  input.Source().TypeText("-1a2-");
  tw.Step();
  EXPECT_EQ(f.GetText(), "-12");
  // Ending the edit at teardown would call the listeners, whose vectors end with this body.
  f.DeactivateInputField();
  f.onEndEdit.RemoveAllListeners();
  f.onValueChanged.RemoveAllListeners();
}

TEST_F(WidgetTest, ScrollViewDragsClampsAndReportsItsPosition) {
  RectTransform& view = ScreenRect("view", {100, 100, 200, 200});
  view.Owner().AddComponent<Image>();
  // Content 200 x 600 anchored at the view's top.
  RectTransform& content = MakeRect("content", &view.Owner(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
  ScrollRect& scroll = view.Owner().AddComponent<ScrollRect>();
  scroll.content = Ref<RectTransform>(&content);
  scroll.horizontal = false;
  std::vector<Vec2> positions;
  scroll.onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p); });
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top

  TouchDown(0, {200, 150});
  TouchMove(0, {200, 250});  // drag up by 100: content moves up
  // From the press at y 150 to 350 is 200 up: 1 - 200 / 400 = 0.5. The 60 px sideways have no
  // effect.
  TouchMove(0, {260, 350});
  EXPECT_NEAR(content.AnchoredPosition().y, 200, 1e-3f);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().x, 0) << "horizontal scrolling is off";
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);
  // This would be 750 up from the press, but the offset stops at 400.
  TouchMove(0, {200, 900});  // clamped at the bottom end
  TouchUp(0, {200, 900});
  EXPECT_NEAR(content.AnchoredPosition().y, 400, 1e-3f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4f);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back().y, 0.0f, 1e-4f);

  // 0.75 stands for an offset of (1 - 0.75) * 400 = 100.
  scroll.SetVerticalNormalizedPosition(0.75f);
  EXPECT_NEAR(content.AnchoredPosition().y, 100, 1e-3f);
  // The wheel acts on what is under the mouse, so the mouse is first put inside the view.
  input.Source().MouseMove({200, 200});
  input.Source().MouseScroll({0, 1});
  // The queued scroll is handled in the step below, so the sensitivity set here already counts:
  // 100 - 1 * 50 = 50.
  scroll.scrollSensitivity = 50;
  tw.Step();
  EXPECT_NEAR(content.AnchoredPosition().y, 50, 1e-3f) << "wheel up shows what is above";
}

}  // namespace
}  // namespace eng::uitest
