#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/machine/record_files.h"

namespace parade {

// What a file holds, told by its length and CRC-32: enough to know a file again after a
// rename that a file system did as a copy and a delete, and to tell a whole copy from part of
// one. A file that is not there is absent.
struct FileContent {
  bool present = false;
  long length = 0;
  std::uint32_t crc = 0;
  bool operator==(const FileContent&) const = default;
};

// The CRC-32 of ISO 3309 and ZIP, carried on from the CRC of the bytes before (0 at the start).
std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes);

FileContent ContentOf(RecordFiles& files, std::string_view dos_path);

// Whether the first file is shorter than the second and holds its first bytes: the part of a
// copy that stopped on the way.
bool IsShorterPartOf(RecordFiles& files, std::string_view part, std::string_view whole);

}  // namespace parade
