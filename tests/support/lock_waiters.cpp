#include "tests/support/lock_waiters.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace parade::testing {

namespace {
// The file as /proc/locks names it: major:minor:inode, the device numbers in hex.
std::string LockTableName(const std::filesystem::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return {};
  char name[64];
  std::snprintf(name, sizeof name, "%02x:%02x:%llu", major(status.st_dev), minor(status.st_dev),
                static_cast<unsigned long long>(status.st_ino));
  return name;
}

bool SomeoneWaits(const std::string& name) {
  std::ifstream table("/proc/locks");
  std::string line;
  while (std::getline(table, line)) {
    // A request that waits is listed under the lock it waits for, marked "->".
    if (line.find("->") != std::string::npos && line.find(" " + name + " ") != std::string::npos)
      return true;
  }
  return false;
}
}  // namespace

bool AwaitLockWaiter(const std::filesystem::path& file, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    const std::string name = LockTableName(file);
    if (!name.empty() && SomeoneWaits(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace parade::testing
