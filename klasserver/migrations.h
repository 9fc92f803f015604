#pragma once

#include <array>

namespace parade::klasserver {

// The files of db/migrations, built into the program in the order of their numbers.
struct Migration {
  int version;
  const char* name;
  const char* sql;
};

extern const std::array<Migration, PARADE_MIGRATION_COUNT> kMigrations;

}  // namespace parade::klasserver
