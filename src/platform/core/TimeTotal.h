#pragma once
// Wall time spent inside one kind of work, summed over every run of it since the world
// began: the physics library's step, the crowd step, the mixer. Benchmarks read these totals
// to split a frame into the libraries' share and the engine's own (game behaviour never
// depends on them). Two clock reads per timed scope.
#include <chrono>

namespace eng {

class TimeTotal {
 public:
  double Seconds() const { return std::chrono::duration<double>(total_).count(); }
  long Runs() const { return runs_; }

  // Adds the time from construction to destruction to `total`.
  class Scope {
   public:
    explicit Scope(TimeTotal& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
    ~Scope() {
      total_.total_ += std::chrono::steady_clock::now() - start_;
      ++total_.runs_;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TimeTotal& total_;
    std::chrono::steady_clock::time_point start_;
  };

 private:
  std::chrono::steady_clock::duration total_{};
  long runs_ = 0;
};

}  // namespace eng
