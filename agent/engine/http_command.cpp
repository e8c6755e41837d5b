// The HTTP command of a plug-in's script: HTTP address file [-o]. Fetches an http or https
// address (or copies a local file) into work\file, then checks that the file is there;
// without "-o" a failure ends the run as stopped.
#include "agent/engine/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "agent/engine/work_path.h"
#include "agent/net/http_fetch.h"
#include "agent/net/web_address.h"
#include "platform/ascii.h"
#include "platform/file_handle.h"
#include "platform/paths.h"

namespace {

bool copy_local_file(const std::string& source, const std::string& destination) {
  std::error_code error;
  return std::filesystem::copy_file(platform::native_path(source),
                                    platform::native_path(destination),
                                    std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace

CommandOutcome run_http_command(CommandContext& context) {
  Agent& agent = context.agent;
  std::string address = context.arguments.next_token();
  std::string file = context.arguments.next_token();
  bool optional = context.arguments.next_token() == "-o";

  if (platform::ascii_istarts_with(address, "www.")) address = "http://" + address;
  // The address follows a no-break space (A0); its password is never shown.
  std::string fetching = ">Fetching:\xA0" + address_for_history(address);
  if (agent.verbose()) fetching += " to " + file;
  agent.append_history(fetching);

  std::string destination;
  if (!resolve_work_file(agent, file, destination)) return CommandOutcome::kEndAsStopped;
  unlink(platform::native_path(destination).c_str());

  if (is_web_address(address)) {
    int result = fetch_with_dialing(agent.net(), address, destination);
    // A fetch that Stop ended ends the run as the user asked, with no error of its own.
    if (agent.stop_requested) return CommandOutcome::kEnd;
    if (result != kFetchDone && !optional) {
      agent.append_history("! ERROR: Can't fetch required file");
      return CommandOutcome::kEndAsStopped;
    }
  } else if (!copy_local_file(address, destination) && !optional) {
    agent.append_history("! ERROR: Can't open required file");
    return CommandOutcome::kEndAsStopped;
  }

  platform::FileHandle fetched(std::fopen(platform::native_path(destination).c_str(), "rbe"));
  struct stat info {};
  if (!fetched || fstat(fileno(fetched.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
    agent.append_history("! ERROR: Can't fetch requested file");
    return optional ? CommandOutcome::kNext : CommandOutcome::kEndAsStopped;
  }
  if (agent.verbose()) {
    agent.append_history("  Fetched " + std::to_string(info.st_size) + " bytes");
  }
  return CommandOutcome::kNext;
}
