#pragma once
// The chaser content: a toy-scale chaser ball template, the point set that makes chasers hunt
// the car, and the explosion template of a wreck. The templates are inactive objects, ready to
// be copied (World::Instantiate) by a placer and activated.
//
// How chasers enter the game: the chaser template is an entry of the object panel's placer
// (placed on a tapped point of the floor like any other object); on creation its Enemak stands
// it on the floor below and its character starts hunting at once. The point set and the
// explosion template are scene objects of their own, shared by every chaser copy.
//
// What VytvorEnemaka builds, under the root (name EnemakLadeni::jmeno, layer "Ignore Raycast"
// throughout, so the chaser never blocks camera and touch rays nor its own ground ray):
//   - the root's NavAgent, kinematic Rigidbody and SphereCollider (the ball: contacts with the
//     car reach the root), NavMesh_Postava on the hunting point set, NavMesh_PostavaZmenaChovani
//     (a lunge: faster within EnemakLadeni::vzdalenostVypadu of the car), Enemak, EnemakNicitel,
//     EnemakCekani
//   - "Dil0" ... : the ball's shell parts, each a kinematic rigid body with a sphere collider
//     inside the ball, freed by the wreck
//   - "KoloL", "KoloP": wheel pivots spun by Enemak, each with its visible cylinder
//   - "Exploze0", "Exploze1": where the explosions appear
// Sizes are metres, speeds metres per second.
#include <string>

#include "platform/math/Vec.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace tabletop {

class NavMesh_Manager;

struct EnemakLadeni {
  std::string jmeno = "Enemak";
  float polomer = 0.035f;  // the ball
  float rychlost = 0.28f;  // agent speed (the toy car is several times faster)
  float zrychleni = 1.2f;
  float uhlovaRychlost = 360;  // degrees per second
  float hmotnostDilu = 0.02f;  // kg per shell part
  int pocetDilu = 4;
  eng::Vec2 vzdalenostVypadu{0.25f, 0.35f};  // the lunge starts this near the car
  eng::Vec2 nasobicVypadu{1.4f, 1.6f};       // speed factor of the lunge
  float cekani = 1;                          // s the placed chaser stands before it hunts
};

// The hunting point set: one point, the nearest object tagged "Player", re-targeted every
// 0.25 to 0.4 s, the route repeated without end. While no car exists the character waits
// (looking again every 0.3 s).
NavMesh_Manager& VytvorBodyHonu(eng::World& world, eng::SceneObject* parent = nullptr);

// The explosion template (inactive): a burst of sparks that removes itself after 1.5 s.
eng::SceneObject& VytvorExplozi(eng::World& world, eng::SceneObject* parent = nullptr);

// The chaser template (inactive), walking `body` and exploding with `exploze`.
eng::SceneObject& VytvorEnemaka(eng::World& world, NavMesh_Manager& body, eng::SceneObject& exploze,
                                const EnemakLadeni& ladeni = {}, eng::SceneObject* parent = nullptr);

}  // namespace tabletop
