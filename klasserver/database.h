#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/pqxx>
#include <string>
#include <vector>

namespace parade::klasserver {

// Brings the schema up to the newest of the migrations built in (db/migrations/NNN_*.sql),
// each in a transaction of its own; several servers starting at once take turns.
void Migrate(pqxx::connection& connection);

// Refuses a role that row-level security would not hold (a superuser, or one that bypasses
// it): the second wall would be down.
void RequireRowSecurity(pqxx::connection& connection);

// A fixed number of connections, lent one at a time to a request.
class ConnectionPool {
 public:
  ConnectionPool(std::string url, int size);

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<pqxx::connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pqxx::connection& operator*() { return *connection_; }
    // The connection broke: it is not given back, a new one is made in its place.
    void Broken() { connection_.reset(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<pqxx::connection> connection_;
  };

  Lease Take();

 private:
  std::string url_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
  int lent_ = 0;
  int size_;

  void Give(std::unique_ptr<pqxx::connection> connection);
};

}  // namespace parade::klasserver
