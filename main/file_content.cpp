#include "main/file_content.h"

#include <algorithm>

namespace parade {

namespace {
// Files are read this many bytes at a time, so that a long answer log never fills the memory.
constexpr int kChunk = 4096;

// The bytes of chunk `chunk` (from 1) of an open file of `length` bytes.
std::string Chunk(RecordFiles& files, int file, long chunk, long length) {
  std::string bytes = files.Get(file, chunk);
  bytes.resize(static_cast<std::size_t>(std::min<long>(kChunk, length - (chunk - 1) * kChunk)));
  return bytes;
}

long Chunks(long length) {
  return (length + kChunk - 1) / kChunk;
}
}  // namespace

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
  crc = ~crc;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

FileContent ContentOf(RecordFiles& files, std::string_view dos_path) {
  if (!files.Exists(dos_path)) return {};
  const int file = files.Open(dos_path, kChunk);
  FileContent content{true, files.Lof(file), 0};
  for (long chunk = 1; chunk <= Chunks(content.length); ++chunk) {
    content.crc = Crc32(content.crc, Chunk(files, file, chunk, content.length));
  }
  files.Close(file);
  return content;
}

bool IsShorterPartOf(RecordFiles& files, std::string_view part, std::string_view whole) {
  const int part_file = files.Open(part, kChunk);
  const int whole_file = files.Open(whole, kChunk);
  const long part_length = files.Lof(part_file);
  bool same = part_length < files.Lof(whole_file);
  for (long chunk = 1; same && chunk <= Chunks(part_length); ++chunk) {
    same =
        Chunk(files, part_file, chunk, part_length) == Chunk(files, whole_file, chunk, part_length);
  }
  files.Close(whole_file);
  files.Close(part_file);
  return same;
}

}  // namespace parade
