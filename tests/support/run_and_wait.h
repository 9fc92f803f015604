#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace parade::testing {

// Starts the program (found on PATH when the name has no '/') with its standard output and
// error in the two files; returns its process number, or -1 when it could not start.
int StartAndGoOn(std::vector<std::string> arguments, const std::filesystem::path& output,
                 const std::filesystem::path& error_output);
// Waits for a program so started and returns its exit status (-1 when it did not exit).
int AwaitExit(int process);
// Both: starts the program and waits for it.
int RunAndWait(std::vector<std::string> arguments, const std::filesystem::path& output,
               const std::filesystem::path& error_output);

}  // namespace parade::testing
