// A pass's command script for the agent (status.out): one command per line, each written by
// its own method, with values put in exactly as stored (nothing is escaped; the quotes around
// a database name are the only ones added). The whole script is written at once by write().
//
//   plugin::Script script;
//   script.http(url, "clipin.tmp").message("Analyzing Page...").next_pass();
//   if (!script.write()) return 1;
#pragma once

#include <string>
#include <string_view>

#include "plugins/runtime/work_files.h"

namespace plugin {

class Script {
 public:
  // HTTP: fetch `address` into `file`; a failed fetch ends the task.
  Script& http(std::string_view address, std::string_view file);
  // HTTP ... -o: the same, but the task goes on when the fetch fails.
  Script& http_optional(std::string_view address, std::string_view file);
  // UNZIP: extract `archive` into the ziptmp folder.
  Script& unzip(std::string_view archive);
  // INSTALL: install the work files that match `pattern`.
  Script& install(std::string_view pattern);
  // MAKEDOC, MAKEFOLIO, MAKEMEAL: build a database named `name` (in double quotes) from
  // `source`; `extra` (such as "-t"), if any, follows after a blank.
  Script& make_doc(std::string_view source, std::string_view name, std::string_view extra = {});
  Script& make_folio(std::string_view source, std::string_view name, std::string_view extra = {});
  Script& make_meal(std::string_view source, std::string_view name, std::string_view extra = {});
  // MAKEPAINT: install the image database.
  Script& make_paint();
  // MESSAGE, WARNING, ERROR: a line of history; ERROR also stops the task.
  Script& message(std::string_view text);
  Script& warning(std::string_view text);
  Script& error(std::string_view text);
  // RETURN: the agent starts the plug-in again with the next "-r" switch.
  Script& next_pass();
  // DONE: the task ends normally.
  Script& done();

  // The commands so far, each ended by "\n".
  const std::string& text() const { return text_; }

  // Replaces `file` with the script (text mode). On any failure the file is removed, so the
  // agent never runs half a script, and false is returned.
  [[nodiscard]] bool write(std::string_view file = kStatusFile) const;

 private:
  Script& command(std::string_view keyword, std::string_view rest);
  Script& build(std::string_view keyword, std::string_view source, std::string_view name,
                std::string_view extra);

  std::string text_;
};

}  // namespace plugin
