/*
 * Prepares the PostgreSQL schema and shares out connections to it. Migrate and RequireRowSecurity
 * work on a connection the caller opens, while requests borrow theirs through Take, and the Lease
 * gives it back when destroyed. One mutex guards the idle list and the lent count, whose sum stays
 * within the pool's size.
 */
#include "klasserver/database.h"

#include <stdexcept>

#include "klasserver/migrations.h"

namespace parade::klasserver {

namespace {
// Any number, the same for every server of this schema.
constexpr int kMigrationLock = 742601;

// Runs one statement outside a transaction of its own.
pqxx::result Direct(pqxx::connection& connection, const std::string& sql) {
  pqxx::nontransaction session(connection);
  return session.exec(sql);
}
}  // namespace

// The advisory lock belongs to the session, not to a transaction, so it holds across all the steps
// and must be released on both ways out.
void Migrate(pqxx::connection& connection) {
  const std::string lock = std::to_string(kMigrationLock);
  Direct(connection, "SELECT pg_advisory_lock(" + lock + ")");
  try {
    Direct(connection,
           "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, "
           "name text NOT NULL, applied timestamptz NOT NULL DEFAULT now())");
    // Read under the lock, so a server that had to wait sees what the one before it applied. If
    // the highest version is 3, versions 1 to 3 are skipped and 4 runs.
    const int done =
        Direct(connection, "SELECT coalesce(max(version), 0) FROM schema_migrations")[0][0]
            .as<int>();
    for (const Migration& migration : kMigrations) {
      if (migration.version <= done) continue;
      pqxx::work step(connection);
      step.exec0(migration.sql);
      step.exec_params("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)",
                       migration.version, migration.name);
      // The migration and its row commit together: a failure leaves neither, and the next start
      // tries that version again.
      step.commit();
    }
  } catch (...) {
    Direct(connection, "SELECT pg_advisory_unlock(" + lock + ")");
    throw;
  }
  Direct(connection, "SELECT pg_advisory_unlock(" + lock + ")");
}

void RequireRowSecurity(pqxx::connection& connection) {
  pqxx::nontransaction session(connection);
  const pqxx::row role = session.exec1(
      "SELECT current_user, rolsuper OR rolbypassrls FROM pg_roles WHERE rolname = current_user");
  if (role[1].as<bool>()) {
    throw std::runtime_error("the database role " + role[0].as<std::string>() +
                             " is a superuser or bypasses row-level security; give the server a "
                             "role of its own (see the README)");
  }
}

ConnectionPool::ConnectionPool(std::string url, int size) : url_(std::move(url)), size_(size) {}

ConnectionPool::Lease ConnectionPool::Take() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [&] { return !idle_.empty() || lent_ < size_; });
  ++lent_;
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
  }
  // Connecting is slow, and Give locks the same non-recursive mutex. The place is already counted
  // in lent_, so a failed connection must hand it back.
  lock.unlock();
  try {
    return Lease(*this, std::make_unique<pqxx::connection>(url_));
  } catch (...) {
    Give(nullptr);
    throw;
  }
}

void ConnectionPool::Give(std::unique_ptr<pqxx::connection> connection) {
  const std::lock_guard lock(mutex_);
  --lent_;
  // After Broken() the pointer is null: nothing goes back to the list, but the lower lent_ lets a
  // later Take connect anew.
  if (connection && connection->is_open()) idle_.push_back(std::move(connection));
  returned_.notify_one();
}

ConnectionPool::Lease::~Lease() {
  pool_.Give(std::move(connection_));
}

}  // namespace parade::klasserver
