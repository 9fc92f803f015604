/*
 * Runs the maker and the netpbm decoders through the shell and turns their results into values the
 * tests can compare. Commands go through RunCommand, which captures output and exit status;
 * DecodeWith parses the captured PPM and maps each RGB triple to an EGA colour number. A command
 * that fails is reported in its status, while a decoder that fails throws, so a test never
 * compares a half-read picture. ScratchDirectory ties the files of a test to the life of an
 * object.
 */
#include "test_support.h"

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "shared/image/ega_palette.h"

namespace parade {
namespace {

// Only an exact match counts; a colour that is slightly off gives -1 and so shows up as a
// difference in the tests.
int ColourNumber(int red, int green, int blue) {
  for (int index = 0; index < 16; ++index) {
    const std::uint8_t* rgb = kDefaultPalette[index];
    if (rgb[0] == red && rgb[1] == green && rgb[2] == blue) return index;
  }
  return -1;
}

// Reads one header number of a binary PPM, skipping white space.
int PpmNumber(const std::string& data, std::size_t& offset) {
  while (offset < data.size() && std::isspace(static_cast<unsigned char>(data[offset]))) ++offset;
  std::size_t end = offset;
  while (end < data.size() && std::isdigit(static_cast<unsigned char>(data[end]))) ++end;
  // No digit was found, which also covers data that ended in the white space.
  if (end == offset) throw std::runtime_error("bad PPM header");
  const int value = std::stoi(data.substr(offset, end - offset));
  // The offset stays on the character after the number, where the next call or the samples
  // continue.
  offset = end;
  return value;
}

}  // namespace

CommandResult RunCommand(const std::string& command) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    // Appending by count keeps zero bytes, which the binary samples of a PPM contain.
    output.append(buffer, count);
  }
  // pclose waits for the command to end and gives its wait status, which has to be unpacked to get
  // the exit code.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Single quotes make the shell take blanks and dollar signs in a path literally.
std::string Quote(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// A file that cannot be opened gives an empty vector and no error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

DecodedPicture DecodeWith(const std::string& decoder, const std::filesystem::path& file) {
  const CommandResult result = RunCommand(decoder + " " + Quote(file) + " 2>/dev/null");
  const std::string& data = result.output;
  if (result.status != 0 || data.rfind("P6", 0) != 0) {
    throw std::runtime_error(decoder + " could not decode " + file.string());
  }
  // Skips the "P6" mark; width, height and the largest sample value follow in that order.
  std::size_t offset = 2;
  DecodedPicture picture;
  picture.width = PpmNumber(data, offset);
  picture.height = PpmNumber(data, offset);
  if (PpmNumber(data, offset) != 255) throw std::runtime_error("PPM not of 8-bit samples");
  ++offset;  // the single white space before the samples
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  // With this check done, every sample read in the loop lies inside the data.
  if (data.size() < offset + 3 * count) throw std::runtime_error("PPM ends early");
  for (std::size_t index = 0; index < count; ++index) {
    const auto sample = [&](int channel) {
      // Without the cast a sample of 255 could become -1 where char is signed, and would match no
      // palette entry.
      return static_cast<unsigned char>(data[offset + 3 * index + channel]);
    };
    picture.colours.push_back(ColourNumber(sample(0), sample(1), sample(2)));
  }
  return picture;
}

CommandResult MakePicture(const std::filesystem::path& layout, const std::filesystem::path& pcx,
                          const std::filesystem::path& png) {
  return RunCommand(Quote(PICTURE_MAKER) + " --art " + Quote(PARADE_ART_DIR) + " --layout " +
                    Quote(layout) + " --out " + Quote(pcx) + " --png " + Quote(png));
}

ScratchDirectory::ScratchDirectory() {
  // Two random numbers in the name keep tests that run at the same time out of each other's
  // directory.
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("picture-maker-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The overload with an error code does not throw on a file system error, as suits a destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace parade
