/*
 * Simulates an advert network inside the game, with delays, fill and outcomes taken from the
 * settings in network. Public calls do not invoke listeners directly: they queue work through
 * Schedule, and OnBeginFrame runs what is due. Initialisation has to succeed before adverts can be
 * loaded or shown, and a placement must be loaded before Show accepts it. One advert at a time
 * sits in showing_, with its listener in showListener_; running out of time, Skip and WatchToEnd
 * all finish it through EndShow.
 */
#include "platform/services/AdvertSdk.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/Device.h"

namespace eng {

const char* ToString(AdvertError error) {
  switch (error) {
    case AdvertError::InternalError: return "INTERNAL_ERROR";
    case AdvertError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdvertError::NotInitialised: return "NOT_INITIALIZED";
    case AdvertError::InitialisationFailed: return "INITIALIZE_FAILED";
    case AdvertError::NoFill: return "NO_FILL";
    case AdvertError::NotReady: return "NOT_READY";
    case AdvertError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdvertError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
  }
  return "UNKNOWN";
}

const char* ToString(ShowCompletion state) {
  switch (state) {
    case ShowCompletion::Completed: return "COMPLETED";
    case ShowCompletion::Skipped: return "SKIPPED";
    case ShowCompletion::Unknown: return "UNKNOWN";
  }
  return "UNKNOWN";
}

// The fixed seed makes the fill draws repeat when the calls come in the same order. Without a
// Device service, network keeps its default settings.
AdvertSdk::AdvertSdk(World& world) : world_(world), random_(0xAD5u) {
  if (const Device* device = world.FindService<Device>()) network = device->Profile().adverts;
}

bool AdvertSdk::IsSupported() const {
  const std::string& p = world_.App().platform;
  return p == "Android" || p == "IPhonePlayer";
}

double AdvertSdk::Now() const { return world_.GetTime().unscaledTime; }

// A negative delay counts as zero, and even zero waits until OnBeginFrame collects the entry.
// nextOrder_ breaks ties, so entries due at the same time run in the order they were queued. An
// entry with a null owner runs regardless; otherwise it is dropped once its owner is no longer
// alive.
void AdvertSdk::Schedule(double delaySeconds, std::shared_ptr<LifeToken> owner, std::function<void()> run) {
  pending_.push_back({Now() + std::max(0.0, delaySeconds), nextOrder_++, std::move(owner), std::move(run)});
}

void AdvertSdk::Initialize(const std::string& gameId, bool testMode, AdvertInitListener listener) {
  auto owner = listener.owner;
  if (gameId.empty()) {
    Schedule(0, owner, [listener] {
      if (listener.onFailed) listener.onFailed(AdvertError::InvalidArgument, "the game id is empty");
    });
    return;
  }
  // A call after success only reports completion again; the stored game id and test mode stay as
  // they were.
  if (state_ == InitState::Done) {
    Schedule(0, owner, [listener] {
      if (listener.onComplete) listener.onComplete();
    });
    return;
  }
  state_ = InitState::Pending;
  gameId_ = gameId;
  testMode_ = testMode;
  Log::Info("AdvertSdk: initialising | " + gameId + (testMode ? " (test mode)" : ""));
  // Captured now, so a change to network during the delay does not alter the result of this
  // attempt.
  const bool succeeds = network.initialiseSucceeds;
  // The state changes even when the listener's owner is gone before the delay ends; it is
  // scheduled first so the listener already sees it.
  Schedule(network.initialiseDelaySeconds, nullptr,
           [this, succeeds] { state_ = succeeds ? InitState::Done : InitState::Failed; });
  Schedule(network.initialiseDelaySeconds, owner, [listener, succeeds] {
    if (succeeds) {
      if (listener.onComplete) listener.onComplete();
    } else if (listener.onFailed) {
      listener.onFailed(AdvertError::InternalError, "the advert network could not be reached");
    }
  });
}

bool AdvertSdk::IsLoaded(const std::string& placement) const {
  return std::find(loaded_.begin(), loaded_.end(), placement) != loaded_.end();
}

void AdvertSdk::Load(const std::string& placement, AdvertLoadListener listener) {
  auto owner = listener.owner;
  // Returns a callback to be queued instead of calling the listener. It copies the listener and
  // placement because it runs after Load has returned.
  auto fail = [listener, placement](AdvertError e, std::string message) {
    return [listener, placement, e, message] {
      if (listener.onFailed) listener.onFailed(placement, e, message);
    };
  };
  if (placement.empty()) return Schedule(0, owner, fail(AdvertError::InvalidArgument, "no placement given"));
  if (state_ != InitState::Done)
    return Schedule(0, owner, fail(AdvertError::NotInitialised, "the SDK is not initialised"));
  // A fillRate of 1 or more draws no random number; at 0.25 a draw of 0.1 fills and 0.6 does not.
  // The result is settled here, although the listener hears of it only after the delay.
  const bool filled = network.fillRate >= 1.0f || random_.Value() < network.fillRate;
  // Queued ahead of the listener's callback, so the placement is recorded before onLoaded runs,
  // and without an owner, so it is recorded even if the listener's owner has gone. Checking again
  // inside avoids a duplicate when two loads of one placement overlap.
  Schedule(network.loadDelaySeconds, nullptr, [this, placement, filled] {
    if (filled && !IsLoaded(placement)) loaded_.push_back(placement);
  });
  if (filled) {
    Schedule(network.loadDelaySeconds, owner, [listener, placement] {
      if (listener.onLoaded) listener.onLoaded(placement);
    });
  } else {
    Schedule(network.loadDelaySeconds, owner, fail(AdvertError::NoFill, "no advert available for " + placement));
  }
}

void AdvertSdk::Show(const std::string& placement, AdvertShowListener listener) {
  auto owner = listener.owner;
  auto fail = [listener, placement](AdvertError e, std::string message) {
    return [listener, placement, e, message] {
      if (listener.onFailure) listener.onFailure(placement, e, message);
    };
  };
  // The first check that fails picks the error: an unloaded placement requested during another
  // advert reports AlreadyShowing, not NotReady.
  if (state_ != InitState::Done)
    return Schedule(0, owner, fail(AdvertError::NotInitialised, "the SDK is not initialised"));
  if (showing_) return Schedule(0, owner, fail(AdvertError::AlreadyShowing, "another advert is on screen"));
  if (!IsLoaded(placement)) return Schedule(0, owner, fail(AdvertError::NotReady, placement + " is not loaded"));
  // The IsLoaded check above guarantees that find succeeds, so erase is not given end().
  if (showConsumesLoad) loaded_.erase(std::find(loaded_.begin(), loaded_.end(), placement));
  showing_ = ShowingAdvert{placement, Now(), network.showSeconds, false};
  showListener_ = listener;
  Log::Info("AdvertSdk: showing | " + placement);
  Schedule(0, owner, [this, listener, placement] {
    // The advert may already be over when this runs, so showing_ is tested again. onStart is
    // called either way and, being queued first, comes before the callback queued by EndShow.
    if (showing_ && showing_->placement == placement) showing_->started = true;
    if (listener.onStart) listener.onStart(placement);
  });
}

// The completion value decides which callback fires: with one, onComplete receives it and error is
// ignored; without one, onFailure receives error and message. Ending when nothing is showing does
// nothing, so an advert is reported over only once.
void AdvertSdk::EndShow(std::optional<ShowCompletion> completion, AdvertError error, const std::string& message) {
  if (!showing_) return;
  const std::string placement = showing_->placement;
  // The listener is taken out and showing_ cleared before the callback is queued, so the callback
  // can itself call Show without meeting AlreadyShowing.
  const AdvertShowListener listener = std::exchange(showListener_, {});
  showing_.reset();
  Log::Info(std::string("AdvertSdk: advert over | ") + placement + " | " +
            (completion ? ToString(*completion) : ToString(error)));
  Schedule(0, listener.owner, [listener, placement, completion, error, message] {
    if (completion) {
      if (listener.onComplete) listener.onComplete(placement, *completion);
    } else if (listener.onFailure) {
      listener.onFailure(placement, error, message);
    }
  });
}

void AdvertSdk::Skip() { EndShow(ShowCompletion::Skipped, AdvertError::InternalError, ""); }

void AdvertSdk::WatchToEnd() { EndShow(ShowCompletion::Completed, AdvertError::InternalError, ""); }

void AdvertSdk::Click() {
  if (!showing_) return;
  // Copied rather than taken, because the advert stays up after a click and EndShow still needs
  // the listener.
  const AdvertShowListener listener = showListener_;
  const std::string placement = showing_->placement;
  Schedule(0, listener.owner, [listener, placement] {
    if (listener.onClick) listener.onClick(placement);
  });
}

void AdvertSdk::ShowBanner(const std::string& placement) {
  if (state_ != InitState::Done) {
    Log::Warning("AdvertSdk: banner requested before initialisation | " + placement);
    return;
  }
  bannerRequested_ = true;
  if (bannerLoaded_) {
    bannerVisible_ = true;
    return;
  }
  const bool filled = network.fillRate >= 1.0f || random_.Value() < network.fillRate;
  Schedule(network.loadDelaySeconds, nullptr, [this, placement, filled] {
    if (!filled) {
      Log::Warning("AdvertSdk: no banner available | " + placement);
      return;
    }
    bannerLoaded_ = true;
    // Reads the request flag at this moment, so a HideBanner during the delay wins: the banner is
    // loaded but stays hidden, and the next ShowBanner shows it at once.
    bannerVisible_ = bannerRequested_;
  });
}

void AdvertSdk::HideBanner() {
  bannerRequested_ = false;
  bannerVisible_ = false;
}

void AdvertSdk::OnBeginFrame() {
  // Comes before the queue is collected, so the zero-delay callback from EndShow runs in this same
  // frame. An advert started at 10 with a length of 5 ends on the first frame at 15 or later.
  if (showing_ && Now() - showing_->startedAt >= showing_->lengthSeconds) {
    switch (network.outcome) {
      case AdvertOutcome::Completed: EndShow(ShowCompletion::Completed, AdvertError::InternalError, ""); break;
      case AdvertOutcome::Skipped: EndShow(ShowCompletion::Skipped, AdvertError::InternalError, ""); break;
      case AdvertOutcome::Unknown: EndShow(ShowCompletion::Unknown, AdvertError::InternalError, ""); break;
      case AdvertOutcome::Failed:
        EndShow(std::nullopt, AdvertError::VideoPlayerError, "the video could not play");
        break;
    }
  }
  // Callbacks scheduled while these run wait for the next frame.
  const double now = Now();
  // Due entries are moved out before any of them runs, because a callback may call Schedule and
  // grow pending_, which must not happen during the iteration.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Pending& p : due) {
    // Tested right before each run rather than at collection, since an earlier callback in this
    // loop may have ended the owner's life.
    if (p.owner && !p.owner->alive) continue;
    p.run();
  }
}

}  // namespace eng
