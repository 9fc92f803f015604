// The page's side of the class server, a module of its own that the page loads only for a
// linked class: the events of the class and the class's files in the root. The page
// (class_sync.js) copies the programs' class files into /parade here and what is kept of the
// link into /klassync, and takes back what changed (kept in IndexedDB beside the root). It does
// the talking to the server and hands the answers in here; nothing here waits. Every answer is
// JSON.
#include "shared/classlog/class_sync.h"

#include <emscripten.h>

#include <optional>
#include <random>
#include <string>

namespace parade {
namespace {

constexpr const char* kRoot = "/parade";
constexpr const char* kFolder = "/klassync";
constexpr std::size_t kLargestOutbox = 200;

std::optional<classlog::ClassSync> linked;
std::string answer;

const char* Answer(const nlohmann::json& value) {
  answer = value.dump();
  return answer.c_str();
}

nlohmann::json Parse(const char* text) {
  return nlohmann::json::parse(text, nullptr, false);
}

std::string NewId() {
  static std::random_device source;  // the browser's crypto.getRandomValues
  std::string bytes;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t word = source();
    for (int b = 0; b < 4; ++b) bytes += static_cast<char>((word >> (8 * b)) & 0xff);
  }
  return classlog::ToHex(bytes);
}

int Observe(const char* at) {
  const int made = linked->Observe(classlog::ReadClassFiles(kRoot), classlog::Maker{NewId, at});
  if (made > 0) linked->Save(kFolder);
  return made;
}

}  // namespace
}  // namespace parade

using parade::linked;

extern "C" {

// The class this browser is linked to, from what was kept: its status, or null.
EMSCRIPTEN_KEEPALIVE const char* parade_sync_load() {
  linked = parade::classlog::ClassSync::Load(parade::kFolder);
  return parade::Answer(linked ? linked->Status() : nlohmann::json());
}

// {"server", "klas", "token", "device"}: a new link; the class's events are fetched next.
EMSCRIPTEN_KEEPALIVE void parade_sync_link(const char* link_json) {
  const nlohmann::json link = parade::Parse(link_json);
  std::error_code error;
  std::filesystem::remove_all(parade::kFolder, error);
  linked.emplace(parade::classlog::Link{link.value("server", ""), link.value("klas", ""),
                                        link.value("token", ""), link.value("device", "")});
  linked->Save(parade::kFolder);
}

// Forgets the class; the files stay as they are.
EMSCRIPTEN_KEEPALIVE void parade_sync_unlink() {
  linked.reset();
  std::error_code error;
  std::filesystem::remove_all(parade::kFolder, error);
  std::filesystem::create_directories(parade::kFolder, error);
}

// {"server", "klas", "token", "after"} of the link, or null.
EMSCRIPTEN_KEEPALIVE const char* parade_sync_link_json() {
  if (!linked) return parade::Answer(nullptr);
  const parade::classlog::Link& link = linked->link();
  return parade::Answer({{"server", link.server},
                         {"klas", link.klas},
                         {"token", link.token},
                         {"after", linked->After()}});
}

// Takes in what the programs changed; `at` is the local time now (YYYY-MM-DDTHH:MM:SS).
EMSCRIPTEN_KEEPALIVE int parade_sync_observe(const char* at) {
  return linked ? parade::Observe(at) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* parade_sync_outbox() {
  return parade::Answer(linked ? linked->Outbox(parade::kLargestOutbox) : nlohmann::json());
}

EMSCRIPTEN_KEEPALIVE void parade_sync_acknowledge(const char* answer_json) {
  if (!linked) return;
  linked->Acknowledge(parade::Parse(answer_json));
  linked->Save(parade::kFolder);
}

// The server's events: {"taken", "refused"}.
EMSCRIPTEN_KEEPALIVE const char* parade_sync_take(const char* answer_json) {
  if (!linked) return parade::Answer(nullptr);
  const auto taken = linked->Take(parade::Parse(answer_json));
  linked->Save(parade::kFolder);
  return parade::Answer({{"taken", taken.taken}, {"refused", taken.refused}});
}

// Makes the class's files what the events make, when that may be now: `quiet` when no
// program holds a pupil's number or the register. The files changed, or -1 when not now.
EMSCRIPTEN_KEEPALIVE int parade_sync_apply(int quiet, const char* at) {
  if (!linked) return -1;
  parade::Observe(at);
  if (!linked->MayApply(quiet != 0)) return -1;
  int changed = 0;
  if (!parade::classlog::WriteClassFiles(parade::kRoot, linked->Wanted(), changed)) return -1;
  linked->Applied(parade::classlog::ReadClassFiles(parade::kRoot));
  linked->Save(parade::kFolder);
  return changed;
}

EMSCRIPTEN_KEEPALIVE const char* parade_sync_status() {
  return parade::Answer(linked ? linked->Status() : nlohmann::json());
}

}  // extern "C"
