// picture-maker: builds one picture from its layout, or a contact sheet of built pictures.
//   picture-maker --art ART_DIR --layout LAYOUT --out OUT.pcx [--png OUT.png]
//   picture-maker --contact-sheet OUT.png PCX1 PCX2 ...
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "layout.h"
#include "renderer.h"
#include "shared/pcx/pcx_picture.h"
#include "shared/png/indexed_png.h"

namespace parade {
namespace {

constexpr const char* kUsage =
    "usage: picture-maker --art ART_DIR --layout LAYOUT --out OUT.pcx [--png OUT.png]\n"
    "       picture-maker --contact-sheet OUT.png PCX1 PCX2 ...\n";

// A failed open or write leaves the stream in a failed state, so the single test after the flush
// covers all three steps and also catches bytes still held in the buffer.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error(file.string() + ": cannot write");
}

// Options come as name and value pairs in any order. Everything is read and rendered before the
// first output is opened, so a bad layout leaves an existing output file untouched.
int MakePicture(const std::vector<std::string>& arguments) {
  std::map<std::string, std::string> options;
  for (std::size_t index = 0; index < arguments.size(); index += 2) {
    const std::string& name = arguments[index];
    // A name at the end of the list has no value: with one argument, 0 + 1 >= 1 refuses it. A
    // repeated name is refused too, rather than the last one winning.
    if ((name != "--art" && name != "--layout" && name != "--out" && name != "--png") ||
        index + 1 >= arguments.size() || options.count(name) != 0) {
      throw std::invalid_argument("bad argument '" + name + "'");
    }
    options[name] = arguments[index + 1];
  }
  if (options.count("--art") == 0 || options.count("--layout") == 0 ||
      options.count("--out") == 0) {
    throw std::invalid_argument("--art, --layout and --out are required");
  }
  const ScreenImage image = RenderLayout(ReadLayout(options["--layout"], options["--art"]));
  WriteBytes(options["--out"], EncodePcx(image));
  if (options.count("--png") != 0) WriteIndexedPng(options["--png"], image);
  return 0;
}

int Run(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && arguments[0] == "--contact-sheet") {
    // Three means the option itself, the output file and at least one picture.
    if (arguments.size() < 3)
      throw std::invalid_argument("--contact-sheet needs OUT.png and pictures");
    WriteContactSheet(arguments[1], {arguments.begin() + 2, arguments.end()});
    return 0;
  }
  return MakePicture(arguments);
}

}  // namespace
}  // namespace parade

int main(int argc, char** argv) {
  try {
    // Skips the program's own name. The invalid_argument handler must stay ahead of the general
    // one, which would otherwise catch it and leave out the usage text.
    return parade::Run({argv + 1, argv + argc});
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "picture-maker: %s\n%s", error.what(), parade::kUsage);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "picture-maker: %s\n", error.what());
  }
  return 1;
}
