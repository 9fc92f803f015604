#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace parade {

// What the machine asks of the computer it runs on. Each host defines these, in its own folder
// (shared/host/native, shared/host/web), together with the sharing and the waits of the console
// (console.h); the machine includes nothing of a host.

class Console;
class PrinterBackEnd;

// Opens `relative` (a path inside the root) beneath the root: no "..", absolute link or link
// that climbs out may take the path outside it. Returns the descriptor, or -1 with errno set.
int OpenBeneath(const std::filesystem::path& root, const std::filesystem::path& relative, int flags,
                mode_t mode = 0);

// Flushes what was written to a file, or a folder's entries, to disk: 0, or -1 with errno set.
// In the browser the disk is the page's storage, written before this returns.
int FlushToDisk(int descriptor);

// Renames as DOS does, refusing to replace an existing name (EEXIST): 0, or -1 with errno set.
int RenameWithoutReplacing(int from_folder, const char* from_name, int to_folder,
                           const char* to_name);

// How bytes of a file are locked.
enum class RangeLock { kShared, kExclusive, kUnlocked };

// Locks bytes [start, start + length) of an open file, or unlocks them, with an
// open-file-description lock: it belongs to the open file, not to the process, and the system
// drops it when that is closed, however the program ends, also on a network file system. With
// no wait it tries once; otherwise it waits about that long for the holder to let go. 0 when
// done, or -1 with errno set (EAGAIN or EINTR: another holds it still).
int LockRange(int descriptor, off_t start, off_t length, RangeLock lock,
              std::chrono::milliseconds wait);

// Whether a signal (the window closing) may end a sleep early.
enum class OnSignal { kSleepOn, kWake };

// Lets time pass on the host. In the browser the page goes on with its work meanwhile.
void SleepMicroseconds(std::int64_t microseconds, OnSignal on_signal);

// Ends this program at once, as one ended from outside.
[[noreturn]] void EndThisProcess();

// Where the printouts go for the `printer` setting's destination; the console's clock, real or
// virtual, dates PDF printouts.
std::unique_ptr<PrinterBackEnd> MakePrinterBackEnd(const Console& console,
                                                   const std::filesystem::path& root,
                                                   const std::filesystem::path& program_directory,
                                                   const std::string& destination);

}  // namespace parade
