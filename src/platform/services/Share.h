#pragma once
// The system share sheet for plain text (subject, title, text). There is no share sheet on
// this platform: each share is recorded and logged.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eng {

struct ShareRequest {
  std::string subject;
  std::string title;
  std::string text;
};

class Share : public WorldService {
 public:
  explicit Share(World&) {}
  void ShareText(const std::string& subject, const std::string& title, const std::string& text);
  const std::vector<ShareRequest>& Shared() const { return shared_; }

 private:
  std::vector<ShareRequest> shared_;
};

}  // namespace eng
