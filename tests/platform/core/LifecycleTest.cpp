// Pins the frame order, creation inside Instantiate, Start before the first Update, and
// end-of-frame after LateUpdate, with a probe that records every callback and routine step.
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace eng;

namespace {

// Records what happens in a frame as strings in one vector and compares the whole sequence with an
// expected list. Probe notes its callbacks and each stretch of its coroutine, Service notes the
// hooks of a world service, and both go through Note. The vector is a local of the running test:
// the test points g_trace at it before making a world and sets the pointer back to null before the
// vector goes out of scope.
std::vector<std::string>* g_trace = nullptr;

// Prefixes the frame count, so an Awake in the first stepped frame reads "1:a.Awake" and anything
// before the first Step starts with "0:". With g_trace null the call does nothing, which keeps
// world teardown after a test's checks out of the trace.
void Note(const std::string& what, const World& w) {
  if (g_trace) g_trace->push_back(std::to_string(w.GetTime().frameCount) + ":" + what);
}

class Probe : public Component {
 public:
  std::string tag = "p";
  void Awake() override { Note(tag + ".Awake", GetWorld()); }
  void OnEnable() override { Note(tag + ".OnEnable", GetWorld()); }
  void Start() override {
    Note(tag + ".Start", GetWorld());
    // The coroutine runs up to its first wait inside this call, so "routine-begin" lands right
    // after "Start" and ahead of the first FixedUpdate.
    StartRoutine(Steps());
  }
  void FixedUpdate() override { Note(tag + ".FixedUpdate", GetWorld()); }
  void Update() override { Note(tag + ".Update", GetWorld()); }
  void LateUpdate() override { Note(tag + ".LateUpdate", GetWorld()); }
  void OnDisable() override { Note(tag + ".OnDisable", GetWorld()); }
  void OnDestroy() override { Note(tag + ".OnDestroy", GetWorld()); }

  Routine Steps() {
    Note(tag + ".routine-begin", GetWorld());
    // Resumes in the following frame between Update and LateUpdate, as "2:a.routine-next" shows.
    co_await NextFrame{};
    Note(tag + ".routine-next", GetWorld());
    co_await EndOfFrame{};
    Note(tag + ".routine-eof", GetWorld());
  }
};

class Service : public WorldService {
 public:
  explicit Service(World& w) : world_(w) {}
  void OnBeginFrame() override { Note("input", world_); }
  void OnFixedStep() override { Note("physics", world_); }
  void OnRender() override { Note("render", world_); }

 private:
  World& world_;
};

}  // namespace

TEST(Lifecycle, FrameOrderIsPinned) {
  std::vector<std::string> trace;
  g_trace = &trace;
  {
    test::TestWorld t;
    t.world.Service<Service>();
    t.world.Scenes().Register("Main", [](World& w) {
      auto& o = w.CreateObject("A");
      o.AddComponent<Probe>().tag = "a";  // the setting is in place before Awake
    });
    // Only queues the load; the scene is built in the next Step, so Awake carries frame 1 and not
    // 0.
    t.world.Scenes().LoadScene("Main");
    t.Step(2, 0.02f);  // one fixed step per frame
    // Marked between frames 2 and 3, the object still gets all of frame 3; OnDisable and OnDestroy
    // come after that frame's render.
    t.world.Destroy(t.world.Find("A"));
    t.Step(1, 0.02f);
  }
  g_trace = nullptr;
  std::vector<std::string> expected = {
      "1:a.Awake",     "1:a.OnEnable",    "1:input",          "1:a.Start",      "1:a.routine-begin", "1:a.FixedUpdate",
      "1:physics",     "1:a.Update",      "1:a.LateUpdate",   "1:render",       "2:input",           "2:a.FixedUpdate",
      "2:physics",     "2:a.Update",      "2:a.routine-next", "2:a.LateUpdate", "2:render",          "2:a.routine-eof",
      "3:input",       "3:a.FixedUpdate", "3:physics",        "3:a.Update",     "3:a.LateUpdate",    "3:render",
      "3:a.OnDisable", "3:a.OnDestroy",
  };
  EXPECT_EQ(trace, expected);
}

TEST(Lifecycle, InstantiateRunsCreationCallbacksBeforeReturning) {
  std::vector<std::string> trace;
  g_trace = &trace;
  test::TestWorld t;
  auto& tmpl = t.Create("Template");
  // Must come before AddComponent, because on an active object Awake would run at once.
  tmpl.SetActive(false);
  tmpl.AddComponent<Probe>().tag = "t";
  EXPECT_TRUE(trace.empty()) << "an inactive template is never awoken";

  Probe& copy = t.world.Instantiate(*tmpl.GetComponent<Probe>(), Vec3{1, 2, 3}, Quat::Identity());
  EXPECT_TRUE(trace.empty()) << "a copy of an inactive template stays inactive";
  copy.Owner().SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"0:t.Awake", "0:t.OnEnable"}));
  EXPECT_EQ(copy.Owner().Name(), "Template(Clone)");
  EXPECT_EQ(copy.GetTransform().Position(), (Vec3{1, 2, 3}));

  trace.clear();
  tmpl.SetActive(true);
  SceneObject& second = t.world.Instantiate(tmpl);
  EXPECT_EQ(trace, (std::vector<std::string>{"0:t.Awake", "0:t.OnEnable", "0:t.Awake", "0:t.OnEnable"}));
  EXPECT_NE(second.GetComponent<Probe>(), tmpl.GetComponent<Probe>());
  g_trace = nullptr;
}

TEST(Lifecycle, DisableAndDeactivateFollowTheEffectiveState) {
  std::vector<std::string> trace;
  g_trace = &trace;
  test::TestWorld t;
  auto& parent = t.Create("P");
  auto& child = t.Create("C", &parent);
  child.AddComponent<Probe>().tag = "c";
  // Drops the Awake and OnEnable of creation, which ran inside AddComponent while the tag was
  // still "p".
  trace.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  child.GetComponent<Probe>()->SetEnabled(false);  // no callback while inactive
  parent.SetActive(true);                          // still disabled: no OnEnable
  child.GetComponent<Probe>()->SetEnabled(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"0:c.OnDisable", "0:c.OnEnable"}));
  g_trace = nullptr;
}
