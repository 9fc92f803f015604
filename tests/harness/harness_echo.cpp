// A small program for the harness tests: it reads keys without waiting, logs each one, and
// shows on the screen how many it has had. The first argument chooses the screen:
//   graphics LOG   page 1 blue with one mark per key, page 0 magenta with a green square
//   text LOG       the text screen, the keys printed after a greeting
//   nested LOG     runs "harness-echo graphics LOG.inner" first, then reads keys itself
//   keys LOG       leaves the screen as it finds it
//   polls LOG      like keys, and logs "-" for every read that finds no key
// "q" ends it, "b" beeps, "s" lets 30 seconds pass. LOG starts with a line "group PGID".
#include <unistd.h>

#include <fstream>
#include <span>
#include <string>

#include "shared/host/native/program.h"

namespace {

void Greet(parade::Platform& platform, const std::string& mode) {
  if (mode == "text") {
    platform.SetTextMode(15, 1, 0);
    platform.ClearScreen();
    platform.Locate(3, 5);
    platform.Print("Hallo harness   ");
    platform.Locate(5, 1);
    return;
  }
  platform.SetGraphicsMode(0, 1);
  platform.Fill(0, 0, 639, 349, 5);
  platform.Fill(100, 100, 149, 149, 2);
  platform.SetDrawingPage(1);
  platform.Fill(0, 0, 639, 349, 1);
}

void Echo(parade::Platform& platform, std::span<char* const> arguments) {
  const std::string mode = arguments.size() > 0 ? arguments[0] : "graphics";
  const std::string log_file = arguments.size() > 1 ? arguments[1] : "/dev/null";
  std::ofstream log(log_file);
  log << "group " << getpgrp() << std::endl;
  if (mode == "nested") platform.Shell("harness-echo graphics " + log_file + ".inner");
  const bool quiet = mode == "keys" || mode == "polls";
  if (!quiet) Greet(platform, mode);
  for (int count = 1;; ++count) {
    std::string key;
    while (key.empty()) {
      key = platform.Inkey();
      if (key.empty() && mode == "polls") log << "-" << std::endl;
    }
    if (key.size() == 2) {
      log << "0 " << static_cast<int>(static_cast<unsigned char>(key[1])) << std::endl;
    } else {
      log << static_cast<int>(static_cast<unsigned char>(key[0])) << std::endl;
    }
    if (key == "q") return;
    if (key == "b") platform.Beep();
    if (key == "s") platform.Sleep(30);
    if (mode == "text") {
      platform.Print(key.size() == 1 && key[0] >= ' ' ? key : "?", parade::LineEnd::kNone);
    } else if (!quiet) {
      platform.Fill(10 * count, 200, 10 * count + 7, 207, count % 15 + 1);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "harness-echo", Echo);
}
