#pragma once
// What the start-up asks of the graphics quality system, which builds on this folder: the
// system manager initialises it on its first frame, the first-scene loader asks its benchmark
// gate. The quality system implements it on the system object; without one both steps are
// skipped.
namespace tabletop {

class KvalitaProStart {
 public:
  virtual ~KvalitaProStart() = default;
  virtual void Init() = 0;
  virtual bool TestProvadeniBenchmarku() = 0;
  virtual void ProvedBenchmark() = 0;
};

}  // namespace tabletop
