#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace parade {

struct CommandResult {
  int status;          // exit status, or -1 when the command did not end normally
  std::string output;  // standard output and standard error together
};

CommandResult RunCommand(const std::string& command);
std::string Quote(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

// A picture decoded by a netpbm tool, as EGA colour numbers (-1 for a colour outside the palette).
struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<int> colours;
  int At(int x, int y) const { return colours[y * width + x]; }
};

// Runs a netpbm decoder ("pcxtoppm", "pngtopnm") on the file and maps its RGB output to colours.
DecodedPicture DecodeWith(const std::string& decoder, const std::filesystem::path& file);

// Renders a layout with the maker: its PCX and its own PNG rendering.
CommandResult MakePicture(const std::filesystem::path& layout, const std::filesystem::path& pcx,
                          const std::filesystem::path& png);

// A fresh directory for one test, removed again at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace parade
