// Started by the command interpreter's tests: writes each argument on a line of the file named
// by RECORDER_FILE (so the test sees argv and the inherited environment) and a line to
// standard output (so the test sees where that went).
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* record = std::getenv("RECORDER_FILE");
  if (record == nullptr) return 2;
  std::FILE* file = std::fopen(record, "w");
  if (file == nullptr) return 3;
  for (int i = 0; i < argc; ++i) std::fprintf(file, "%s\n", argv[i]);
  std::fclose(file);
  std::printf("recorder ran\n");
  return 0;
}
