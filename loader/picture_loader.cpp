#include "loader/picture_loader.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "loader/loader_arguments.h"
#include "loader/picture_file.h"
#include "loader/picture_header.h"
#include "shared/platform/dos_path.h"
#include "shared/platform/host_io.h"

namespace parade {

namespace {

constexpr std::uint16_t kPage1Offset = 0x8000;
constexpr std::uint16_t kLastColumn = kScreenWidth - 1;
constexpr std::uint16_t kLastRow = kScreenHeight - 1;
constexpr std::uint16_t kRequiredResolution = 350;
// The loader was a 16-bit program: it could not have a buffer of 64 KiB or more.
constexpr std::size_t kLargestBuffer = 65535;

void PrintUsage() {
  std::fputs(
      "\n"
      "PCX versie 1\n"
      "Gebruik : PCX [path]filename\n"
      "Opties : [Page (0/1) P|NP S|NS [x_start y_start x_end y_end [x_new y_new]]] [I]\n",
      stdout);
}

// The callers name pictures by their DOS path below C:\Parade\, opened beneath the root; from
// a terminal the file is a path of this machine. A DOS path that leaves the root names no file.
int OpenPicture(const Platform& platform, std::string_view file_name) {
  constexpr std::string_view kBaseDirectory = "C:\\Parade\\";
  const auto same_letter = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  };
  const bool dos_path =
      file_name.size() >= kBaseDirectory.size() &&
      std::equal(kBaseDirectory.begin(), kBaseDirectory.end(), file_name.begin(), same_letter);
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (!dos_path) return open(std::string(file_name).c_str(), kFlags);
  try {
    const std::filesystem::path& root = platform.host().root;
    return OpenBeneath(root, MapDosPathInRoot(root, file_name), kFlags);
  } catch (const PlatformFailure&) {
    return -1;
  }
}

// Reads one key without echo, as the console gives it.
std::string WaitForKey(Platform& platform) {
  std::string key;
  while ((key = platform.Inkey()).empty()) {
  }
  return key;
}

bool AllocateLineBuffer(LineBuffer& line) {
  line.buffer_length = 2 * line.line_length;
  if (line.buffer_length > kLargestBuffer) return false;
  try {
    // Plane bytes are read at 80 per plane; past a short buffer they read as zero.
    line.bytes.assign(std::max(line.buffer_length, std::size_t{4 * kBytesPerRow}), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void SetPaletteFromHeader(Platform& platform, LoaderState& state, const PictureHeader& header) {
  for (std::size_t entry = 0; entry < 16; ++entry) {
    const std::uint32_t red = header.palette[3 * entry];
    const std::uint32_t green = header.palette[3 * entry + 1];
    const std::uint32_t blue = header.palette[3 * entry + 2];
    state.palette[entry] = blue << 16 | green << 8 | red;
  }
  platform.SetPalette(state.palette);
}

}  // namespace

void WritePlaneBytes(Platform& platform, const LoaderState& state) {
  const std::size_t first = state.x_start / 8u;
  if (state.x_end / 8u < first) return;  // a window that starts right of its end
  const std::size_t count = state.x_end / 8u + 1 - first;
  const std::uint8_t* const bytes = state.line.bytes.data();
  const std::uint8_t* plane_bytes[4];
  std::uint8_t inverted[4][kBytesPerRow];
  for (std::size_t plane = 0; plane < 4; ++plane) {
    plane_bytes[plane] = bytes + plane * kBytesPerRow + first;
    if (state.invert) {
      for (std::size_t i = 0; i < count; ++i) {
        inverted[plane][i] = static_cast<std::uint8_t>(~plane_bytes[plane][i]);
      }
      plane_bytes[plane] = inverted[plane];
    }
  }
  platform.WritePlaneRow(state.destination, plane_bytes, count);
}

int RunPictureLoader(Platform& platform, std::span<char* const> words) {
  const LoaderArguments arguments{words};
  if (arguments.count() == 0) {
    PrintUsage();
    return 0;
  }

  const std::string_view file_name = arguments.at(1);
  PictureFile file(OpenPicture(platform, file_name));
  if (!file.is_open()) {
    std::printf("Bestand %.*s niet gevonden", static_cast<int>(file_name.size()), file_name.data());
    return 0;
  }

  file.Rewind();
  std::array<std::uint8_t, kHeaderBytes> header_bytes{};
  if (file.Read(header_bytes) < kHeaderBytes) {
    std::puts("Header niet te lezen");
    return 0;
  }
  const PictureHeader header = ParseHeader(header_bytes);

  if (header.planes != 4) {
    std::puts("Alleen plaatjes uit 4 bitplanes worden verwerkt");
    std::printf("Dit plaatje bevat %d bitplane(s)\n", header.planes);
    return 0;
  }

  if (header.vertical_resolution != kRequiredResolution) {
    std::printf("Dit plaatje heeft een verkeerde resolutie : %d\n", header.vertical_resolution);
    std::fputs("Toch inladen (j/n)", stdout);
    std::fflush(stdout);
    const std::string key = WaitForKey(platform);
    if (std::toupper(static_cast<unsigned char>(key.front())) != 'J') return 0;
  }

  LoaderState state;
  state.line.line_length = std::size_t{header.planes} * header.bytes_per_line;
  state.invert = arguments.StartsWith(arguments.count(), 'I') ? 1 : 0;

  const bool stand_alone = arguments.StartsWith(3, 'S');
  if (stand_alone) {
    state.saved_video_mode = platform.VideoMode();
    platform.SetVideoMode(kGraphicsMode);
  }

  if (!AllocateLineBuffer(state.line)) {
    std::puts("abnormal program termination");
    return kAbnormalTermination;
  }

  if (arguments.count() >= 8) {
    state.x_start = ReadNumber(arguments.at(5));
    state.y_start = ReadNumber(arguments.at(6));
    state.x_end = ReadNumber(arguments.at(7));
    state.y_end = ReadNumber(arguments.at(8));
  } else {
    state.x_start = header.xmin;
    state.y_start = header.ymin;
    state.x_end = header.xmax;
    state.y_end = header.ymax;
  }
  if (state.x_end > kLastColumn) state.x_end = kLastColumn;
  if (state.y_end > kLastRow) state.y_end = kLastRow;

  // Offsets are 16-bit: a destination past the end of display memory wraps round.
  if (arguments.count() == 10) {
    state.destination = static_cast<std::uint16_t>(ReadNumber(arguments.at(9)) / 8 +
                                                   kBytesPerRow * ReadNumber(arguments.at(10)));
  } else {
    state.destination =
        static_cast<std::uint16_t>(state.x_start / 8 + kBytesPerRow * state.y_start);
  }
  if (ReadNumber(arguments.at(4)) == 1) {
    state.destination = static_cast<std::uint16_t>(state.destination + kPage1Offset);
  }

  if (arguments.StartsWith(2, 'P')) SetPaletteFromHeader(platform, state, header);

  // Run-length data has no line index: the lines above the window are decoded and dropped.
  for (std::uint32_t line = 0; line < state.y_start; ++line) {
    if (!DecodeLine(file, state.line, state.carry)) return 0;
  }
  for (std::uint32_t line = state.y_start; line <= state.y_end; ++line) {
    if (!DecodeLine(file, state.line, state.carry)) break;
    WritePlaneBytes(platform, state);
    state.destination = static_cast<std::uint16_t>(state.destination + kBytesPerRow);
  }

  if (stand_alone) {
    WaitForKey(platform);
    platform.SetVideoMode(state.saved_video_mode);
  }
  return 0;
}

}  // namespace parade
