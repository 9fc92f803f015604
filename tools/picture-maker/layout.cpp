/*
 * Reads a layout file into a list of steps in the order of its lines, and draws nothing itself.
 * ReadLayout cuts off comments and gives each line to a LineReader, which splits it into words;
 * ReadStep then chooses the kind of step by the first word and checks the others. The first
 * mistake in a line throws an error that names the file and the line, so no partial list is
 * returned.
 */
#include "layout.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "shared/image/indexed_image.h"

namespace parade {
namespace {

// The words of one line and the checks on them. Number and ArtFile take their word without a
// bounds check, so ExpectCount has to come first.
class LineReader {
 public:
  LineReader(std::string where, const std::string& text) : where_(std::move(where)) {
    std::istringstream words(text);
    for (std::string word; words >> word;) words_.push_back(word);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(where_ + ": " + what);
  }

  const std::vector<std::string>& Words() const { return words_; }

  // The count includes the step's own name: "fill" with its five numbers is 6.
  void ExpectCount(std::size_t count, const char* usage) const {
    if (words_.size() != count) Fail(std::string("expected '") + usage + "'");
  }

  int Number(std::size_t index, const char* name, int lowest, int highest) const {
    const std::string& word = words_[index];
    int value = 0;
    // from_chars stops at the first character that does not belong, so "12x" is refused by the
    // test on `end`, and a number too large for an int by the one on `error`.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
      Fail(std::string(name) + " must be a whole number, found '" + word + "'");
    }
    if (value < lowest || value > highest) {
      Fail(std::string(name) + " must be " + std::to_string(lowest) + ".." +
           std::to_string(highest) + ", found " + word);
    }
    return value;
  }

  // A file below the art folder: relative, without "..", and present.
  std::filesystem::path ArtFile(std::size_t index, const std::filesystem::path& art_dir) const {
    const std::filesystem::path relative(words_[index]);
    if (relative.is_absolute())
      Fail("file '" + words_[index] + "' must be relative to the art folder");
    // Compared part by part, so "a/../b.svg" is refused but a name such as "a..b.svg" is not.
    for (const auto& part : relative) {
      if (part == "..") Fail("file '" + words_[index] + "' must stay inside the art folder");
    }
    const std::filesystem::path file = art_dir / relative;
    if (!std::filesystem::is_regular_file(file)) Fail("no file '" + file.string() + "'");
    return file;
  }

 private:
  std::string where_;
  std::vector<std::string> words_;
};

constexpr int kLastX = kScreenWidth - 1;
constexpr int kLastY = kScreenHeight - 1;
constexpr int kGlyphStripHeight = 22;

LayoutStep ReadStep(const LineReader& reader, const std::string& where,
                    const std::filesystem::path& art_dir) {
  const std::string& step = reader.Words()[0];
  if (step == "fill") {
    reader.ExpectCount(6, "fill C X1 Y1 X2 Y2");
    // Values in braces are evaluated from left to right, so the leftmost mistake in the line is
    // the one reported.
    FillStep fill{reader.Number(1, "C", 0, 15), reader.Number(2, "X1", 0, kLastX),
                  reader.Number(3, "Y1", 0, kLastY), reader.Number(4, "X2", 0, kLastX),
                  reader.Number(5, "Y2", 0, kLastY)};
    if (fill.x2 < fill.x1 || fill.y2 < fill.y1) reader.Fail("X2 Y2 must not lie before X1 Y1");
    return {where, fill};
  }
  if (step == "svg") {
    reader.ExpectCount(6, "svg FILE X Y W H");
    SvgStep svg{reader.ArtFile(1, art_dir), reader.Number(2, "X", 0, kLastX),
                reader.Number(3, "Y", 0, kLastY), reader.Number(4, "W", 1, kScreenWidth),
                reader.Number(5, "H", 1, kScreenHeight)};
    // Each number can be in range while the sum is not: X 600 with W 40 ends at 640 and fits, with
    // W 41 it does not.
    if (svg.x + svg.width > kScreenWidth || svg.y + svg.height > kScreenHeight) {
      reader.Fail("the rectangle must lie inside the 640x350 picture");
    }
    return {where, svg};
  }
  if (step == "glyphs") {
    reader.ExpectCount(4, "glyphs FILE Y C");
    // Y goes up to 350 - 22 = 328, so that the strip's height still fits in the picture.
    return {where, GlyphsStep{reader.ArtFile(1, art_dir),
                              reader.Number(2, "Y", 0, kScreenHeight - kGlyphStripHeight),
                              reader.Number(3, "C", 0, 15)}};
  }
  // Fail never returns, which is why this path needs no return value.
  reader.Fail("unknown step '" + step + "' (fill, svg or glyphs)");
}

}  // namespace

std::vector<LayoutStep> ReadLayout(const std::filesystem::path& layout_file,
                                   const std::filesystem::path& art_dir) {
  std::ifstream in(layout_file);
  if (!in) throw std::runtime_error(layout_file.string() + ": cannot open layout");
  std::vector<LayoutStep> steps;
  std::string text;
  // Empty and comment lines are counted too, so the number in a message is the line's place in the
  // file.
  for (int line = 1; std::getline(in, text); ++line) {
    // A # counts anywhere in the line, so a file name in a layout cannot contain one.
    if (const auto comment = text.find('#'); comment != std::string::npos) text.erase(comment);
    const std::string where = layout_file.string() + ":" + std::to_string(line);
    const LineReader reader(where, text);
    if (reader.Words().empty()) continue;
    steps.push_back(ReadStep(reader, where, art_dir));
  }
  return steps;
}

}  // namespace parade
