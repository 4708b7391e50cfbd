/*
 * Schedules frames against an injected clock and sleep function; Wait both holds the loop back and
 * books the work done since it last returned.
 */
#include "platform/window/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {

FramePacer::FramePacer(double period, Clock now, Sleep sleep, double maxLag)
    : period_(std::max(0.0, period)), now_(std::move(now)), sleep_(std::move(sleep)), maxLag_(maxLag) {}

FramePacer FramePacer::RealTime(double period) {
  using C = std::chrono::steady_clock;
  const C::time_point origin = C::now();
  return FramePacer(
      period, [origin] { return std::chrono::duration<double>(C::now() - origin).count(); },
      [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
}

void FramePacer::Wait() {
  double t = now_();
  if (!started_) {
    // The first frame is due at once; the schedule counts from here.
    started_ = true;
    first_ = t;
    deadline_ = t;
  } else {
    const double work = t - lastReturn_;
    figures_.busySeconds += work;
    figures_.slowestFrame = std::max(figures_.slowestFrame, work);
    ++figures_.frames;
  }
  if (period_ > 0) {
    // With a period of 0.01 s and maxLag 4, a frame 0.03 s late keeps its old deadline and catches
    // up, while one 0.05 s late restarts from t.
    if (t - deadline_ > maxLag_ * period_) deadline_ = t;  // a hitch: no burst of catch-up frames
    if (t < deadline_) {
      sleep_(deadline_ - t);
      // Read again after the sleep, or the wait would count as work in the next call.
      t = now_();
    }
    deadline_ += period_;
  }
  lastReturn_ = t;
  figures_.seconds = t - first_;
}

}  // namespace eng
