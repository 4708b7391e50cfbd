#pragma once
// What the frame-rate benchmark asks of the first-scene loader, which sits above this folder:
// "continue the start-up" once the benchmark is done or skipped. The loader (NactiScenuInit)
// implements it on the system object; the benchmark finds it in the scene by type.
namespace tabletop {

class PrvniScenaProKvalitu {
 public:
  virtual ~PrvniScenaProKvalitu() = default;
  // Loads the start-up's next scene (the benchmark gate is asked again and answers no).
  virtual void NactiScenu() = 0;
};

}  // namespace tabletop
