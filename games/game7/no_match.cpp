/*
 * Puts the reasons against a pair into one box, breaking the text into lines of at most 46
 * characters and keeping the breaks it already has.
 */
#include "games/game7/game7.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game7 {

namespace {
constexpr std::size_t kNoMatchWidth = 46;
}  // namespace

NoMatchText BreakNoMatch(std::string_view text) {
  // The heading and the blank line under it are the first 2 lines.
  NoMatchText out{"Nee, deze borden kunnen niet samen voorkomen:/ /", 2};
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    // With no slash left, find gives npos, which fails this test as well.
    if (slash < kNoMatchWidth) {
      out.text += rest.substr(0, slash + 1);
      rest.remove_prefix(slash + 1);
      ++out.lines;
      continue;
    }
    ++out.lines;
    if (rest.size() <= kNoMatchWidth) {
      out.text += rest;
      rest = {};
      continue;
    }
    const std::size_t blank = rest.substr(0, kNoMatchWidth).rfind(' ');
    out.text += rest.substr(0, blank);
    rest.remove_prefix(blank + 1);
    if (!rest.empty() && out.text.back() != '/') out.text += '/';
  }
  if (out.text.back() == '/') out.text.pop_back();
  return out;
}

void ShowNoMatch(Platform& platform, std::string_view text) {
  SubId sub(platform, 907);
  ClearStatus(platform);
  const NoMatchText box = BreakNoMatch(text);
  TextBox(platform, 10, 35, box.lines, 1, box.text);
}

}  // namespace parade::game7
