#pragma once

#include <httplib.h>

#include "klasserver/class_wakeups.h"
#include "klasserver/database.h"
#include "klasserver/sign_in_throttle.h"

namespace parade::klasserver {

struct Services {
  ConnectionPool& pool;
  ClassWakeups& wakeups;
  SignInThrottle& throttle;
};

// The class data under /api/:
//   POST /api/sign-in   {"klas", "wachtwoord"} -> {"token", "device"}
//   POST /api/sign-out  (the token) -> 204
//   GET  /api/events?after=N[&wait=S]  -> {"events", "more"}; waits up to S seconds (at most
//        25) for the first new one
//   POST /api/events    {"events": [...]} -> {"accepted", "refused"}
// Every call but the first carries "Authorization: Bearer TOKEN", good for its class alone.
void AddRoutes(httplib::Server& server, Services& services);

}  // namespace parade::klasserver
