// Asking a plug-in for its About text.
#include "agent/engine/plugin_about.h"

#include <unistd.h>

#include "agent/engine/launcher.h"
#include "agent/engine/work_files.h"
#include "platform/text_file.h"

bool read_plugin_about(Agent& agent, std::string_view plugin, std::string& text) {
  // What an earlier start left in data.out is no About text of this plug-in.
  unlink(work_files::kData);
  if (launch_plugin(agent, plugin, "-a", 3, 1, LaunchReport::kMessageBox) != 0) return false;
  if (!platform::read_whole_text(work_files::kData, text)) return false;
  platform::strip_line_end(text);
  return true;
}
