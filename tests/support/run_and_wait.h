#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace parade::testing {

// Starts the program (found on PATH when the name has no '/') with its standard output and
// error in the two files, waits, and returns its exit status (-1 when it did not exit).
int RunAndWait(std::vector<std::string> arguments, const std::filesystem::path& output,
               const std::filesystem::path& error_output);

}  // namespace parade::testing
