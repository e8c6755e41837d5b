// The command lines of status.out.
#include "plugins/runtime/script.h"

namespace plugin {

// The address and file go in as stored, joined by one blank; an empty address leaves two blanks in
// a row, as in "HTTP  clipin.tmp".
Script& Script::http(std::string_view address, std::string_view file) {
  return command("HTTP", std::string(address) + " " + std::string(file));
}

Script& Script::http_optional(std::string_view address, std::string_view file) {
  // Same line as http() with " -o" added after the file.
  return command("HTTP", std::string(address) + " " + std::string(file) + " -o");
}

Script& Script::unzip(std::string_view archive) {
  return command("UNZIP", archive);
}

Script& Script::install(std::string_view pattern) {
  return command("INSTALL", pattern);
}

// All three database builders share build(), so they differ only in the keyword.
Script& Script::make_doc(std::string_view source, std::string_view name, std::string_view extra) {
  return build("MAKEDOC", source, name, extra);
}

Script& Script::make_folio(std::string_view source, std::string_view name, std::string_view extra) {
  return build("MAKEFOLIO", source, name, extra);
}

Script& Script::make_meal(std::string_view source, std::string_view name, std::string_view extra) {
  return build("MAKEMEAL", source, name, extra);
}

// An empty rest makes command() write the bare keyword, giving "MAKEPAINT\n" with no trailing
// blank.
Script& Script::make_paint() {
  return command("MAKEPAINT", {});
}

Script& Script::message(std::string_view text) {
  return command("MESSAGE", text);
}

Script& Script::warning(std::string_view text) {
  return command("WARNING", text);
}

Script& Script::error(std::string_view text) {
  return command("ERROR", text);
}

Script& Script::next_pass() {
  return command("RETURN", {});
}

Script& Script::done() {
  return command("DONE", {});
}

// Goes through write_text_file, so each "\n" in text_ reaches the file as CR LF, and a partly
// written file is removed.
bool Script::write(std::string_view file) const {
  return write_text_file(file, text_);
}

// Each call adds exactly one line: the keyword, then a blank and `rest` only when `rest` is
// non-empty, then "\n". Returning *this lets calls chain.
Script& Script::command(std::string_view keyword, std::string_view rest) {
  text_.append(keyword);
  if (!rest.empty()) text_.append(" ").append(rest);
  text_.append("\n");
  return *this;
}

Script& Script::build(std::string_view keyword, std::string_view source, std::string_view name,
                      std::string_view extra) {
  // The name is wrapped in quotes with nothing escaped, so the name My "Doc" gives "My "Doc"".
  std::string rest = std::string(source) + " \"" + std::string(name) + "\"";
  // An empty `extra` adds nothing, so make_doc("f", "N") ends at the closing quote.
  if (!extra.empty()) rest.append(" ").append(extra);
  return command(keyword, rest);
}

}  // namespace plugin
