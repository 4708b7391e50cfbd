#pragma once
// Paces a loop to a fixed frame period by deadlines: frame n is due at start + n x period, so
// a wait that overshoots its deadline (a sleep always wakes a little late) shortens the next
// wait instead of pushing every later frame back. A loop that can run faster than the period
// delivers exactly 1 / period frames a second; one that cannot runs its frames back to back.
// A frame more than maxLag periods behind its deadline (a hitch: a scene load, a window
// drag) starts the schedule again from now instead of running a burst of catch-up frames.
//
// It also keeps the figures of the run: frames, wall time, and the time the loop worked
// (everything but the waits), so a paced run tells what an unpaced one could deliver.
#include <cstdint>
#include <functional>

namespace eng {

struct PacerFigures {
  int64_t frames = 0;
  double seconds = 0;       // wall time from the first Wait to the last
  double busySeconds = 0;   // of which the loop worked (not waiting)
  double slowestFrame = 0;  // the longest work between two waits, seconds
  double Fps() const { return seconds > 0 ? static_cast<double>(frames) / seconds : 0; }
  // Frames a second the loop's work alone allows.
  double BusyFps() const { return busySeconds > 0 ? static_cast<double>(frames) / busySeconds : 0; }
};

class FramePacer {
 public:
  // now: a steady clock in seconds; sleep: waits about that many seconds (may overshoot).
  using Clock = std::function<double()>;
  using Sleep = std::function<void(double seconds)>;

  // period > 0 seconds; period 0 means unpaced (Wait never sleeps, the figures are still kept).
  FramePacer(double period, Clock now, Sleep sleep, double maxLag = 4);
  // A pacer on the steady clock and the thread's sleep.
  static FramePacer RealTime(double period);

  // Call once per frame, before its work: waits until the frame is due, then returns.
  void Wait();
  const PacerFigures& Figures() const { return figures_; }
  double Period() const { return period_; }

 private:
  double period_;
  Clock now_;
  Sleep sleep_;
  double maxLag_;
  bool started_ = false;
  double deadline_ = 0;    // when the next frame is due
  double first_ = 0;       // the first Wait
  double lastReturn_ = 0;  // the previous Wait returned
  PacerFigures figures_;
};

}  // namespace eng
