// Reading the two settings and writing the fetch script in pieces.
#include "plugins/fetchfile/fetch_script.h"

#include "platform/ascii.h"
#include "plugins/fetchfile/texts.h"
#include "plugins/runtime/read_params.h"
#include "plugins/runtime/work_files.h"

namespace fetchfile {

void read_settings(Settings& settings) {
  const plugin::TextLabel labels[] = {{kSourceCaption, &settings.source, 200},
                                      {kMemberCaption, &settings.member, 200}};
  plugin::read_params({labels, {}, nullptr});
}

bool is_zip_archive(std::string_view source) {
  return source.size() > 4 && platform::ascii_iends_with(source, ".zip");
}

void write_fetch_script(const Settings& settings) {
  using plugin::append_text_file;
  using plugin::kStatusFile;
  plugin::write_text_file(kStatusFile, "HTTP ");
  append_text_file(kStatusFile, settings.source);
  append_text_file(kStatusFile, " clipin.tmp\nMESSAGE Processing File...\n");
  if (!is_zip_archive(settings.source)) {
    append_text_file(kStatusFile, "INSTALL clipin.tmp\nDONE\n");
    return;
  }
  append_text_file(kStatusFile, "UNZIP clipin.tmp\nINSTALL ziptmp\\");
  if (settings.member.empty()) {
    append_text_file(kStatusFile, "*.pdb\nINSTALL ziptmp\\*.prc\nDONE\n");
  } else {
    append_text_file(kStatusFile, settings.member);
    append_text_file(kStatusFile, "\nDONE\n");
  }
}

}  // namespace fetchfile
