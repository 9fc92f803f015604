#include "frontend/session_watch.h"

#include <unistd.h>

#include <algorithm>

#include "shared/host/native/child_process.h"

namespace parade {

namespace {
using namespace std::chrono_literals;

constexpr auto kSteadyProgram = 400ms;

}  // namespace

SessionWatch::SessionWatch(Console& console) : console_(console), parent_(getppid()) {}

std::vector<pid_t> SessionWatch::AttachedPrograms(std::string* newest_name) {
  const std::vector<AttachedProgram> programs = console_.Programs();
  std::vector<pid_t> pids;
  for (const AttachedProgram& program : programs) pids.push_back(program.process_id);
  if (newest_name != nullptr && !programs.empty()) *newest_name = programs.back().name;
  return pids;
}

bool SessionWatch::Ended(bool process_ended) {
  if (console_.Closing()) return true;
  const std::vector<pid_t> pids = AttachedPrograms(nullptr);
  if (!pids.empty()) seen_program_ = true;
  if (seen_program_ && pids.empty()) return true;

  if (!process_ended) return false;
  // Programs killed from outside never unregister; the window must not outlive them.
  if (getppid() != parent_) return true;
  return !pids.empty() && std::none_of(pids.begin(), pids.end(), Running);
}

const std::string& SessionWatch::RunningProgram() {
  std::string newest;
  AttachedPrograms(&newest);
  const Clock::time_point now = Clock::now();
  if (newest != candidate_) {
    candidate_ = newest;
    candidate_since_ = now;
  }
  if (candidate_ != running_ && !candidate_.empty() &&
      (running_.empty() || now - candidate_since_ >= kSteadyProgram)) {
    running_ = candidate_;
  }
  return running_;
}

std::optional<std::chrono::milliseconds> SessionWatch::TitleSettlesIn() const {
  if (candidate_ == running_ || candidate_.empty() || running_.empty()) return std::nullopt;
  const auto left = kSteadyProgram - (Clock::now() - candidate_since_);
  return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(left), 0ms);
}

}  // namespace parade
