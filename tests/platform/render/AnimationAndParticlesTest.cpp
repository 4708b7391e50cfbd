/*
 * Steps a small test world through time and checks how Animator and ParticleSystem components
 * change with it. The animator tests share a fixture whose one layer has a start state, a state
 * that reports its sampled time and a state entered by a trigger. The particle tests build their
 * own worlds and compare play state and live particle counts with the time stepped.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace eng {
namespace {

struct AnimatorFixture : ::testing::Test {
  test::TestWorld tw;
  Animator* anim = nullptr;
  // Last time passed to the Otevri callback; -1 means it has not run yet.
  float lastSample = -1;
  void SetUp() override {
    SceneObject& o = tw.Create("Panel");
    anim = &o.AddComponent<Animator>();
    AnimatorLayer layer;
    layer.states.push_back({"Zavreno", 1, false, 1, nullptr});
    layer.states.push_back({"Otevri", 0.5f, false, 1, [this](SceneObject&, float t) { lastSample = t; }});
    layer.states.push_back({"Utok", 1, false, 1, nullptr});
    // With an empty source name the transition is not tied to a named state; the trigger test
    // takes it from Zavreno.
    layer.transitions.push_back({"", "Utok", {{AnimatorConditionMode::If, "Attack", 0}}, false, 1});
    layer.transitions.push_back({"Utok", "Zavreno", {}, true, 1});
    anim->layers.push_back(layer);
    anim->AddParameter("Attack", AnimatorParameterType::Trigger);
    anim->AddParameter("Speed", AnimatorParameterType::Float);
  }
};

TEST_F(AnimatorFixture, PlayAtNormalisedTimeAppliesThePoseAndAdvances) {
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Zavreno");
  anim->Play("Otevri", 0, 0.5f);
  // Play samples the pose at once, before any step.
  EXPECT_FLOAT_EQ(lastSample, 0.5f);
  tw.Step(1, 0.125f);  // 0.125 s of a 0.5 s state = a quarter
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5);
  // Another 0.5 s is a full state length, which would take the pose from 0.75 to 1.75 without the
  // clamp.
  tw.Step(4, 0.125f);
  EXPECT_FLOAT_EQ(lastSample, 1.0f);  // one-shot states clamp the pose at the end
  anim->Play("Nic", 0);
  EXPECT_TRUE(tw.log.Contains("state 'Nic' not found"));
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Otevri");
}

TEST_F(AnimatorFixture, TriggerIsConsumedByItsTransitionAndCanBeReset) {
  anim->SetTrigger("Attack");
  anim->ResetTrigger("Attack");
  tw.Step();
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Zavreno");

  anim->SetTrigger("Attack");
  tw.Step();
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Utok");
  EXPECT_FALSE(anim->GetTrigger("Attack"));
  // Exit-time transition back after the state's length.
  tw.Step(70);
  // 70 steps of 1/60 s are about 1.17 s, longer than the 1 s of Utok.
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Zavreno");
}

TEST_F(AnimatorFixture, SpeedZeroFreezesAndUnknownParametersReadZero) {
  anim->Play("Otevri", 0, 0);
  anim->speed = 0;
  tw.Step(10);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  anim->SetFloat("Speed", 2.5f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
  // Setting an undeclared parameter logs a message and does not create it, so the read gives 0.
  anim->SetInteger("Missing", 3);
  EXPECT_EQ(anim->GetInteger("Missing"), 0);
  EXPECT_TRUE(tw.log.Contains("parameter 'Missing' does not exist"));
}

TEST(ParticleSystemTest, PlayStopWithChildrenAndEmit) {
  test::TestWorld tw;
  SceneObject& root = tw.Create("Turbo");
  auto& parent = root.AddComponent<ParticleSystem>();
  parent.main.playOnAwake = false;
  SceneObject& child = tw.Create("Sparks", &root);
  auto& sparks = child.AddComponent<ParticleSystem>();
  sparks.main.playOnAwake = false;
  sparks.emission.rateOverTime = 60;

  parent.Play();
  EXPECT_TRUE(parent.IsPlaying());
  EXPECT_TRUE(sparks.IsPlaying());
  tw.Step(30);  // half a second at 60 particles per second
  EXPECT_NEAR(sparks.ParticleCount(), 30, 1);

  parent.Stop();
  EXPECT_FALSE(sparks.IsPlaying());
  EXPECT_TRUE(sparks.IsAlive());  // stopped emitting; the live ones stay
  int before = sparks.ParticleCount();
  tw.Step();
  EXPECT_EQ(sparks.ParticleCount(), before);

  parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(sparks.ParticleCount(), 0);

  parent.Emit(100);  // works while stopped
  EXPECT_EQ(parent.ParticleCount(), 100);
  parent.Play(false);
  EXPECT_FALSE(sparks.IsPlaying());
}

TEST(ParticleSystemTest, OneShotEndsAfterDurationAndParticlesDie) {
  test::TestWorld tw;
  auto& ps = tw.Create("Burst").AddComponent<ParticleSystem>();
  ps.main.loop = false;
  ps.main.duration = 0.5f;
  // Equal bounds make the lifetime exactly 0.25 s.
  ps.main.startLifetimeMin = ps.main.startLifetimeMax = 0.25f;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts.push_back({0, 20});
  EXPECT_TRUE(ps.IsPlaying());  // playOnAwake
  tw.Step();
  EXPECT_EQ(ps.ParticleCount(), 20);
  // With the step before it this makes 41 steps, about 0.68 s: past the 0.5 s duration, so playing
  // ends, and past the 0.25 s lifetime of the burst from time 0, so nothing is left alive.
  tw.Step(40);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsAlive());
}

}  // namespace
}  // namespace eng
