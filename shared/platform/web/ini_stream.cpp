// inih's line parser, as Debian builds libinih: ";" and "#" start a comment line, ";" after a
// blank starts a comment within a line, an indented line continues the value before it, a BOM
// at the start is skipped, and every line in error is passed over, the first one reported.
#include <ini.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr int kMaxLine = 200;

char* SkipBlanks(char* text) {
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

char* TrimEnd(char* text) {
  char* end = text + std::strlen(text);
  while (end > text && std::isspace(static_cast<unsigned char>(end[-1]))) *--end = '\0';
  return text;
}

// The first of the characters, or the start of an inline comment, or the end of the text.
char* FindOrComment(char* text, const char* characters) {
  bool after_blank = false;
  while (*text != '\0' && (characters == nullptr || std::strchr(characters, *text) == nullptr) &&
         !(after_blank && *text == ';')) {
    after_blank = std::isspace(static_cast<unsigned char>(*text)) != 0;
    ++text;
  }
  return text;
}

}  // namespace

extern "C" int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user) {
  char line[kMaxLine];
  std::string section;
  std::string previous_name;
  int line_number = 0;
  int error = 0;
  while (reader(line, kMaxLine, stream) != nullptr) {
    ++line_number;
    char* start = line;
    if (line_number == 1 && std::strncmp(start, "\xEF\xBB\xBF", 3) == 0) start += 3;
    start = SkipBlanks(TrimEnd(start));
    bool good = true;
    if (*start == ';' || *start == '#') {
      continue;
    } else if (!previous_name.empty() && *start != '\0' && start > line) {
      char* end = FindOrComment(start, nullptr);
      *end = '\0';
      TrimEnd(start);
      good = handler(user, section.c_str(), previous_name.c_str(), start) != 0;
    } else if (*start == '[') {
      char* end = FindOrComment(start + 1, "]");
      if (*end == ']') {
        *end = '\0';
        section = start + 1;
        previous_name.clear();
      } else {
        good = false;
      }
    } else if (*start != '\0') {
      char* end = FindOrComment(start, "=:");
      if (*end == '=' || *end == ':') {
        *end = '\0';
        char* name = TrimEnd(start);
        char* value = end + 1;
        *FindOrComment(value, nullptr) = '\0';
        value = TrimEnd(SkipBlanks(value));
        previous_name = name;
        good = handler(user, section.c_str(), name, value) != 0;
      } else {
        good = false;
      }
    }
    if (!good && error == 0) error = line_number;
  }
  return error;
}
