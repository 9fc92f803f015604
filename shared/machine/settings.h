#pragma once

#include <string>

namespace parade {

enum class Pacing { kPeriod, kFast };

// What a program is set up with: ROOT/parade.ini, section [parade], as the host reads it
// (shared/host/settings_file.h).
struct Settings {
  char code_key = 'W';
  std::string supplier;
  std::string credit;
  std::string printer = "pdf";
  Pacing pacing = Pacing::kPeriod;
  bool read_aloud = false;  // voorlezen: the pupils' texts spoken as they appear
  // klasserver and klas: the class server this root's class is kept on (its address, empty for
  // none) and the class's code there, for parade-sync.
  std::string class_server;
  std::string class_code;
};

}  // namespace parade
