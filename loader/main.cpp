#include <span>

#include "loader/picture_loader.h"
#include "shared/platform/program.h"

int main(int argc, char** argv) {
  static int status = 0;
  const int program_status = parade::RunProgram(
      argc, argv, "WDPL0",
      [](parade::Platform& platform, std::span<char* const> arguments) {
        status = parade::RunPictureLoader(platform, arguments);
      },
      parade::RootUse::kOptional);
  return program_status != 0 ? program_status : status;
}
