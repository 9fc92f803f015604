#pragma once

#include <chrono>
#include <filesystem>

namespace parade::testing {

// Waits until some process waits for a lock on the file, as the kernel's table of locks
// (/proc/locks) shows it; false when none did before the deadline.
bool AwaitLockWaiter(const std::filesystem::path& file,
                     std::chrono::seconds deadline = std::chrono::seconds(20));

}  // namespace parade::testing
