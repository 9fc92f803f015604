/*
 * Takes one fault request from the environment at construction and measures a running count of
 * operations against it. Step advances the count and acts at the requested one, while NeedSpace
 * only reads the count, so an operation has to be counted before its space is checked.
 */
#include "shared/machine/file_faults.h"

#include <signal.h>

#include <cstdlib>
#include <string_view>

#include "shared/machine/failure.h"
#include "shared/machine/host_calls.h"

namespace parade {

FileFaults::FileFaults() {
  const char* request = std::getenv("PARADE_FILE_FAULT");
  if (request == nullptr) return;
  char* end = nullptr;
  const long at = std::strtol(request, &end, 10);
  // Text without digits gives 0 and is turned away here.
  if (at < 1 || *end != ':') return;
  const std::string_view mode(end + 1);
  if (mode == "fail") {
    mode_ = Mode::kFail;
  } else if (mode == "kill") {
    mode_ = Mode::kKill;
  } else if (mode == "end") {
    mode_ = Mode::kEnd;
  } else if (mode == "full") {
    mode_ = Mode::kFull;
  } else if (mode == "stop") {
    mode_ = Mode::kStop;
  } else {
    return;
  }
  at_ = at;
}

void FileFaults::Step() {
  // With "3:fail" two calls return, the third fails and later ones pass.
  if (mode_ == Mode::kNone || ++count_ != at_) return;
  switch (mode_) {
    case Mode::kFail:
      Fail(failure::kDeviceIoError);
    case Mode::kKill:
      raise(SIGKILL);
      break;
    case Mode::kEnd:
      EndThisProcess();
    case Mode::kStop:
      raise(SIGSTOP);
      break;
    default:
      break;
  }
}

void FileFaults::NeedSpace() const {
  if (mode_ == Mode::kFull && count_ >= at_) Fail(failure::kDiskFull);
}

}  // namespace parade
