// The recording front end.
#include "tests/support/recording_front_end.h"

#include <unistd.h>

// Recording a status also pumps once without waiting, so on_pump gets a chance to act at every
// status change.
void RecordingFrontEnd::set_status(const std::string& text) {
  statuses.push_back(text);
  pump_messages(0);
}

// The hook runs before any sleep.
void RecordingFrontEnd::pump_messages(int milliseconds) {
  if (on_pump) on_pump();
  if (milliseconds > 0) usleep(static_cast<useconds_t>(milliseconds) * 1000);
}
