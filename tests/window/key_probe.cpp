// KEYPROBE: a program that waits for keys and writes down each one it reads, as its code
// ("97", "13", or "0,72" for an extended key), one a line, in the file named by its argument.
// Each key repaints a corner of the screen in the next colour, so that its effect can be seen; "c"
// runs a child program that takes a second, during which keys must stay in the queue; Esc ends.
// "KEYPROBE PAUSE" is that child.
#include <fstream>
#include <span>
#include <string>

#include "shared/host/native/program.h"

namespace {

std::string KeyCode(const std::string& key) {
  if (key.size() == 2) return "0," + std::to_string(static_cast<unsigned char>(key[1]));
  return std::to_string(static_cast<unsigned char>(key[0]));
}

void Probe(parade::Platform& platform, std::span<char* const> arguments) {
  const std::string argument = arguments.empty() ? "" : arguments[0];
  if (argument == "PAUSE") {
    platform.Sleep(1.0);
    return;
  }
  std::ofstream log(argument, std::ios::app);
  platform.SetGraphicsMode(0, 0);
  int colour = 0;
  platform.Fill(0, 0, 79, 69, colour);
  for (;;) {
    const std::string key = platform.Inkey();
    if (key.empty()) continue;
    log << KeyCode(key) << '\n' << std::flush;
    if (key == "\x1b") return;
    if (key == "c") platform.Shell("KEYPROBE PAUSE");
    if (key == "b") platform.Beep();
    if (key == "t") {
      platform.SetTextMode(14, 1, 4);
      platform.ClearScreen();
      platform.Print("KEYPROBE");
    }
    if (platform.VideoMode() == parade::kGraphicsMode) {
      colour = colour % 15 + 1;
      platform.Fill(0, 0, 79, 69, colour);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "KEYPROBE", Probe);
}
