// The settings file on any bytes: the INI document either refuses the text
// with IniError or reads back its own output unchanged; the loader either
// refuses the file with SettingsError or loads values that it saves and
// loads again unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/config_mgr.h"
#include "settings/ini_document.h"

namespace {

const std::string& settings_path() {
  static const std::string path = [] {
    // Memory-backed when possible: every save flushes to disk.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string dir = (base / "volmika-fuzz-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    return dir + "/config.ini";
  }();
  return path;
}

bool same_values(const volmika::ConfigMgr& a, const volmika::ConfigMgr& b) {
  return a.mF_position == b.mF_position && a.mF_size == b.mF_size && a.mF_flag == b.mF_flag &&
         a.mF_toolbar == b.mF_toolbar && a.iF_position == b.iF_position && a.fF_position == b.fF_position &&
         a.fF_size == b.fF_size && a.rF_position == b.rF_position && a.rF_size == b.rF_size &&
         a.p_landscape == b.p_landscape && a.p_paper == b.p_paper && a.p_margins == b.p_margins;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const volmika::IniDocument doc = volmika::IniDocument::parse(text);
    const std::string written = doc.to_text();
    if (volmika::IniDocument::parse(written).to_text() != written) std::abort();
  } catch (const volmika::IniError&) {
  }

  std::ofstream(settings_path(), std::ios::binary | std::ios::trunc) << text;
  try {
    volmika::ConfigMgr first(settings_path(), "/nonexistent");
    first.save_settings();
    volmika::ConfigMgr second(settings_path(), "/nonexistent");
    if (!same_values(first, second)) std::abort();
  } catch (const volmika::SettingsError&) {
  }
  return 0;
}
