/*
 * Checks a printer setting before it is used and words any problem in Dutch for the user.
 * PrintQueueProblem has AskServer run lpstat, whose answer is collected in a memory file and
 * sorted line by line into a ServerState, and then compares the wanted queue with that state. The
 * checks go from the general to the particular: lpstat itself, the print service, then the queue.
 */
#include "shared/host/native/print_queues.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "shared/host/native/child_process.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"

namespace parade {

namespace {

// What lpstat says of the print server, in the C locale's words.
struct ServerState {
  bool running = false;
  std::vector<std::string> queues;
  std::string default_queue;
};

// The closing blank belongs to the prefix, so that what follows it is the bare queue name.
constexpr std::string_view kDefaultLine = "system default destination: ";

// nullopt when lpstat cannot be run.
std::optional<ServerState> AskServer() {
  // A memory file takes the whole answer while nobody reads, where a full pipe would block the
  // child. Close-on-exec does not hinder it, as the duplicates made for its output and errors lack
  // that flag.
  const Descriptor answer(memfd_create("lpstat", MFD_CLOEXEC));
  if (answer.get() < 0) return std::nullopt;
  SpawnRequest request{.program = "lpstat",
                       .arguments = {"lpstat", "-r", "-e", "-d"},
                       .search_path = true,
                       .standard_input = SpawnRequest::kNullDevice,
                       .standard_output = answer.get(),
                       .standard_error = answer.get(),
                       .environment_changes = {"LC_ALL=C"}};
  pid_t child = -1;
  if (StartProcess(request, child) != 0) return std::nullopt;
  const int status = WaitForExit(child);
  // The child wrote through the same file offset, which now stands at the end, so reading needs
  // the step back to 0. The exit code is not looked at; the text decides.
  if (!WIFEXITED(status) || lseek(answer.get(), 0, SEEK_SET) != 0) return std::nullopt;
  ServerState state;
  std::string_view text;
  std::string said;
  try {
    said = ReadAtMost(answer.get(), 64 * 1024);
  } catch (const PlatformFailure&) {
    return std::nullopt;
  }
  text = said;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline gives npos and takes all that is left, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line == "scheduler is running") {
      state.running = true;
    } else if (line.starts_with(kDefaultLine)) {
      state.default_queue = line.substr(kDefaultLine.size());
    } else if (!line.empty() && line.find(' ') == std::string_view::npos) {
      // Error messages land in the same text, and their blanks keep them out of the list.
      state.queues.emplace_back(line);  // a queue's name has no blank
    }
  }
  return state;
}

// The print server compares queue names without regard to case.
bool SameQueue(std::string_view a, std::string_view b) {
  // Given both ends, equal also compares the lengths, so "laser" does not match "laser2". The
  // casts matter because tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string Listed(const std::vector<std::string>& queues) {
  if (queues.empty()) return "er is op deze computer geen enkele printer ingesteld";
  std::string list;
  for (const std::string& queue : queues) list += (list.empty() ? "" : ", ") + queue;
  return "de printers zijn: " + list;
}

bool Has(const std::vector<std::string>& queues, std::string_view queue) {
  return std::any_of(queues.begin(), queues.end(),
                     [&](const std::string& listed) { return SameQueue(listed, queue); });
}

}  // namespace

std::optional<std::string> PrintQueueProblem(const std::string& destination) {
  const bool default_queue = destination == "lp";
  // Other destinations are not print queues, so nullopt here means nothing to check.
  if (!default_queue && !destination.starts_with("lp:")) return std::nullopt;
  const std::string setting = "printer = " + destination + ": ";
  const std::optional<ServerState> server = AskServer();
  if (!server) {
    return setting + "het programma lpstat ontbreekt of werkt niet (Debian-pakket cups-client)";
  }
  if (!server->running) return setting + "de printerdienst (CUPS) draait niet op deze computer";
  if (default_queue) {
    if (server->default_queue.empty()) {
      return setting + "deze computer heeft geen standaardprinter; kies een printer met " +
             "printer = lp:NAAM (" + Listed(server->queues) + ")";
    }
    // The default may name a queue that the list does not have, so it is looked up like a chosen
    // one.
    if (!Has(server->queues, server->default_queue)) {
      return setting + "de standaardprinter " + server->default_queue + " bestaat niet (" +
             Listed(server->queues) + ")";
    }
    return std::nullopt;
  }
  // Skips the three characters of "lp:", so "lp:laser" looks for "laser".
  const std::string queue = destination.substr(3);
  if (Has(server->queues, queue)) return std::nullopt;
  return setting + "er is geen printer " + queue + " (" + Listed(server->queues) + ")";
}

}  // namespace parade
