#pragma once
// The load steps both generations of scene loaders share.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace tabletop {

// Replaces every "<current>" by the active scene's name (the list keeps the replacement).
void NahradSoucasnouScenu(eng::World& world, std::vector<std::string>& sceny);

// Shows the loading panel through the scene's panel manager; false when there is no panel or
// no panel manager (the step is skipped).
bool ZobrazNacitaciPanel(eng::World& world, eng::SceneObject* panel);

// The one-time scene: with debug, or with aktivni and the mark (active scene + "_" + object
// name) not yet 1, stores the mark, loads scena when aktivni, and answers true (nothing else
// is loaded then).
bool NactiJedinkratScenu(eng::World& world, const std::string& jmenoObjektu, bool debug, bool aktivni,
                         const std::string& scena);

// Next-in-build (when postupne), then the single-mode list, then the additive list.
void NactiSceny(eng::World& world, bool postupne, const std::string& posledni, const std::vector<std::string>& nactena,
                const std::vector<std::string>& pridana);

}  // namespace tabletop
