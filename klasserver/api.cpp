/*
 * Answers the HTTP calls by which devices sign in to a class, send events and fetch the class's
 * log. AddRoutes ties each path to a handler; the handlers check the request, borrow a database
 * connection through WithDatabase or AsDevice, leave the work to the class store and turn the
 * outcome into JSON. They share the pool, the wakeups and the throttle in Services. A stored batch
 * wakes the fetches that wait for the same class, and no connection is held during that wait.
 */
#include "klasserver/api.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "klasserver/class_store.h"

namespace parade::klasserver {

namespace {
// A longer wait is cut to this, so wait=60 holds the request, and the server thread that runs it,
// for at most 25 seconds.
constexpr int kLongestWaitSeconds = 25;
constexpr int kEventsPerAnswer = 1000;

void Answer(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const char* message) {
  Answer(response, status, {{"fout", message}});
}

std::string BearerToken(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  return header.starts_with(kBearer) ? header.substr(kBearer.size()) : std::string();
}

// The whole text must be one number of 0 or more: "12" gives 12, while "", "12x", "+5" and "-1"
// give nullopt, as does a number too large for 64 bits.
std::optional<std::int64_t> Whole(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Runs the handler with a connection from the pool; a database that cannot be reached is a
// 503 for the device, which keeps its events and tries again.
template <typename Handler>
void WithDatabase(Services& services, httplib::Response& response, Handler handler) {
  try {
    ConnectionPool::Lease lease = services.pool.Take();
    try {
      handler(*lease);
    } catch (const pqxx::broken_connection&) {
      // Told here because the lease is gone by the time the outer catch runs; the exception then
      // goes on so that the outer catch can answer.
      lease.Broken();
      throw;
    }
  } catch (const pqxx::broken_connection&) {
    Refuse(response, 503, "De database is even niet bereikbaar.");
  } catch (const pqxx::failure&) {
    Refuse(response, 503, "De database is even niet bereikbaar.");
  }
}

// The device of the request's token, or a 401 already answered.
template <typename Handler>
void AsDevice(Services& services, const httplib::Request& request, httplib::Response& response,
              Handler handler) {
  WithDatabase(services, response, [&](pqxx::connection& connection) {
    const std::optional<Device> device = DeviceOfToken(connection, BearerToken(request));
    if (!device) {
      Refuse(response, 401, "Deze computer is niet (meer) aangemeld bij de klas.");
      return;
    }
    handler(connection, *device);
  });
}

// The body is checked first, then the throttle, then the database, so a caller who must wait costs
// no password hash. A failure of the database counts neither as a failed nor as a successful
// attempt, because the exception leaves before the throttle is told.
void HandleSignIn(Services& services, const httplib::Request& request,
                  httplib::Response& response) {
  const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  if (!body.is_object() || !body.contains("klas") || !body["klas"].is_string() ||
      !body.contains("wachtwoord") || !body["wachtwoord"].is_string()) {
    Refuse(response, 400, "Geef de klas en het wachtwoord.");
    return;
  }
  const std::optional<std::string> code = ClassCode(body["klas"].get<std::string>());
  const std::string password = body["wachtwoord"];
  // Attempts are counted per address and class together; a code that ClassCode rejects counts
  // under the address with an empty code.
  const std::string key = request.remote_addr + " " + code.value_or("");
  const auto now = SignInThrottle::Clock::now();
  if (const int wait = services.throttle.SecondsToWait(key, now); wait > 0) {
    response.set_header("Retry-After", std::to_string(wait));
    Answer(response, 429,
           {{"fout", "Te veel pogingen. Probeer het over " + std::to_string(wait) +
                         (wait == 1 ? " seconde" : " seconden") + " opnieuw."},
            {"wacht", wait}});
    return;
  }
  WithDatabase(services, response, [&](pqxx::connection& connection) {
    const std::optional<SignedIn> signed_in =
        code && password.size() <= 200 ? SignIn(connection, *code, password) : std::nullopt;
    // A malformed code or a password over 200 bytes has skipped SignIn, but is counted and
    // answered just like a wrong password.
    if (!signed_in) {
      services.throttle.Failed(key, now);
      Refuse(response, 401, "Onbekende klas of verkeerd wachtwoord.");
      return;
    }
    services.throttle.Succeeded(key);
    Answer(response, 200, {{"token", signed_in->token}, {"device", signed_in->device.id}});
  });
}

void HandleFetch(Services& services, const httplib::Request& request, httplib::Response& response) {
  const std::optional<std::int64_t> after = Whole(request.get_param_value("after"));
  const std::optional<std::int64_t> wait = request.has_param("wait")
                                               ? Whole(request.get_param_value("wait"))
                                               : std::optional<std::int64_t>(0);
  if (!after || !wait) {
    Refuse(response, 400, "after en wait zijn hele getallen.");
    return;
  }
  std::optional<Device> device;
  std::uint64_t woken = 0;
  nlohmann::json answer;
  AsDevice(services, request, response, [&](pqxx::connection& connection, const Device& found) {
    device = found;
    // Read before the events: if the count is 4 here and a batch lands after the query, the count
    // becomes 5 and the wait for a change from 4 ends at once. Read afterwards, that batch would
    // go unnoticed until the wait ran out.
    woken = services.wakeups.Count(found.class_id);
    answer = EventsAfter(connection, found.class_id, *after, kEventsPerAnswer);
  });
  if (!device || answer.is_null()) return;
  // Nothing new: the connection goes back to the pool while the device waits.
  if (answer["events"].empty() && *wait > 0 &&
      services.wakeups.Wait(
          device->class_id, woken,
          std::chrono::seconds(std::min<std::int64_t>(*wait, kLongestWaitSeconds)))) {
    WithDatabase(services, response, [&](pqxx::connection& connection) {
      answer = EventsAfter(connection, device->class_id, *after, kEventsPerAnswer);
    });
    // Keeps the 503 of the second query from being overwritten by the empty answer of the first.
    if (response.status == 503) return;
  }
  Answer(response, 200, answer);
}

void HandleStore(Services& services, const httplib::Request& request, httplib::Response& response) {
  const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  if (!body.is_object() || !body.contains("events") || !body["events"].is_array() ||
      body["events"].size() > kLargestBatch) {
    Refuse(response, 400, "Een reeks van ten hoogste 500 gebeurtenissen.");
    return;
  }
  AsDevice(services, request, response, [&](pqxx::connection& connection, const Device& device) {
    const nlohmann::json answer = StoreEvents(connection, device, body["events"]);
    // StoreEvents has committed by now, so a woken fetch finds the new rows. Repeated events count
    // as accepted too, so a fetch can wake and still find nothing.
    if (!answer["accepted"].empty()) services.wakeups.Wake(device.class_id);
    Answer(response, 200, answer);
  });
}
}  // namespace

// The handlers keep a reference to services, which must therefore live as long as the server takes
// requests.
void AddRoutes(httplib::Server& server, Services& services) {
  server.Post("/api/sign-in", [&](const httplib::Request& request, httplib::Response& response) {
    HandleSignIn(services, request, response);
  });
  server.Post("/api/sign-out", [&](const httplib::Request& request, httplib::Response& response) {
    WithDatabase(services, response, [&](pqxx::connection& connection) {
      // An unknown token is no error: nothing is deleted and the answer is 204 all the same.
      SignOut(connection, BearerToken(request));
      response.status = 204;
    });
  });
  server.Get("/api/events", [&](const httplib::Request& request, httplib::Response& response) {
    HandleFetch(services, request, response);
  });
  server.Post("/api/events", [&](const httplib::Request& request, httplib::Response& response) {
    HandleStore(services, request, response);
  });
  // A page from elsewhere may use the class too: the token, never a cookie, is what counts.
  server.Options(R"(/api/.*)", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Access-Control-Allow-Methods", "GET, POST");
    response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.set_header("Access-Control-Max-Age", "600");
    response.status = 204;
  });
}

}  // namespace parade::klasserver
