/*
 * Runs a database and a class server as child processes of the test. The constructor starts the
 * database script and takes its first output line as the database argument, has the server program
 * add each class and reads that class's password the same way, then chooses a port and calls
 * Start. Port and database outlive the server process, so Kill and Start can follow each other.
 * The destructor stops the server before the database it works on.
 */
#include "tests/klasserver/class_server.h"

#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace parade::testing {

namespace {
// Starts the command with its standard output into a pipe; the pipe's reading end.
pid_t Spawn(const std::vector<std::string>& arguments, int* output, bool quiet = false) {
  int pipe_ends[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output != nullptr) {
    if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  }
  // A line per request would fill the test's output.
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers refer to the caller's strings, which must stay unchanged until the spawn call has
  // returned.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output != nullptr) {
    // With the writing end still open here, a reader would never see the end of the output of a
    // child that exits without a newline.
    close(pipe_ends[1]);
    *output = pipe_ends[0];
  }
  if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);
  return pid;
}

// Blocks until a newline or the end of the output; a process that ends without printing gives an
// empty string.
std::string FirstLine(int descriptor) {
  std::string line;
  char c = 0;
  while (read(descriptor, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// The port in the address stays 0, which lets the system choose one; getsockname then tells which.
int FreePort() {
  const int socket_fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(socket_fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(socket_fd);
  return ntohs(address.sin_port);
}

// The guard matters because kill with -1 signals every process it may reach. Setting pid to -1
// afterwards makes a second Stop do nothing, as when the destructor follows Kill.
void Stop(pid_t& pid, int signal_number) {
  if (pid <= 0) return;
  kill(pid, signal_number);
  waitpid(pid, nullptr, 0);
  pid = -1;
}
}  // namespace

ClassServer::ClassServer(const std::vector<std::string>& classes, int threads) : threads_(threads) {
  int output = -1;
  postgres_ = Spawn({"bash", PARADE_SOURCE_DIRECTORY "/scripts/throwaway-postgres.sh"}, &output);
  database_ = FirstLine(output);
  close(output);
  if (database_.empty()) throw std::runtime_error("no PostgreSQL");
  for (const std::string& klas : classes) {
    const pid_t adding =
        Spawn({PARADE_KLASSERVER, "--database", database_, "klas", "toevoegen", klas}, &output);
    passwords_[klas] = FirstLine(output);
    close(output);
    waitpid(adding, nullptr, 0);
  }
  port_ = FreePort();
  Start();
}

void ClassServer::Start() {
  server_ = Spawn({PARADE_KLASSERVER, "--database", database_, "--listen",
                   "127.0.0.1:" + std::to_string(port_), "--threads", std::to_string(threads_)},
                  nullptr, true);
  httplib::Client client("127.0.0.1", port_);
  // 200 tries with 25 ms between them give the server about five seconds, besides the time of the
  // requests.
  for (int i = 0; i < 200; ++i) {
    if (client.Get("/api/events")) return;  // answered, if only with 401
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  throw std::runtime_error("parade-klasserver did not start");
}

void ClassServer::Kill() {
  Stop(server_, SIGKILL);
}

ClassServer::~ClassServer() {
  Stop(server_, SIGTERM);
  Stop(postgres_, SIGTERM);
}

}  // namespace parade::testing
