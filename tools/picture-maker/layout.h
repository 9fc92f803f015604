#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace parade {

struct FillStep {
  int colour, x1, y1, x2, y2;
};

struct SvgStep {
  std::filesystem::path file;
  int x, y, width, height;
};

struct GlyphsStep {
  std::filesystem::path file;
  int y, colour;
};

struct LayoutStep {
  std::string where;  // "file:line", for messages about this step
  std::variant<FillStep, SvgStep, GlyphsStep> action;
};

// Reads a picture layout; file names in it are relative to art_dir. Throws std::runtime_error
// "file:line: what" for a line it cannot use.
std::vector<LayoutStep> ReadLayout(const std::filesystem::path& layout_file,
                                   const std::filesystem::path& art_dir);

}  // namespace parade
