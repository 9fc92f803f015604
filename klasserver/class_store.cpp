/*
 * Keeps classes, their devices and their event log in PostgreSQL. AddClass makes a class, SignIn
 * turns its password into a token for a new device, and DeviceOfToken later turns that token back
 * into the device and class that the log calls need. StoreEvents numbers new events per class and
 * also updates the pupils and results they speak of; EventsAfter reads the log back from a given
 * number, joining in those tables. Passwords and tokens reach the tables only as hashes. Each call
 * opens its own transaction, so the caller must not have one open on the connection.
 */
#include "klasserver/class_store.h"

#include "klasserver/secrets.h"
#include "shared/classlog/events.h"

namespace parade::klasserver {

namespace {
using classlog::Event;
using classlog::EventKind;

// Every statement about a class's log runs with the class set for row-level security.
void ForClass(pqxx::transaction_base& work, std::int64_t class_id) {
  // The true keeps the setting to this transaction, so a pooled connection does not carry one
  // class over to the next request; the call must come inside the transaction and before the log
  // is touched.
  work.exec_params("SELECT set_config('parade.class_id', $1, true)", std::to_string(class_id));
}

std::string Hex(const pqxx::field& uuid) {
  std::string text = uuid.as<std::string>();
  std::erase(text, '-');
  return text;
}

// Puts one checked event into the class's tables; the reason when it does not fit there.
std::string Store(pqxx::transaction_base& work, const Device& device, const Event& event,
                  std::int64_t seq) {
  const std::string kind(classlog::KindName(event.kind));
  switch (event.kind) {
    case EventKind::kPupilAdded:
      // Under ON CONFLICT a taken id inserts nothing and raises no error, so zero affected rows is
      // the sign of a duplicate.
      if (work.exec_params("INSERT INTO pupils (class_id, id, name, added, device) "
                           "VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING",
                           device.class_id, event.pupil, event.name, event.at, device.id)
              .affected_rows() == 0) {
        return "the pupil is there already";
      }
      break;
    case EventKind::kPupilDeleted:
      // coalesce keeps the first deletion: a pupil deleted at 10:00 and again at 11:00 stays
      // deleted at 10:00. The row still counts as affected, so the second event is accepted.
      if (work.exec_params("UPDATE pupils SET deleted = coalesce(deleted, $3) "
                           "WHERE class_id = $1 AND id = $2",
                           device.class_id, event.pupil, event.at)
              .affected_rows() == 0) {
        return "no such pupil in the class";
      }
      break;
    case EventKind::kAllDeleted:
      work.exec_params("UPDATE pupils SET deleted = $2 WHERE class_id = $1 AND deleted IS NULL",
                       device.class_id, event.at);
      break;
    case EventKind::kResult: {
      // A deleted pupil still has a row, so a result that arrives after the deletion is stored.
      if (work.exec_params("SELECT 1 FROM pupils WHERE class_id = $1 AND id = $2", device.class_id,
                           event.pupil)
              .empty()) {
        return "no such pupil in the class";
      }
      work.exec_params(
          "INSERT INTO results (class_id, id, pupil_id, record, answer_log, written, device) "
          "VALUES ($1, $2, $3, decode($4, 'hex'), "
          "ARRAY(SELECT jsonb_array_elements_text($5::jsonb)), $6, $7)",
          device.class_id, event.id, event.pupil, classlog::ToHex(event.record),
          nlohmann::json(event.answer_lines).dump(), event.at, device.id);
      break;
    }
  }
  const std::optional<std::string> pupil =
      event.kind == EventKind::kAllDeleted ? std::nullopt : std::optional(event.pupil);
  // Written last, once the change itself has succeeded. A result has the same id as its event,
  // which is how EventsAfter joins the two.
  work.exec_params(
      "INSERT INTO events (class_id, seq, id, kind, pupil_id, at, device) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7)",
      device.class_id, seq, event.id, kind, pupil, event.at, device.id);
  return {};
}
}  // namespace

std::optional<std::string> AddClass(pqxx::connection& connection, const std::string& code) {
  const std::string password = NewPassword();
  pqxx::work work(connection);
  const pqxx::result made = work.exec_params(
      "INSERT INTO classes (code, password_hash) VALUES ($1, $2) ON CONFLICT DO NOTHING", code,
      HashPassword(password));
  if (made.affected_rows() == 0) return std::nullopt;
  work.commit();
  return password;
}

std::optional<SignedIn> SignIn(pqxx::connection& connection, const std::string& code,
                               const std::string& password) {
  pqxx::work work(connection);
  const pqxx::result found =
      work.exec_params("SELECT id, password_hash FROM classes WHERE code = $1", code);
  // A class that is not there costs as long as a wrong password.
  static const std::string kNoClass = HashPassword(NewPassword());
  const std::string hash = found.empty() ? kNoClass : found[0][1].as<std::string>();
  // The password is compared before found is looked at, or a missing class would be answered
  // sooner; the second test also guards found[0] below.
  if (!PasswordMatches(password, hash) || found.empty()) return std::nullopt;
  SignedIn signed_in{NewToken(), Device{found[0][0].as<std::int64_t>(), NewId()}};
  work.exec_params("INSERT INTO devices (token_hash, id, class_id) VALUES ($1, $2, $3)",
                   TokenHash(signed_in.token), signed_in.device.id, signed_in.device.class_id);
  work.commit();
  return signed_in;
}

std::optional<Device> DeviceOfToken(pqxx::connection& connection, const std::string& token) {
  // One read needs no transaction block. ForClass cannot be called yet, since the class only
  // follows from the token.
  pqxx::nontransaction work(connection);
  const pqxx::result found =
      work.exec_params("SELECT class_id, id FROM devices WHERE token_hash = $1", TokenHash(token));
  if (found.empty()) return std::nullopt;
  return Device{found[0][0].as<std::int64_t>(), Hex(found[0][1])};
}

void SignOut(pqxx::connection& connection, const std::string& token) {
  pqxx::work work(connection);
  work.exec_params("DELETE FROM devices WHERE token_hash = $1", TokenHash(token));
  work.commit();
}

nlohmann::json EventsAfter(pqxx::connection& connection, std::int64_t class_id, std::int64_t after,
                           int limit) {
  pqxx::work work(connection);
  ForClass(work, class_id);
  // One row more than the limit is asked for: with a limit of 1000, a 1001st row is left out of
  // the answer and only sets "more" to true.
  const pqxx::result rows = work.exec_params(
      "SELECT e.seq, e.id, e.kind, e.pupil_id, to_char(e.at, 'YYYY-MM-DD\"T\"HH24:MI:SS'), "
      "e.device, p.name, encode(r.record, 'hex'), to_jsonb(r.answer_log)::text "
      "FROM events e "
      "LEFT JOIN pupils p ON e.kind = 'pupil_added' AND p.class_id = e.class_id "
      "AND p.id = e.pupil_id "
      "LEFT JOIN results r ON r.class_id = e.class_id AND r.id = e.id "
      "WHERE e.class_id = $1 AND e.seq > $2 ORDER BY e.seq LIMIT $3",
      class_id, after, limit + 1);
  nlohmann::json events = nlohmann::json::array();
  for (const pqxx::row& row : rows) {
    if (static_cast<int>(events.size()) == limit) break;
    nlohmann::json event = {{"seq", row[0].as<std::int64_t>()},
                            {"id", Hex(row[1])},
                            {"kind", row[2].as<std::string>()},
                            {"at", row[4].as<std::string>()},
                            {"device", Hex(row[5])}};
    if (!row[3].is_null()) event["pupil"] = Hex(row[3]);
    if (!row[6].is_null()) event["name"] = row[6].as<std::string>();
    if (!row[7].is_null()) {
      event["record"] = row[7].as<std::string>();
      event["log"] = nlohmann::json::parse(row[8].as<std::string>());
    }
    events.push_back(std::move(event));
  }
  work.commit();
  return {{"events", events}, {"more", static_cast<int>(rows.size()) > limit}};
}

nlohmann::json StoreEvents(pqxx::connection& connection, const Device& device,
                           const nlohmann::json& events) {
  nlohmann::json accepted = nlohmann::json::array();
  nlohmann::json refused = nlohmann::json::array();
  pqxx::work work(connection);
  ForClass(work, device.class_id);
  // The class's row lock puts its batches one after the other: numbers are given in the
  // order the batches are committed.
  std::int64_t seq =
      work.exec_params1("SELECT last_seq FROM classes WHERE id = $1 FOR UPDATE", device.class_id)[0]
          .as<std::int64_t>();
  const std::int64_t first = seq;
  for (const nlohmann::json& value : events) {
    classlog::Parsed parsed = classlog::ParseEvent(value);
    const std::string id = value.is_object() && value.contains("id") && value["id"].is_string()
                               ? value["id"].get<std::string>()
                               : std::string();
    if (!parsed.refusal.empty()) {
      refused.push_back({{"id", id}, {"reason", parsed.refusal}});
      continue;
    }
    // Lets a device send a batch again: a known id gets its first number back and nothing is
    // stored twice. An id repeated within one batch is caught too, since the transaction sees its
    // own rows.
    const pqxx::result known = work.exec_params(
        "SELECT seq FROM events WHERE class_id = $1 AND id = $2", device.class_id, id);
    if (!known.empty()) {
      accepted.push_back({{"id", id}, {"seq", known[0][0].as<std::int64_t>()}});
      continue;
    }
    // The database's own checks too: one event that breaks them is refused alone.
    std::string reason;
    try {
      // This is a savepoint: after an error PostgreSQL rejects further statements until a
      // rollback, so without it one bad event would lose the whole batch. Leaving the block
      // without a commit undoes a refused event as well.
      pqxx::subtransaction step(work, "event");
      reason = Store(step, device, parsed.event, seq + 1);
      if (reason.empty()) step.commit();
    } catch (const pqxx::integrity_constraint_violation&) {
      reason = "refused by the database's checks";
    } catch (const pqxx::data_exception&) {
      reason = "refused by the database's checks";
    }
    if (!reason.empty()) {
      refused.push_back({{"id", id}, {"reason", reason}});
      continue;
    }
    // Raised only after success, so refusals leave no gaps: from last_seq 7, three new events of
    // which the second is refused get 8 and 9.
    ++seq;
    accepted.push_back({{"id", id}, {"seq", seq}});
  }
  if (seq != first) {
    work.exec_params("UPDATE classes SET last_seq = $2 WHERE id = $1", device.class_id, seq);
    // PostgreSQL delivers the notification at the commit, so listeners do not wake before the rows
    // can be read. A batch of only repeats and refusals sends none.
    work.exec_params("SELECT pg_notify('parade_events', $1)", std::to_string(device.class_id));
  }
  work.commit();
  return {{"accepted", accepted}, {"refused", refused}, {"last", seq}};
}

}  // namespace parade::klasserver
