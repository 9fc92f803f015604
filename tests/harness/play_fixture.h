#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/platform_fixture.h"

namespace parade::testing {

struct PlayResult {
  int status;          // parade-play's exit status
  std::string errors;  // what it wrote to standard error
};

// parade-play run on harness-echo over a fresh root (fast pacing), with a work folder for
// scripts, logs and dumps.
class HarnessTest : public ::testing::Test {
 protected:
  HarnessTest();

  std::filesystem::path work() const { return work_.path(); }
  std::filesystem::path root() const { return root_.path(); }
  // Writes a file into the work folder and gives its path.
  std::filesystem::path WriteWork(const std::string& name, const std::string& text) const;

  // parade-play --root ROOT OPTIONS -- PROGRAM_ARGUMENTS..., waited for.
  PlayResult Play(const std::vector<std::string>& options,
                  const std::vector<std::string>& program_arguments) const;
  // The same, started and not waited for.
  pid_t StartPlay(const std::vector<std::string>& options,
                  const std::vector<std::string>& program_arguments) const;
  // parade-play --root ROOT OPTIONS -- PROGRAM ARGUMENTS..., started.
  pid_t StartPlayOf(const std::vector<std::string>& options, const std::string& program,
                    const std::vector<std::string>& program_arguments) const;
  PlayResult Await(pid_t play) const;

  // The keys harness-echo logged: "97", "0 72", ...
  std::vector<std::string> LoggedKeys(const std::string& log_name) const;
  // The process group harness-echo ran in, from its log; 0 when it never started.
  pid_t LoggedGroup(const std::string& log_name) const;

 private:
  TemporaryRoot root_;
  TemporaryRoot work_;
};

// The whole file, "" when it is missing.
std::string ReadFile(const std::filesystem::path& file);

// True when no process of the group is left.
bool GroupGone(pid_t group);

}  // namespace parade::testing
