/*
 * Turns a failure on a register file into advice for the user and stops the change. Blocked puts
 * the advice in the trace note and on stderr, then throws, so callers such as OnFile never get
 * control back.
 */
#include "main/register_blocked.h"

#include <cstdio>
#include <string>

#include "shared/machine/dos_path.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
std::string WhatToDo(const std::string& file, int failure_number) {
  // The folder keeps its slash: "data/x" gives "data/". A bare file name gets the general wording
  // instead.
  const std::size_t slash = file.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "de map Parade" : file.substr(0, slash + 1);
  switch (failure_number) {
    case failure::kDiskFull:
      return "maak ruimte op de schijf";
    case failure::kPermissionDenied:
      return folder + " is alleen-lezen (of het bestand); maak ze schrijfbaar";
    case failure::kPathFileAccessError:
      return "geen gewoon bestand (een map, of een link naar buiten); zet het bestand terug";
    case failure::kFileNotFound:
      return "het bestand ontbreekt; zet het terug";
    case failure::kFileAlreadyExists:
      return "het bestand hoort niet bij de wijziging; zet het opzij";
    default:
      return "de schijf geeft een fout; kijk de schijf of de netwerkverbinding na";
  }
}
}  // namespace

void Blocked(Platform& platform, std::string_view dos_path, int failure_number,
             std::string_view what_to_do) {
  const std::string file = DosPathAsWritten(dos_path).generic_string();
  // Advice from the caller goes before the advice that follows from the number.
  const std::string advice =
      what_to_do.empty() ? WhatToDo(file, failure_number) : std::string(what_to_do);
  platform.trace().note = file + ": " + advice;
  const std::string host_path = MapDosPath(platform.host().root, dos_path).string();
  std::fprintf(stderr, "De namenlijst kan niet worden bijgewerkt (fout %d): %s: %s\n",
               failure_number, host_path.c_str(), advice.c_str());
  // Starts as not readable; FinishRegisterChange catches this and sets the flag after comparing
  // names and files.
  throw RegisterBlocked{{failure_number}, false};
}

}  // namespace parade
