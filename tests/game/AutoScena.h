#pragma once
// Little scenes for the car tests: a floor, the toy car made live from its template, and an
// AR session controller whose tracking flag the test sets.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_System.h"
#include "game/AutoManager.h"
#include "game/AutoSablona.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace tabletop::test {

inline constexpr float kDt = 0.02f;  // one fixed step per frame

// A static box whose top face is at y = 0.
inline eng::SceneObject& Podlaha(eng::test::TestWorld& t, eng::Vec3 velikost = {20, 1, 20}) {
  eng::SceneObject& floor = t.Create("Podlaha");
  floor.AddComponent<eng::BoxCollider>().SetSize(velikost);
  floor.GetTransform().SetPosition({0, -velikost.y * 0.5f, 0});
  return floor;
}

// The car template copied at a pose (as the car placer does it), awake and enabled.
inline AutoManager& NoveAuto(eng::test::TestWorld& t, eng::Vec3 pozice = {0, 0.01f, 0},
                             eng::Quat rotace = eng::Quat::Identity(), AutoLadeni ladeni = {}) {
  eng::SceneObject& sablona = VytvorAuto(t.world, ladeni);
  eng::SceneObject& copy = t.world.Instantiate(sablona, pozice, rotace);
  copy.SetActive(true);  // the template is inactive; the placer activates its copies
  return *copy.GetComponent<AutoManager>();
}

// An AR session controller that does nothing by itself (a world starts with AR mode off):
// tests set Trackuji.
// A session controller that only holds the flag: disabled, so its own start-up (which with AR
// off reports tracking at once) never runs and the test decides.
inline AR_Nastaveni& ARKontroler(eng::test::TestWorld& t, bool trackuji) {
  auto& ar = t.Create("AR").AddComponent<AR_Nastaveni>();
  ar.SetEnabled(false);
  ar.Trackuji(trackuji);
  return ar;
}

inline eng::WheelCollider& Kolo(AutoManager& car, size_t i) { return *car.kolo.at(i).collider; }

}  // namespace tabletop::test
