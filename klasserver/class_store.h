#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <pqxx/pqxx>
#include <string>

#include "shared/classaddress/class_address.h"

namespace parade::klasserver {

// Makes the class with a new password and returns the password; nullopt when the class is
// there already.
std::optional<std::string> AddClass(pqxx::connection& connection, const std::string& code);

struct Device {
  std::int64_t class_id = 0;
  std::string id;  // 32 hexadecimal digits
};

// Checks the password; a new token for the class and the device's id, or nullopt.
struct SignedIn {
  std::string token;
  Device device;
};
std::optional<SignedIn> SignIn(pqxx::connection& connection, const std::string& code,
                               const std::string& password);
std::optional<Device> DeviceOfToken(pqxx::connection& connection, const std::string& token);
void SignOut(pqxx::connection& connection, const std::string& token);

// The class's events after `after`, in order, at most `limit`: {"events": [...], "more": bool}.
nlohmann::json EventsAfter(pqxx::connection& connection, std::int64_t class_id, std::int64_t after,
                           int limit);
// Takes a batch of events from the device, each checked whole; an event it has already (by
// its id) is accepted again with its number. {"accepted": [{"id", "seq"}], "refused":
// [{"id", "reason"}]}.
nlohmann::json StoreEvents(pqxx::connection& connection, const Device& device,
                           const nlohmann::json& events);

inline constexpr int kLargestBatch = 500;

}  // namespace parade::klasserver
