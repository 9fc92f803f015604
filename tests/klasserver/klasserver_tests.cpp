// The class server for real: PostgreSQL and parade-klasserver started here, devices that sign
// in, send and fetch as the page does, and the rules where devices disagree.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>
#include <thread>

#include "tests/klasserver/class_server.h"
#include "tests/klasserver/device.h"

namespace parade::testing {
namespace {

// One server serves all the tests in this program. It is null until SetUp has run, so static
// initialisers must not touch it. What a test writes to a class stays there for later tests of the
// same class.
ClassServer* server = nullptr;

class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Each test signs in with codes from this list, except for bestaatniet, which the sign-in test
    // needs to be unknown.
    server = new ClassServer({"groep7", "groep8", "rules", "crash", "aanmelden", "anders"});
  }
  void TearDown() override { delete server; }
};
// Initialising a variable is what makes the registration run before main. GoogleTest owns the
// environment from here on and deletes it, so nothing here may.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

std::string Record(int game, int counter) {
  // Ten bytes, with the game at index 5 and the counter at index 6. The list form keeps the zero
  // byte, where a plain C string would end.
  return std::string{3, 2, 26, 4, 30, static_cast<char>(game), static_cast<char>(counter),
                     5, 0, 'j'};
}

// Uses EXPECT because ASSERT cannot return from a function with a result; a failed sign-in is
// reported and the device is handed back all the same. The Sync brings in what the class already
// holds, so a caller can look at Files() at once.
std::unique_ptr<Device> SignedIn(const std::string& klas) {
  auto device = std::make_unique<Device>(server->port());
  EXPECT_EQ(device->SignIn(klas, server->password(klas)), 200);
  EXPECT_TRUE(device->Sync());
  return device;
}

// Sends events straight to the server, past the device's own outbox, so a test can send malformed
// events or the same batch twice. The status is 200 even when events are refused: the verdict on
// each stands in accepted or refused.
nlohmann::json Post(Device& device, const nlohmann::json& events) {
  const auto answer = device.client().Post("/api/events", nlohmann::json{{"events", events}}.dump(),
                                           "application/json");
  EXPECT_TRUE(answer && answer->status == 200);
  return answer ? nlohmann::json::parse(answer->body) : nlohmann::json();
}

TEST(SignIn, AWrongPasswordIsRefusedAndSlowsTheNextTryOfThatAddressAndClass) {
  Device device(server->port());
  EXPECT_EQ(device.SignIn("aanmelden", "fout-fout-fout-fout"), 401);
  // The right password now waits its turn as well: unchecked until the wait is over.
  EXPECT_EQ(device.SignIn("aanmelden", server->password("aanmelden")), 429);
  // Posted by hand because SignIn returns the status alone, and the test needs the Retry-After
  // header.
  const auto answer = device.client().Post(
      "/api/sign-in", R"({"klas":"aanmelden","wachtwoord":"x"})", "application/json");
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 429);
  const int wait = std::stoi(answer->get_header_value("Retry-After"));
  // Waits as long as the server itself asked for, so the test holds whatever length the server
  // chooses.
  std::this_thread::sleep_for(std::chrono::seconds(wait));
  EXPECT_EQ(device.SignIn("AANMELDEN", server->password("aanmelden")), 200) << "codes in any case";
  // These two are first tries for their class, so they get 401 and not 429 although the address
  // has failed before. An unknown class answers just like a wrong password.
  EXPECT_EQ(device.SignIn("bestaatniet", server->password("aanmelden")), 401);
  EXPECT_EQ(device.SignIn("anders", server->password("aanmelden")), 401) << "another class";
}

TEST(Tokens, ATokenReadsAndWritesItsOwnClassAloneAndHostileEventsAreRefused) {
  auto seven = SignedIn("groep7");
  auto eight = SignedIn("groep8");
  seven->AddPupil("ANNA");
  ASSERT_TRUE(seven->Sync());
  eight->AddPupil("BERT");
  ASSERT_TRUE(eight->Sync());
  // BERT's id, as class 8 knows it.
  const auto eights = eight->client().Get("/api/events?after=0");
  ASSERT_TRUE(eights);
  // Events come oldest first, so the pupil just added is the last one.
  const nlohmann::json bert = nlohmann::json::parse(eights->body)["events"].back();
  ASSERT_EQ(bert["name"], "BERT");
  const auto sevens = seven->client().Get("/api/events?after=0");
  for (const auto& event : nlohmann::json::parse(sevens->body)["events"]) {
    // Not every kind of event has a name, hence the default in value().
    EXPECT_NE(event.value("name", ""), "BERT") << "class 8's pupil seen with class 7's token";
  }

  const auto event = [](const std::string& id, nlohmann::json fields) {
    nlohmann::json e = {{"id", id}, {"at", "2026-03-02T09:00:00"}};
    e.update(fields);
    return e;
  };
  // ANNA's is the first event of class 7 because no earlier test writes to groep7.
  const std::string anna = nlohmann::json::parse(sevens->body)["events"][0]["pupil"];
  // Four events, each wrong in its own way: a record of 11 bytes instead of 10, a name of 40
  // letters, a sound result for a pupil of class 8, and the deletion of that pupil.
  const nlohmann::json answer = Post(
      *seven,
      {event("a0000000000000000000000000000001", {{"kind", "result"},
                                                  {"pupil", anna},
                                                  {"record", classlog::ToHex(Record(1, 1) + "x")},
                                                  {"log", nlohmann::json::array()}}),
       event("a0000000000000000000000000000002", {{"kind", "pupil_added"},
                                                  {"pupil", "b0000000000000000000000000000002"},
                                                  {"name", std::string(40, 'A')}}),
       event("a0000000000000000000000000000003", {{"kind", "result"},
                                                  {"pupil", bert["pupil"]},
                                                  {"record", classlog::ToHex(Record(1, 1))},
                                                  {"log", nlohmann::json::array()}}),
       event("a0000000000000000000000000000004",
             {{"kind", "pupil_deleted"}, {"pupil", bert["pupil"]}})});
  EXPECT_TRUE(answer["accepted"].empty());
  ASSERT_EQ(answer["refused"].size(), 4u);
  // Refusals stand in the order sent, so index 2 is the result for BERT. Its record is sound,
  // which leaves the pupil as the only reason to refuse it.
  EXPECT_EQ(answer["refused"][2]["reason"], "no such pupil in the class");
  ASSERT_TRUE(eight->Sync());
  // Had the deletion gone through, BERT would be missing from the names after this Sync.
  EXPECT_EQ(eight->Files().names, EncodeNameRecord("BERT")) << "class 8 unchanged";

  const auto without = seven->client().Get("/api/events?after=0", {{"Authorization", "Bearer x"}});
  ASSERT_TRUE(without);
  EXPECT_EQ(without->status, 401);
}

TEST(Database, RowSecurityAndTheChecksHoldForTheServersOwnRole) {
  auto seven = SignedIn("groep7");
  pqxx::connection connection(server->database());
  // Never committed, so everything the test inserts is rolled back when it ends.
  pqxx::work work(connection);
  // Without a class set, row security hides every row instead of raising an error.
  EXPECT_EQ(work.exec1("SELECT count(*) FROM pupils")[0].as<int>(), 0) << "no class set";
  const auto class_id = [&](const char* code) {
    return work.exec_params1("SELECT id FROM classes WHERE code = $1", code)[0].as<std::string>();
  };
  const std::string seven_id = class_id("groep7"), eight_id = class_id("groep8");
  // The last argument, true, keeps the setting within this transaction; the statements below must
  // therefore run inside it.
  work.exec_params("SELECT set_config('parade.class_id', $1, true)", seven_id);
  EXPECT_EQ(
      work.exec_params1("SELECT count(*) FROM pupils WHERE class_id <> $1", seven_id)[0].as<int>(),
      0);
  struct Case {
    const char* what;
    std::string sql;
  };
  const std::string pupil = "'c0000000000000000000000000000001'";
  const std::string device = "'d0000000000000000000000000000001'";
  const auto add_pupil = [&](const std::string& klas, const std::string& name) {
    return "INSERT INTO pupils VALUES (" + klas + ", " + pupil + ", '" + name + "', now(), NULL, " +
           device + ")";
  };
  // The row is selected from pupils under row security, so it belongs to a pupil of class 7. With
  // no pupil there the statement would insert nothing and no check would run; ANNA from the Tokens
  // test provides one.
  const auto add_result = [&](const std::string& record, const std::string& log) {
    return "INSERT INTO results SELECT class_id, " + pupil + ", id, '\\x" + record + "', '" + log +
           "', now(), " + device + " FROM pupils LIMIT 1";
  };
  // Each case departs from an acceptable row in one respect. The unfinished mark, for example,
  // ends in 2a where the accepted record ends in 6a, the letter j.
  const std::vector<Case> cases = {
      {"a pupil of another class", add_pupil(eight_id, "ANNA")},
      {"a name of 18 letters", add_pupil(seven_id, "ABCDEFGHIJKLMNOPQR")},
      {"a name in lower case", add_pupil(seven_id, "anna")},
      {"an 11-byte record", add_result("031a1a0000010000006a00", "{}")},
      {"game 8", add_result("031a1a0000080000006a", "{}")},
      {"an unfinished mark", add_result("031a1a0000010000002a", "{}")},
      {"an answer line that is not one", add_result("031a1a0000010000006a", "{\"J8 goed\"}")},
      {"a result of no pupil", "INSERT INTO results VALUES (" + seven_id + ", " + pupil + ", " +
                                   pupil + ", '\\x031a1a0000010000006a', '{}', now(), " + device +
                                   ")"},
  };
  {
    // Shows that the statement itself is sound, so the refusals below come from the values. The
    // subtransaction is not committed, which frees the same id for the cases.
    pqxx::subtransaction step(work, "fits");
    EXPECT_NO_THROW(step.exec0(add_result("031a1a0000010000006a", "{}"))) << "a record that fits";
  }
  for (const Case& c : cases) {
    // A failed statement aborts its transaction in PostgreSQL. Without a subtransaction for each
    // case, every case after the first would fail for that reason and not for its own.
    pqxx::subtransaction step(work, "case");
    try {
      step.exec0(c.sql);
      ADD_FAILURE() << c.what << " was taken";
    } catch (const pqxx::sql_error& error) {
      // A check, a key or the row security, not a mistake in the statement.
      EXPECT_NE(std::string(error.what()).find("violates"), std::string::npos)
          << c.what << ": " << error.what();
    }
  }
}

TEST(Events, ABatchSentTwiceIsTakenOnce) {
  auto device = SignedIn("groep8");
  device->AddPupil("COR");
  ASSERT_TRUE(device->Sync());
  // Pupils are numbered from 1 in register order: BERT, left by the Tokens test, is 1 and COR is
  // 2.
  device->Play(2, Record(3, 9));
  // Observe turns the game just played into an event. One fixed id is enough, as there is one
  // event.
  device->sync().Observe(
      device->Files(), classlog::Maker{[] { return std::string(32, 'e'); }, "2026-03-02T09:00:00"});
  const nlohmann::json batch = device->sync().Outbox(10)["events"];
  ASSERT_EQ(batch.size(), 1u);
  const nlohmann::json first = Post(*device, batch);
  const nlohmann::json again = Post(*device, batch);
  // A repeat is reported as accepted, not refused, so a device that missed the first answer can
  // send again.
  EXPECT_EQ(first["accepted"], again["accepted"]);
  ASSERT_TRUE(device->Sync());
  auto other = SignedIn("groep8");
  // Records are strung together per pupil, so a result taken twice would show up here as 20 bytes
  // instead of 10.
  EXPECT_EQ(other->Files().results.at(2), Record(3, 9));
}

TEST(Events, AServerKilledInTheMiddleOfABatchLosesNothingAndDoublesNothing) {
  auto writer = SignedIn("crash");
  writer->AddPupil("DIRK");
  ASSERT_TRUE(writer->Sync());
  std::string expected;
  // Game and counter together repeat only after 7 x 256 = 1792 steps, so all 400 records differ
  // and any loss, doubling or change of order shows in the string.
  for (int i = 0; i < 400; ++i) {
    writer->Play(1, Record(1 + i % 7, i % 256));
    expected += Record(1 + i % 7, i % 256);
  }
  writer->sync().Observe(writer->Files(),
                         classlog::Maker{[] {
                                           static int id = 0;
                                           const std::string n = std::to_string(++id);
                                           // Pads to 32 characters: number 12 becomes f, 29 zeros
                                           // and 12. The ids must differ, as a repeated id counts
                                           // as an event already sent.
                                           return "f" + std::string(31 - n.size(), '0') + n;
                                         },
                                         "2026-03-02T09:00:00"});
  const nlohmann::json batch = writer->sync().Outbox(500);
  ASSERT_EQ(batch["events"].size(), 400u);
  // Starts as true, so the check below can pass only if the thread has recorded a failed request.
  // It is read after the join, never while the thread may write it.
  bool answered = true;
  std::thread sending([&] {
    answered = bool(writer->client().Post("/api/events", batch.dump(), "application/json"));
  });
  // The kill has to fall between the sending of the batch and its answer. A server that answers
  // sooner fails the check on answered.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  server->Kill();
  sending.join();
  EXPECT_FALSE(answered) << "killed before it answered";
  server->Start();
  // The writer got no answer, so it sends again. Its client still has the old port, so the
  // restarted server must listen there.
  ASSERT_TRUE(writer->Sync());
  auto reader = SignedIn("crash");
  EXPECT_EQ(reader->Files().results.at(1), expected);
  EXPECT_EQ(writer->Files(), reader->Files());
}

// Two devices that were offline, then back: kept twice, the deletion wins, beyond 34 waits.
TEST(Rules, WhatTwoDevicesDidOfflineComesTogetherTheSameOnBoth) {
  auto one = SignedIn("rules");
  auto two = SignedIn("rules");
  one->AddPupil("ANNA");
  one->AddPupil("BERT");
  ASSERT_TRUE(one->Sync());
  ASSERT_TRUE(two->Sync());
  // Offline: both add EVA; one deletes BERT while two plays two games for BERT.
  one->AddPupil("EVA");
  two->AddPupil("EVA");
  ASSERT_EQ(RegisterNames(one->Files().names.value_or("")),
            (std::vector<std::string>{"ANNA", "BERT", "EVA"}));
  // Number 2 is BERT on both devices, since both synced after ANNA and BERT were added.
  one->DeletePupil(2);
  two->Play(2, Record(1, 1));
  two->Play(2, Record(2, 1));
  ASSERT_TRUE(one->Sync());
  ASSERT_TRUE(two->Sync());
  // The first device syncs again because its earlier Sync came before the second had sent
  // anything.
  ASSERT_TRUE(one->Sync());
  // The two EVAs remain separate pupils: equal names are not merged.
  EXPECT_EQ(RegisterNames(two->Files().names.value_or("")),
            (std::vector<std::string>{"ANNA", "EVA", "EVA"}));
  EXPECT_EQ(one->Files(), two->Files());
  // The two games sent for the deleted BERT are counted under his name instead of vanishing
  // silently.
  EXPECT_EQ(two->sync().Status()["gone"], (nlohmann::json{{"BERT", 2}}));

  // Each fills the class beyond 34 offline: the first 34 are the register, the rest wait.
  for (int i = 0; i < 20; ++i) one->AddPupil("EEN " + std::string(1, static_cast<char>('A' + i)));
  // Three pupils are left, so 20 more make 23 and these 14 make 37. TWEE A takes place 24 and TWEE
  // K place 34, which leaves L, M and N waiting. The order is that of reaching the server, so the
  // first device must sync first.
  for (int i = 0; i < 14; ++i) two->AddPupil("TWEE " + std::string(1, static_cast<char>('A' + i)));
  ASSERT_TRUE(one->Sync());
  ASSERT_TRUE(two->Sync());
  ASSERT_TRUE(one->Sync());
  EXPECT_EQ(one->Files(), two->Files());
  EXPECT_EQ(RegisterNames(one->Files().names.value_or("")).size(), 34u);
  const nlohmann::json waiting = one->sync().Status()["waiting"];
  ASSERT_EQ(waiting.size(), 3u);
  EXPECT_EQ(waiting[0], "TWEE L");
}

}  // namespace
}  // namespace parade::testing

namespace parade::testing {
namespace {

// Gives the exit code of the command, or -1 when the shell did not exit normally, a value no test
// here expects.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Tls, RequiredExceptOnThisComputerAndServedWithACertificate) {
  const std::string server_command =
      std::string(PARADE_KLASSERVER) + " --database '" + server->database() + "'";
  EXPECT_EQ(Shell(server_command + " --listen 0.0.0.0:1 2>/dev/null"), 2)
      << "in the clear on the network";
  TemporaryRoot folder;
  const std::string cert = (folder.path() / "tls.crt").string();
  const std::string key = (folder.path() / "tls.key").string();
  ASSERT_EQ(Shell("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -addext "
                  "subjectAltName=IP:127.0.0.1 -days 1 -keyout " +
                  key + " -out " + cert + " 2>/dev/null"),
            0);
  const int port = server->port() + 1;
  std::thread running([&] {
    // The timeout is what ends this server, and join below waits for it. Until that join no ASSERT
    // may return early: destroying a thread not yet joined ends the whole program.
    Shell("timeout 4 " + server_command + " --listen 127.0.0.1:" + std::to_string(port) +
          " --tls-cert " + cert + " --tls-key " + key + " 2>/dev/null");
  });
  httplib::SSLClient client("127.0.0.1", port);
  client.enable_server_certificate_verification(true);
  client.set_ca_cert_path(cert.c_str());
  int status = 0;
  std::string hsts;
  // Tries until the server is up: 60 pauses of 50 ms make 3 seconds, within its 4 seconds of life.
  for (int i = 0; i < 60 && status == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (const auto answer = client.Get("/api/events?after=0")) {
      status = answer->status;
      hsts = answer->get_header_value("Strict-Transport-Security");
    }
  }
  // No token is sent, so 401 is the expected answer; 0 would mean that no request got through.
  EXPECT_EQ(status, 401) << "answered over TLS, with a certificate the client checked";
  EXPECT_EQ(hsts, "max-age=31536000");
  running.join();
}

}  // namespace
}  // namespace parade::testing
