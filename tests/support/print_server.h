#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace parade::testing {

// A print server of its own: Debian's CUPS scheduler in a temporary folder, listening on a
// socket there, run as an unprivileged user (nobody, when the tests run as root). Its queues
// hand each job to a backend that keeps what the printer would get: the job's title, its
// document's format and the document. While it lives, the print clients of this process and
// of the programs it starts (lp, lpstat) find this server and nothing of the machine's own.
class PrintServer {
 public:
  static bool Installed();  // cupsd, lpadmin, lp, lpstat and setpriv
  PrintServer();
  ~PrintServer();
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  bool running() const { return scheduler_ != 0; }
  // What went wrong, for a test to show: the scheduler's error log.
  std::string Log() const;

  // A queue that takes jobs, the server's default one when asked. True when lpadmin made it.
  bool AddQueue(const std::string& name, bool make_default = false);
  bool RemoveQueue(const std::string& name);

  struct Job {
    std::string title;
    std::string format;  // the document's MIME type
    std::string document;
  };
  // The next job the queue has printed, waiting for it up to the timeout.
  std::optional<Job> AwaitJob(const std::string& queue, std::chrono::milliseconds timeout);

 private:
  bool Admin(const std::vector<std::string>& arguments);

  std::filesystem::path folder_;
  pid_t scheduler_ = 0;
  std::map<std::string, int> jobs_taken_;
  std::map<std::string, std::optional<std::string>> saved_environment_;
};

}  // namespace parade::testing
