/*
 * Draws a four-plane PCX picture, or a window of it, into display memory. RunPictureLoader checks
 * the header, works out the window and the destination from the arguments or the header, and then
 * decodes line by line, passing each line of the window to WritePlaneBytes. LoaderState carries
 * the line buffer, the window, the destination and the unfinished run from one line to the next,
 * so lines must be decoded in order from the first.
 */
#include "loader/picture_loader.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "loader/loader_arguments.h"
#include "shared/machine/dos_path.h"
#include "shared/pcx/picture_header.h"

namespace parade {

namespace {

constexpr std::uint16_t kLastColumn = kScreenWidth - 1;
constexpr std::uint16_t kLastRow = kScreenHeight - 1;
constexpr std::uint16_t kRequiredResolution = 350;
// The loader was a 16-bit program: it could not have a buffer of 64 KiB or more.
constexpr std::size_t kLargestBuffer = 65535;

void PrintUsage(Platform& platform) {
  platform.WriteOutput(
      "\n"
      "PCX versie 1\n"
      "Gebruik : PCX [path]filename\n"
      "Opties : [Page (0/1) P|NP S|NS [x_start y_start x_end y_end [x_new y_new]]] [I]\n");
}

// Reads one key without echo, as the console gives it.
std::string WaitForKey(Platform& platform) {
  std::string key;
  platform.OfferKeys("");
  while ((key = platform.Inkey()).empty()) {
  }
  return key;
}

bool AllocateLineBuffer(LineBuffer& line) {
  // Twice the line leaves room for a run that passes the line's end, which DecodeLine writes out
  // in full as far as buffer_length allows. A line of 320 bytes gets 640; one of 32768 would need
  // 65536 and is refused.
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
    // Red goes in the lowest byte: red 255, green 128, blue 0 becomes 0x0080FF.
    state.palette[entry] = blue << 16 | green << 8 | red;
  }
  platform.SetPalette(state.palette);
}

}  // namespace

void WritePlaneBytes(Platform& platform, const LoaderState& state) {
  // Display memory is written in whole bytes of eight pixels, so the window widens to byte
  // borders: columns 10 to 100 give first 1 and count 12, which is columns 8 to 103. The caller
  // must have clipped x_end to the screen.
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
        // Inverted into a copy, as the state is const; the copy has to last until WritePlaneRow
        // below.
        inverted[plane][i] = static_cast<std::uint8_t>(~plane_bytes[plane][i]);
      }
      plane_bytes[plane] = inverted[plane];
    }
  }
  platform.WritePlaneRow(state.destination, plane_bytes, count);
}

// Arguments go by position: file, palette, stand-alone, page, four for the window and two for the
// new place. Most refusals print a message and still return 0; only a failed line buffer returns
// kAbnormalTermination.
int RunPictureLoader(Platform& platform, std::span<char* const> words) {
  const LoaderArguments arguments{words};
  if (arguments.count() == 0) {
    PrintUsage(platform);
    return 0;
  }

  const std::string_view file_name = arguments.at(1);
  const std::unique_ptr<InputFile> opened = platform.OpenInputFile(file_name);
  if (!opened) {
    platform.WriteOutput("Bestand " + std::string(file_name) + " niet gevonden");
    return 0;
  }
  InputFile& file = *opened;

  file.Rewind();
  std::array<std::uint8_t, kHeaderBytes> header_bytes{};
  // Read comes back short only when the file gives no more. Decoding later goes on at the byte
  // right after the header.
  if (file.Read(header_bytes) < kHeaderBytes) {
    platform.WriteOutput("Header niet te lezen\n");
    return 0;
  }
  const PictureHeader header = ParseHeader(header_bytes);

  if (header.planes != 4) {
    platform.WriteOutput("Alleen plaatjes uit 4 bitplanes worden verwerkt\nDit plaatje bevat " +
                         std::to_string(header.planes) + " bitplane(s)\n");
    return 0;
  }

  if (header.vertical_resolution != kRequiredResolution) {
    platform.WriteOutput("Dit plaatje heeft een verkeerde resolutie : " +
                         std::to_string(header.vertical_resolution) + "\nToch inladen (j/n)");
    if (DosUpperCase(WaitForKey(platform).substr(0, 1)) != "J") return 0;
  }

  LoaderState state;
  state.line.line_length = std::size_t{header.planes} * header.bytes_per_line;
  state.invert = arguments.StartsWith(arguments.count(), 'I') ? 1 : 0;

  const bool stand_alone = arguments.StartsWith(3, 'S');
  if (stand_alone) {
    // Must be read before the mode is changed, as it is what the end of the program goes back to.
    state.saved_video_mode = platform.VideoMode();
    platform.SetVideoMode(kGraphicsMode);
  }

  if (!AllocateLineBuffer(state.line)) {
    platform.WriteOutput("abnormal program termination\n");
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
  // Only the far edges are clipped. A start beyond its end is left alone and simply draws nothing.
  if (state.x_end > kLastColumn) state.x_end = kLastColumn;
  if (state.y_end > kLastRow) state.y_end = kLastRow;

  // Offsets are 16-bit: a destination past the end of display memory wraps round.
  if (arguments.count() == 10) {
    // The byte offset of the top left corner, with x rounded down to a multiple of eight: with 80
    // bytes a row, x 20 and y 10 give 2 + 800 = 802.
    state.destination = static_cast<std::uint16_t>(ReadNumber(arguments.at(9)) / 8 +
                                                   kBytesPerRow * ReadNumber(arguments.at(10)));
  } else {
    state.destination =
        static_cast<std::uint16_t>(state.x_start / 8 + kBytesPerRow * state.y_start);
  }
  // A missing argument or any other number leaves the picture on page 0.
  if (ReadNumber(arguments.at(4)) == 1) {
    state.destination = static_cast<std::uint16_t>(state.destination + kPageOffset[1]);
  }

  if (arguments.StartsWith(2, 'P')) SetPaletteFromHeader(platform, state, header);

  // Run-length data has no line index: the lines above the window are decoded and dropped.
  for (std::uint32_t line = 0; line < state.y_start; ++line) {
    // A run may cross into the next line: one of 10 bytes with 3 left in the line leaves 7 in the
    // carry. Skipped lines therefore need the same carry as drawn ones.
    if (!DecodeLine(file, state.line, state.carry)) return 0;
  }
  for (std::uint32_t line = state.y_start; line <= state.y_end; ++line) {
    // A line cut off by the end of the data is not drawn. Leaving the loop rather than the
    // function still lets the stand-alone mode wait and restore the screen.
    if (!DecodeLine(file, state.line, state.carry)) break;
    WritePlaneBytes(platform, state);
    state.destination = static_cast<std::uint16_t>(state.destination + kBytesPerRow);
  }

  if (stand_alone) {
    // Keeps the picture in view until a key is pressed, since the mode is changed back right
    // after.
    WaitForKey(platform);
    platform.SetVideoMode(state.saved_video_mode);
  }
  return 0;
}

}  // namespace parade
