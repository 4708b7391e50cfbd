// The frame loop visits each phase's components from lists kept as components are enabled,
// disabled, activated and destroyed: which types are listed, and that the order of calls is
// creation order whatever changes while a pass is running.
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace eng;

namespace {

std::vector<std::string>* g_trace = nullptr;

void Note(const std::string& what) {
  if (g_trace) g_trace->push_back(what);
}

class NoFrame : public Component {
 public:
  void Awake() override {}
};
class OnlyUpdate : public Component {
 public:
  void Update() override {}
};
class OnlyLate : public Component {
 public:
  void LateUpdate() override {}
};
class FixedAndUpdate : public Component {
 public:
  void FixedUpdate() override {}
  void Update() override {}
};
class UpdateThenLate : public OnlyUpdate {
 public:
  void LateUpdate() override {}
};
class InheritsUpdate : public OnlyUpdate {
 public:
  int setting = 0;
};
class PrivateUpdate : public Component {
 private:
  void Update() override {}
};

// Records Start, FixedUpdate, Update and LateUpdate; a hook may run in its Update.
class Recorder : public Component {
 public:
  std::string tag;
  std::function<void()> onUpdate;
  void Start() override { Note(tag + ".Start"); }
  void FixedUpdate() override { Note(tag + ".Fixed"); }
  void Update() override {
    Note(tag + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note(tag + ".Late"); }
};

// Start and FixedUpdate only.
class FixedProbe : public Component {
 public:
  std::string tag;
  void Start() override { Note(tag + ".Start"); }
  void FixedUpdate() override { Note(tag + ".Fixed"); }
};

// Start only; creates a FixedProbe tagged `spawn` from its Start when that is set.
class StartProbe : public Component {
 public:
  std::string tag;
  std::string spawn;
  void Start() override {
    Note(tag + ".Start");
    if (!spawn.empty()) GetWorld().CreateObject(spawn).AddComponent<FixedProbe>().tag = spawn;
  }
};

// n objects with a Recorder each, tagged "0", "1", ... in creation order.
std::vector<Recorder*> Recorders(test::TestWorld& t, int n) {
  std::vector<Recorder*> r;
  for (int i = 0; i < n; ++i) {
    auto& rec = t.Create("R" + std::to_string(i)).AddComponent<Recorder>();
    rec.tag = std::to_string(i);
    r.push_back(&rec);
  }
  return r;
}

struct Traced {
  std::vector<std::string> trace;
  Traced() { g_trace = &trace; }
  ~Traced() { g_trace = nullptr; }
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
};

}  // namespace

TEST(FrameList, ATypeIsListedOnlyForTheFrameMethodsItHas) {
  EXPECT_EQ(PhasesOf<NoFrame>(), 0);
  EXPECT_EQ(PhasesOf<OnlyUpdate>(), kPhaseUpdate);
  EXPECT_EQ(PhasesOf<OnlyLate>(), kPhaseLateUpdate);
  EXPECT_EQ(PhasesOf<FixedAndUpdate>(), kPhaseFixedUpdate | kPhaseUpdate);
  EXPECT_EQ(PhasesOf<UpdateThenLate>(), kPhaseUpdate | kPhaseLateUpdate);
  EXPECT_EQ(PhasesOf<InheritsUpdate>(), kPhaseUpdate) << "a method of a base class between counts";
  EXPECT_EQ(PhasesOf<PrivateUpdate>(), kPhaseUpdate) << "an override out of sight counts as one";

  test::TestWorld t;
  auto& tmpl = t.Create("T");
  tmpl.SetActive(false);
  tmpl.AddComponent<NoFrame>();
  tmpl.AddComponent<UpdateThenLate>();
  SceneObject& copy = t.world.Instantiate(tmpl);
  ASSERT_EQ(copy.Components().size(), 2u);
  EXPECT_EQ(copy.Components()[0]->Phases(), 0) << "a copy keeps its type's methods";
  EXPECT_EQ(copy.Components()[1]->Phases(), kPhaseUpdate | kPhaseLateUpdate);
}

TEST(FrameList, ChangesDuringAPassKeepCreationOrder) {
  Traced traced;
  test::TestWorld t;
  std::vector<Recorder*> r = Recorders(t, 6);
  t.Step(1, 0.01f);  // no fixed step
  traced.Take();
  // Taken out between frames: their entries are gone by the next pass.
  r[2]->SetEnabled(false);
  r[4]->Owner().SetActive(false);
  // In the next Update pass: 0 disables 5 (ahead), 1 brings 4 back (ahead: updated in this
  // pass), 3 brings 2 back (behind: not updated again in this pass, and 3 is not repeated).
  r[0]->onUpdate = [&] { r[5]->SetEnabled(false); };
  r[1]->onUpdate = [&] { r[4]->Owner().SetActive(true); };
  r[3]->onUpdate = [&] { r[2]->SetEnabled(true); };
  t.Step(1, 0.001f);
  EXPECT_EQ(traced.Take(), (std::vector<std::string>{"0.Update", "1.Update", "3.Update", "4.Update", "0.Late", "1.Late",
                                                     "2.Late", "3.Late", "4.Late"}));
  for (Recorder* x : r) x->onUpdate = nullptr;
  r[5]->SetEnabled(true);
  t.Step(1, 0.001f);
  EXPECT_EQ(traced.Take(),
            (std::vector<std::string>{"0.Update", "1.Update", "2.Update", "3.Update", "4.Update", "5.Update", "0.Late",
                                      "1.Late", "2.Late", "3.Late", "4.Late", "5.Late"}));
}

TEST(FrameList, OffAndOnAgainInOneFrameKeepsItsPlace) {
  Traced traced;
  test::TestWorld t;
  std::vector<Recorder*> r = Recorders(t, 4);
  t.Step(1, 0.01f);
  traced.Take();
  // 0 takes 1 and 3 out and puts them back: each runs once, in its own place; 2 takes itself
  // out and back during its own Update and is not called again.
  r[0]->onUpdate = [&] {
    r[3]->SetEnabled(false);
    r[1]->Owner().SetActive(false);
    r[1]->Owner().SetActive(true);
    r[3]->SetEnabled(true);
  };
  r[2]->onUpdate = [&] {
    r[2]->SetEnabled(false);
    r[2]->SetEnabled(true);
  };
  t.Step(1, 0.001f);
  EXPECT_EQ(traced.Take(), (std::vector<std::string>{"0.Update", "1.Update", "2.Update", "3.Update", "0.Late", "1.Late",
                                                     "2.Late", "3.Late"}));
}

TEST(FrameList, DestroyedOrDeactivatedDuringAPassIsNotCalled) {
  Traced traced;
  test::TestWorld t;
  auto& a = t.Create("A").AddComponent<Recorder>();
  a.tag = "a";
  auto& parent = t.Create("P");
  auto& b = t.Create("B", &parent).AddComponent<Recorder>();
  b.tag = "b";
  auto& c = t.Create("C").AddComponent<Recorder>();
  c.tag = "c";
  t.Step(1, 0.01f);
  traced.Take();
  a.onUpdate = [&] {
    parent.SetActive(false);
    t.world.DestroyImmediate(&c.Owner());
  };
  t.Step(1, 0.001f);
  EXPECT_EQ(traced.Take(), (std::vector<std::string>{"a.Update", "a.Late"}));
  a.onUpdate = nullptr;
  parent.SetActive(true);
  t.Step(1, 0.001f);
  EXPECT_EQ(traced.Take(), (std::vector<std::string>{"a.Update", "b.Update", "a.Late", "b.Late"}));
}

TEST(FrameList, StartsInterleaveWithFixedUpdatesInCreationOrder) {
  Traced traced;
  test::TestWorld t;
  t.Create("A").AddComponent<FixedProbe>().tag = "a";
  auto& b = t.Create("B").AddComponent<StartProbe>();
  b.tag = "b";
  b.spawn = "d";
  t.Create("C").AddComponent<FixedProbe>().tag = "c";
  // A frame with a fixed step: components start as the fixed pass reaches them, and one
  // created by a Start there is reached (started and stepped) in the same pass.
  t.Step(1, 0.02f);
  EXPECT_EQ(traced.Take(),
            (std::vector<std::string>{"a.Start", "a.Fixed", "b.Start", "c.Start", "c.Fixed", "d.Start", "d.Fixed"}));

  // Without a fixed step the Start pass runs alone; what its Starts create waits a frame.
  auto& e = t.Create("E").AddComponent<StartProbe>();
  e.tag = "e";
  e.spawn = "f";
  t.Step(1, 0.001f);
  EXPECT_EQ(traced.Take(), (std::vector<std::string>{"e.Start"}));
  t.Step(1, 0.02f);
  EXPECT_EQ(traced.Take(), (std::vector<std::string>{"a.Fixed", "c.Fixed", "d.Fixed", "f.Start", "f.Fixed"}));
}
