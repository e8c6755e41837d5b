// The HTTP command of a plug-in's script: HTTP address file [-o]. Fetches the address (or
// copies a local file) into work\file; without "-o" a failure ends the run as stopped.
#pragma once

#include "agent/engine/commands.h"

CommandOutcome run_http_command(CommandContext& context);
