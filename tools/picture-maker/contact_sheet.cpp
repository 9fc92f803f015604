/*
 * Draws pictures in rows of four on one RGB sheet and writes it as a PNG. WriteContactSheet takes
 * each number from the file name, sorts on it, sizes the sheet for the count, and then draws for
 * each cell the number and below it the scaled picture. The helpers write into the sheet's pixels
 * without clipping, so the sheet's size and the cell offsets have to agree. A file name of the
 * wrong form throws before anything is drawn.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

#include "shared/image/ega_palette.h"
#include "shared/pcx/pcx_picture.h"
#include "shared/png/indexed_png.h"
#include "shared/textfont/text_font.h"

namespace parade {
namespace {

// A 640x350 picture shows on a 4:3 screen as 320x240 at half size.
constexpr int kThumbWidth = 320;
constexpr int kThumbHeight = 240;
constexpr int kColumns = 4;
constexpr int kMargin = 16;
constexpr int kLabelScale = 2;
// 14 font rows at double size and a gap of 8 before the picture: 36 pixels.
constexpr int kLabelHeight = 14 * kLabelScale + 8;
constexpr int kCellWidth = kThumbWidth + kMargin;
// 36 + 240 + 16 = 292. A cell has its margin at the right and the bottom only; the sheet adds the
// one at the left and the top.
constexpr int kCellHeight = kLabelHeight + kThumbHeight + kMargin;
constexpr std::uint8_t kBackground = 0x30;

struct Sheet {
  int width, height;
  std::vector<std::uint8_t> rgb;
  // x and y must lie on the sheet and the colours within 0..255. Adding 0.5 rounds to the nearest
  // value, since the cast cuts off the fraction.
  void Put(int x, int y, double red, double green, double blue) {
    std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    pixel[0] = static_cast<std::uint8_t>(red + 0.5);
    pixel[1] = static_cast<std::uint8_t>(green + 0.5);
    pixel[2] = static_cast<std::uint8_t>(blue + 0.5);
  }
};

int PictureNumber(const std::filesystem::path& picture) {
  std::string stem = picture.stem().string();
  std::string extension = picture.extension().string();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int number = 0;
  // The number starts after the five letters. For a shorter stem the start is moved to its end, so
  // from_chars reports an error instead of reading past the string.
  const char* digits = stem.data() + std::min<std::size_t>(5, stem.size());
  const auto [end, error] = std::from_chars(digits, stem.data() + stem.size(), number);
  // The whole rest must be digits: "wdplb12.exe" gives 12, while "WDPLB12A.EXE" stops at the A and
  // is refused.
  if (stem.rfind("WDPLB", 0) != 0 || extension != ".EXE" || error != std::errc() ||
      end != stem.data() + stem.size()) {
    throw std::runtime_error(picture.string() + ": not named WDPLB<number>.EXE");
  }
  return number;
}

// Share of the source interval [low, high) that source cell i covers.
double Overlap(double low, double high, int i) {
  // For [1.458, 2.917) cell 1 gives 2 - 1.458 = 0.542 and cell 2 gives 0.917; a cell outside gives
  // 0, not a negative share.
  return std::max(0.0, std::min(high, i + 1.0) - std::max(low, static_cast<double>(i)));
}

// Box-filters the picture down to the thumbnail, so thin lines stay visible as blends.
void DrawThumbnail(Sheet& sheet, const ScreenImage& image, int left, int top) {
  // The steps are 640 / 320 = 2 and 350 / 240 = 1.458, so a thumbnail pixel blends 2 columns with
  // 2 or 3 rows, some of them in part.
  const double x_step = static_cast<double>(kScreenWidth) / kThumbWidth;
  const double y_step = static_cast<double>(kScreenHeight) / kThumbHeight;
  for (int ty = 0; ty < kThumbHeight; ++ty) {
    const double y_low = ty * y_step, y_high = (ty + 1) * y_step;
    for (int tx = 0; tx < kThumbWidth; ++tx) {
      const double x_low = tx * x_step, x_high = (tx + 1) * x_step;
      double red = 0, green = 0, blue = 0;
      for (int y = static_cast<int>(y_low); y < kScreenHeight && y < y_high; ++y) {
        const double y_weight = Overlap(y_low, y_high, y);
        for (int x = static_cast<int>(x_low); x < kScreenWidth && x < x_high; ++x) {
          // Divided by the area of the source rectangle, the weights add up to 1, so an even area
          // keeps its colour.
          const double weight = y_weight * Overlap(x_low, x_high, x) / (x_step * y_step);
          const std::uint8_t* colour = kDefaultPalette[PixelAt(image, x, y)];
          red += weight * colour[0];
          green += weight * colour[1];
          blue += weight * colour[2];
        }
      }
      sheet.Put(left + tx, top + ty, red, green, blue);
    }
  }
}

void DrawLabel(Sheet& sheet, const std::string& text, int left, int top) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    const TextGlyph& glyph = TextFontGlyph(static_cast<unsigned char>(text[index]));
    for (int row = 0; row < 14 * kLabelScale; ++row) {
      for (int column = 0; column < 8 * kLabelScale; ++column) {
        // The highest bit is the leftmost pixel, and the divisions repeat each font pixel as a 2x2
        // block: column 5 tests 0x80 >> 2. Clear bits leave the background as it is.
        if (glyph[row / kLabelScale] & (0x80 >> (column / kLabelScale))) {
          sheet.Put(left + static_cast<int>(index) * 8 * kLabelScale + column, top + row, 255, 255,
                    85);
        }
      }
    }
  }
}

}  // namespace

void WriteContactSheet(const std::filesystem::path& out,
                       const std::vector<std::filesystem::path>& pictures) {
  if (pictures.empty()) throw std::runtime_error("a contact sheet needs at least one picture");
  std::vector<std::pair<int, std::filesystem::path>> numbered;
  for (const auto& picture : pictures) numbered.emplace_back(PictureNumber(picture), picture);
  // Stable, so pictures with the same number keep the order in which they were given.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const int count = static_cast<int>(numbered.size());
  // Rounded up: 5 pictures give (5 + 3) / 4 = 2 rows, on a sheet of 16 + 4 * 336 = 1360 by 16 + 2
  // * 292 = 600.
  const int rows = (count + kColumns - 1) / kColumns;
  Sheet sheet{kMargin + std::min(count, kColumns) * kCellWidth, kMargin + rows * kCellHeight, {}};
  sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, kBackground);
  for (int index = 0; index < count; ++index) {
    const int left = kMargin + (index % kColumns) * kCellWidth;
    const int top = kMargin + (index / kColumns) * kCellHeight;
    DrawLabel(sheet, std::to_string(numbered[index].first), left, top);
    DrawThumbnail(sheet, ReadPcx(numbered[index].second), left, top + kLabelHeight);
  }
  WriteRgbPng(out, sheet.width, sheet.height, sheet.rgb);
}

}  // namespace parade
