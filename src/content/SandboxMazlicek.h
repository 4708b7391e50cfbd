#pragma once
// The sandbox's pet: a small creature the player places on the floor like any object, which
// then wanders about the floor's navigation mesh at random, pausing now and then. It is a
// NavMesh_Postava_V2 running a NavMesh_ChovaniNahodneChozeni; it has no wrecking part, so the
// car only bumps into it (and it squeaks, as it does when it sets off: a ZvukEvent group
// "Start" played by the character's start). It is shy of the car: a
// NavMesh_ZmenaChovaniVzdalenost switches it to a NavMesh_ChovaniUtek from the object tagged
// "Player" at twice the speed while the car is near, and back to wandering once it is not. Like the chaser its layer is
// "Ignore Raycast" throughout: touches and the camera's rays pass it, and it is not selectable.
#include "platform/core/World.h"

namespace tabletop::content {

// The pet template (inactive, named "Mazlicek") under `parent`.
eng::SceneObject& VytvorMazlicka(eng::World& w, eng::SceneObject& parent);

}  // namespace tabletop::content
