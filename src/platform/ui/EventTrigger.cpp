#include "platform/ui/EventTrigger.h"

namespace eng {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  triggers.push_back(Entry{type, {}});
  return triggers.back();
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& e) {
  // Entries may be added by their own callbacks: walk by index over the count at the start.
  size_t count = triggers.size();
  for (size_t i = 0; i < count && i < triggers.size(); ++i) {
    if (triggers[i].eventID != type) continue;
    EventList<BaseEventData&> callback = triggers[i].callback;
    callback.Invoke(e);
  }
}

}  // namespace eng
