/*
 * Each ShareText call appends one record, kept in call order, and logs its full text.
 */
#include "platform/services/Share.h"

#include "platform/core/Log.h"

namespace eng {

void Share::ShareText(const std::string& subject, const std::string& title, const std::string& text) {
  shared_.push_back({subject, title, text});
  Log::Info("Share: text/plain | " + subject + " | " + title + " | " + text);
}

}  // namespace eng
