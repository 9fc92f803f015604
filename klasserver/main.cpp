// parade-klasserver: one class on many devices. Serves the web page at / and the classes'
// event logs under /api/, in front of PostgreSQL.
//
//   parade-klasserver [--settings FILE] [--database URL] [--listen ADDR:PORT]
//                     [--tls-cert FILE --tls-key FILE] [--web DIR] [--threads N]
//   parade-klasserver [--database URL ...] klas toevoegen CODE
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "klasserver/api.h"
#include "klasserver/class_store.h"
#include "klasserver/secrets.h"
#include "klasserver/settings.h"

namespace parade::klasserver {
namespace {

constexpr const char* kUsage =
    "usage: parade-klasserver [--settings FILE] [--database URL] [--listen ADDR:PORT]\n"
    "                         [--tls-cert FILE --tls-key FILE] [--web DIR] [--threads N]\n"
    "       parade-klasserver [--database URL] klas toevoegen CODE\n";

int AddClassCommand(const Settings& settings, const std::string& code_text) {
  const std::optional<std::string> code = ClassCode(code_text);
  if (!code) {
    std::cerr << "A class code is 1 to 32 letters, digits and hyphens (not first).\n";
    return 2;
  }
  pqxx::connection connection(settings.database);
  Migrate(connection);
  const std::optional<std::string> password = AddClass(connection, *code);
  if (!password) {
    std::cerr << "The class " << *code << " is there already.\n";
    return 1;
  }
  // The one time the password is shown: it is kept only as its hash.
  std::cout << *password << std::endl;
  return 0;
}

// Ends the server on SIGTERM or SIGINT; the signals are blocked in every other thread.
void StopOnSignal(httplib::Server& server, ClassWakeups& wakeups) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([&server, &wakeups, signals] {
    int received = 0;
    sigwait(&signals, &received);
    wakeups.Stop();
    server.stop();
  }).detach();
}

std::unique_ptr<httplib::Server> MakeServer(const Settings& settings, bool loopback) {
  if (settings.tls_cert.empty()) {
    // Passwords and children's names go over the line: in the clear only on this computer.
    if (!loopback) {
      throw SettingsError("without --tls-cert and --tls-key the server listens only on " +
                          std::string("127.0.0.1 or ::1"));
    }
    return std::make_unique<httplib::Server>();
  }
  auto server =
      std::make_unique<httplib::SSLServer>(settings.tls_cert.c_str(), settings.tls_key.c_str());
  if (!server->is_valid()) throw SettingsError("the TLS certificate or key cannot be read");
  server->set_default_headers({{"Strict-Transport-Security", "max-age=31536000"}});
  return server;
}

int Serve(const Settings& settings) {
  const ListenAddress address = ParseListen(settings.listen);
  const std::unique_ptr<httplib::Server> server = MakeServer(settings, address.loopback);
  {
    pqxx::connection connection(settings.database);
    RequireRowSecurity(connection);
    Migrate(connection);
  }
  ConnectionPool pool(settings.database, settings.database_connections);
  ClassWakeups wakeups;
  SignInThrottle throttle;
  Services services{pool, wakeups, throttle};
  const int threads = settings.threads;
  server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server->set_payload_max_length(16 * 1024 * 1024);
  AddRoutes(*server, services);
  server->set_post_routing_handler(
      [](const httplib::Request& request, httplib::Response& response) {
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_header("Referrer-Policy", "no-referrer");
        if (request.path.starts_with("/api/")) {
          response.set_header("Access-Control-Allow-Origin", "*");
          response.set_header("Cache-Control", "no-store");
        }
      });
  server->set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  if (!settings.web.empty() && !server->set_mount_point("/", settings.web)) {
    throw SettingsError("the page's folder " + settings.web + " is not there");
  }
  // A line per request: never a body, so never a child's name or a password.
  server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                 response.status);
  });
  StopOnSignal(*server, wakeups);
  std::thread listener([&] { wakeups.Listen(settings.database); });
  // The library listens with a queue of 5 connections; a classroom of devices coming at once
  // needs more, and listen() again on the same socket makes it longer.
  int listening = -1;
  server->set_socket_options([&listening](int socket) {
    httplib::default_socket_options(socket);
    listening = socket;
  });
  if (!server->bind_to_port(address.host, address.port) || listen(listening, 4096) != 0) {
    wakeups.Stop();
    listener.join();
    throw SettingsError("cannot listen on " + settings.listen);
  }
  std::fprintf(stderr, "parade-klasserver listens on %s://%s/\n",
               settings.tls_cert.empty() ? "http" : "https", settings.listen.c_str());
  server->listen_after_bind();
  wakeups.Stop();
  listener.join();
  return 0;
}

int Run(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!StartSecrets()) {
    std::cerr << "libsodium cannot start\n";
    return 1;
  }
  if (line.command.empty()) return Serve(line.settings);
  if (line.command.size() == 3 && line.command[0] == "klas" && line.command[1] == "toevoegen") {
    return AddClassCommand(line.settings, line.command[2]);
  }
  std::cerr << kUsage;
  return 2;
}

}  // namespace
}  // namespace parade::klasserver

int main(int argc, char** argv) {
  try {
    return parade::klasserver::Run(argc, argv);
  } catch (const parade::klasserver::SettingsError& error) {
    std::cerr << "parade-klasserver: " << error.what() << "\n" << parade::klasserver::kUsage;
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "parade-klasserver: " << error.what() << "\n";
    return 1;
  }
}
