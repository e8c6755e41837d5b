// Reading the two settings and writing the fetch script in pieces.
#include "plugins/fetchfile/fetch_script.h"

#include "platform/ascii.h"
#include "plugins/fetchfile/texts.h"
#include "plugins/runtime/read_params.h"
#include "plugins/runtime/script.h"

namespace fetchfile {

// Both captions are looked up in params.in with 200-byte buffers and no option groups are read; as
// the tests show, without params.in the source stays the maker's site and the member stays empty.
void read_settings(Settings& settings) {
  const plugin::TextLabel labels[] = {{kSourceCaption, &settings.source, 200},
                                      {kMemberCaption, &settings.member, 200}};
  plugin::read_params({labels, {}, nullptr});
}

bool is_zip_archive(std::string_view source) {
  // The size check keeps a bare ".zip" from counting as an archive, and ".zip" must be the very
  // end, so "a.zip?x=1" is not an archive either.
  return source.size() > 4 && platform::ascii_iends_with(source, ".zip");
}

bool write_fetch_script(const Settings& settings) {
  plugin::Script script;
  // Every script first fetches the source into clipin.tmp and shows its message; a plain file is
  // then installed as fetched.
  script.http(settings.source, "clipin.tmp").message("Processing File...");
  if (!is_zip_archive(settings.source)) {
    script.install("clipin.tmp");
  } else if (settings.member.empty()) {
    // An empty member installs every .pdb file of the unzipped folder first, then every .prc file.
    script.unzip("clipin.tmp").install("ziptmp\\*.pdb").install("ziptmp\\*.prc");
  } else {
    script.unzip("clipin.tmp").install("ziptmp\\" + settings.member);
  }
  // done() closes the script, and the result of write() is the step's success.
  return script.done().write();
}

}  // namespace fetchfile
