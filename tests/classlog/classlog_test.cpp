// The class's events turned into files: the rules where devices disagree, and a receiving
// device that refuses what does not fit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/classlog/class_sync.h"
#include "shared/classlog/replay.h"

namespace parade::classlog {
namespace {

// Pads the number with zeros on the left to kIdLength. The number may not have more digits than
// that: the subtraction is unsigned and would wrap to a huge count.
std::string Id(int n) {
  std::string id = std::to_string(n);
  return std::string(kIdLength - id.size(), '0') + id;
}

// Ten bytes in which only the sixth, the game, and the last vary, so that results can be told
// apart by game. The list of bytes keeps the zero in the ninth; a C string would end there.
std::string Record(int game, char finished = 'j') {
  return std::string{3, 27, 95, 4, 30, static_cast<char>(game), 5, 5, 0, finished};
}

// Events in the order the server numbered them.
struct Log {
  std::vector<Event> events;
  int next = 1;

  // The returned reference points into `events` and holds only until the next Push, which may move
  // the vector; Add and Result fill it in at once. Event ids start at 1001, apart from the small
  // pupil ids, and `seq` starts at 1.
  Event& Push(EventKind kind, int pupil) {
    Event event;
    event.id = Id(1000 + next);
    event.seq = next++;
    event.kind = kind;
    if (kind != EventKind::kAllDeleted) event.pupil = Id(pupil);
    event.at = "2026-03-02T09:00:00";
    events.push_back(event);
    return events.back();
  }
  void Add(int pupil, const std::string& name) { Push(EventKind::kPupilAdded, pupil).name = name; }
  void Delete(int pupil) { Push(EventKind::kPupilDeleted, pupil); }
  void Result(int pupil, int game, std::vector<std::string> lines = {}) {
    Event& event = Push(EventKind::kResult, pupil);
    event.record = Record(game);
    event.answer_lines = std::move(lines);
  }
};

// Pads each name to 30 bytes and the whole to `records` records: two names and 34 records give 60
// bytes of names and 960 blanks. A name over 30 characters would make the count of blanks wrap.
std::string Names(const std::vector<std::string>& names, std::size_t records) {
  std::string bytes;
  for (const std::string& name : names) bytes += name + std::string(30 - name.size(), ' ');
  bytes.resize(records * 30, ' ');
  return bytes;
}

TEST(Replay, APupilAddedOnTwoDevicesIsKeptTwice) {
  Log log;
  log.Add(1, "ANNA");
  log.Add(2, "ANNA");
  log.Result(2, 1);
  const ClassFiles files = FilesOf(Replay(log.events, {}), {});
  EXPECT_EQ(files.names, Names({"ANNA", "ANNA"}, 2));
  // A pupil without results still has an entry, an empty one; `at` would throw without it.
  EXPECT_EQ(files.results.at(1), "");
  EXPECT_EQ(files.results.at(2), Record(1));
}

TEST(Replay, ADeletionWinsOverResultsWrittenElsewhereAndTheLaterPupilsMoveUp) {
  Log log;
  log.Add(1, "ANNA");
  log.Add(2, "BERT");
  log.Add(3, "COR");
  log.Result(2, 1, {"2026-03-02 09:01:00 1 J8 goed"});
  log.Result(3, 2, {"2026-03-02 09:02:00 2 C2 fout"});
  log.Delete(2);
  log.Result(2, 3);  // played on a device that had not heard of the deletion
  const ClassView view = Replay(log.events, {});
  const ClassFiles files = FilesOf(view, {});
  // COR moves from place 3 to 2 and takes results and log along. Unlike after additions alone, the
  // name file is filled up with blanks to 34 records.
  EXPECT_EQ(files.names, Names({"ANNA", "COR"}, 34));
  EXPECT_EQ(files.results, (std::map<int, std::string>{{1, ""}, {2, Record(2)}}));
  EXPECT_EQ(files.logs, (std::map<int, std::string>{{2, "2026-03-02 09:02:00 2 C2 fout\n"}}));
  // BERT's result from before the deletion is not listed here; only the one numbered after it is.
  ASSERT_EQ(view.gone_results.size(), 1u);
  EXPECT_EQ(view.gone_results[0]->record, Record(3));
}

TEST(Replay, PupilsBeyondThirtyFourWaitAndComeInAsPlacesFreeUp) {
  Log log;
  std::vector<std::string> names;
  for (int k = 1; k <= 36; ++k) {
    // Two letters keep the 36 names apart: k = 1 gives AA, 26 ZA, 27 AB and 36 JB.
    names.push_back("PUPIL " + std::string(1, static_cast<char>('A' + (k - 1) % 26)) +
                    std::string(1, static_cast<char>('A' + (k - 1) / 26)));
    log.Add(k, names.back());
  }
  log.Result(36, 4);
  ClassView view = Replay(log.events, {});
  EXPECT_EQ(view.register_pupils.size(), 34u);
  ASSERT_EQ(view.waiting_pupils.size(), 2u);
  EXPECT_EQ(view.pupils[view.waiting_pupils[0]].name, names[34]);
  EXPECT_FALSE(FilesOf(view, {}).results.contains(35));

  log.Delete(1);
  view = Replay(log.events, {});
  // Pupils 2 to 35: each moves up one place and the first waiting pupil gets place 34.
  std::vector<std::string> expected(names.begin() + 1, names.begin() + 35);
  ClassFiles files = FilesOf(view, {});
  EXPECT_EQ(files.names, Names(expected, 34));
  log.Delete(35);  // the one who came in last leaves: the next one takes the place
  view = Replay(log.events, {});
  files = FilesOf(view, {});
  expected.back() = names[35];
  EXPECT_EQ(files.names, Names(expected, 34));
  EXPECT_EQ(files.results.at(34), Record(4)) << "its results come with it";
  EXPECT_TRUE(view.waiting_pupils.empty());
}

TEST(Replay, AllDeletedTakesThePupilsBeforeItOnly) {
  Log log;
  log.Add(1, "ANNA");
  log.Result(1, 1);
  log.Push(EventKind::kAllDeleted, 0);
  log.Add(2, "BERT");  // added offline elsewhere, sent after the deletion
  log.Result(1, 2);
  const ClassView view = Replay(log.events, {});
  const ClassFiles files = FilesOf(view, {});
  EXPECT_EQ(files.names, Names({"BERT"}, 34));
  EXPECT_EQ(files.results, (std::map<int, std::string>{{1, ""}}));
  EXPECT_EQ(view.gone_results.size(), 1u);
}

// A device linked to a class, fed what a server (honest or not) sends.
class Receiving : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with a device that has
  // taken nothing yet.
  ClassSync sync{Link{"http://127.0.0.1:1", "groep7", std::string(64, 'a'), Id(7)}};

  void Take(const nlohmann::json& events) { sync.Take({{"events", events}, {"more", false}}); }
};

TEST_F(Receiving, RefusesEventsThatDoNotFitAndKeepsTheFilesAsTheRestMake) {
  Log log;
  log.Add(1, "ANNA");
  log.Result(1, 1);
  nlohmann::json honest = nlohmann::json::array();
  for (const Event& event : log.events) honest.push_back(ToJson(event));
  Take(honest);
  const ClassFiles before = sync.Wanted();

  // Copies ANNA's valid result under a new id and number, so that only `change` can be the ground
  // for refusal. It runs last and may therefore replace the id too, as the check of an old number
  // below does.
  const auto hostile = [&](int seq, auto change) {
    nlohmann::json event = ToJson(log.events.back());
    event["id"] = Id(9000 + seq);
    event["seq"] = seq;
    change(event);
    return event;
  };
  struct Case {
    const char* what;
    nlohmann::json event;
  };
  // The numbers rise from 10 to 17 in the order of sending, above the honest 1 and 2. An event
  // with a number already passed is skipped without being counted as refused, so a case out of
  // order would not reach the check it is meant for.
  const std::vector<Case> cases = {
      {"an 11-byte record", hostile(10, [](auto& e) { e["record"] = ToHex(Record(1) + "x"); })},
      {"a record out of range",
       hostile(11, [](auto& e) { e["record"] = ToHex(std::string(10, '*')); })},
      {"a 40-character name", hostile(12,
                                      [](auto& e) {
                                        e["kind"] = "pupil_added";
                                        e["pupil"] = Id(2);
                                        e["name"] = std::string(40, 'A');
                                      })},
      {"a name with a path in it", hostile(13,
                                           [](auto& e) {
                                             e["kind"] = "pupil_added";
                                             e["pupil"] = Id(2);
                                             e["name"] = "../DATA";
                                           })},
      {"another class's pupil", hostile(14, [](auto& e) { e["pupil"] = Id(555); })},
      {"a pupil added twice", hostile(15,
                                      [](auto& e) {
                                        // The pupil remains Id(1), who is already there: the
                                        // repeated id is the trouble, not the name, which two
                                        // pupils may share.
                                        e["kind"] = "pupil_added";
                                        e["name"] = "ANNA";
                                      })},
      {"an answer line that is not one",
       hostile(16, [](auto& e) { e["log"] = {"2026-03-02 09:00:00 1 J8 goed\n1 x"}; })},
      {"an event the device has",
       [&] {
         // Keeps the id of a result already taken and changes only the number, so the id alone
         // must give it away.
         nlohmann::json again = honest[1];
         again["seq"] = 17;
         return again;
       }()},
  };
  for (const Case& c : cases) {
    const int refused = sync.Take({{"events", {c.event}}, {"more", false}}).refused;
    EXPECT_EQ(refused, 1) << c.what;
    EXPECT_EQ(sync.Wanted(), before) << c.what;
    // Sent again, as a server that ignores "after" would: not taken, not counted twice.
    const auto again = sync.Take({{"events", {c.event}}, {"more", false}});
    EXPECT_EQ(again.taken + again.refused, 0) << c.what;
  }
  EXPECT_EQ(sync.Status()["refusedIncoming"], static_cast<int>(cases.size()));
  const auto old = sync.Take({{"events", {hostile(1, [](auto& e) { e["id"] = Id(8888); })}}});
  EXPECT_EQ(old.taken, 0) << "a number from before";
  EXPECT_EQ(sync.Wanted(), before);
}

TEST_F(Receiving, AJoiningDeviceTakesItsPupilsByNameAndSendsOnlyWhatTheClassLacks) {
  Log log;
  log.Add(1, "ANNA");
  log.Result(1, 1, {"2026-03-02 09:01:00 1 J8 goed"});
  log.Add(2, "BERT");
  nlohmann::json events = nlohmann::json::array();
  for (const Event& event : log.events) events.push_back(ToJson(event));
  Take(events);

  ClassFiles mine;
  mine.names = Names({"COR", "ANNA"}, 2);
  // ANNA's first record and first log line equal what the class has; only the second game is new.
  mine.results = {{1, Record(5)}, {2, Record(1) + Record(2)}};
  mine.logs = {{2, "2026-03-02 09:01:00 1 J8 goed\n2026-03-02 09:05:00 2 C2 fout\n"}};
  int made = 0;
  sync.Observe(mine, Maker{[&] { return Id(5000 + ++made); }, "2026-03-02T10:00:00"});
  const nlohmann::json out = sync.Outbox(100)["events"];
  ASSERT_EQ(out.size(), 3u);  // COR added, COR's result, ANNA's second game
  EXPECT_EQ(out[0]["kind"], "pupil_added");
  EXPECT_EQ(out[0]["name"], "COR");
  // The id made for COR ties the result to the pupil, so the addition has to go out first.
  EXPECT_EQ(out[1]["pupil"], out[0]["pupil"]);
  EXPECT_EQ(out[2]["pupil"], Id(1));
  EXPECT_EQ(out[2]["record"], ToHex(Record(2)));
  EXPECT_EQ(out[2]["log"], nlohmann::json({"2026-03-02 09:05:00 2 C2 fout"}));
  // The class's order: ANNA and BERT first, then COR.
  const ClassFiles wanted = sync.Wanted();
  // Wanted counts in what still waits in the outbox: COR and ANNA's second game are there before
  // any server has numbered them. COR, first on the device, moves to place 3.
  EXPECT_EQ(wanted.names, Names({"ANNA", "BERT", "COR"}, 3));
  EXPECT_EQ(wanted.results.at(1), Record(1) + Record(2));
  EXPECT_EQ(wanted.results.at(3), Record(5));
}

}  // namespace
}  // namespace parade::classlog

namespace parade::classlog {
namespace {

TEST_F(Receiving, WhatWaitsIsKeptOverARestart) {
  Log log;
  log.Add(1, "ANNA");
  nlohmann::json events = nlohmann::json::array();
  for (const Event& event : log.events) events.push_back(ToJson(event));
  Take(events);
  ClassFiles mine = sync.Wanted();
  // The record and its log line are the only difference from what the class wants, and together
  // they make one event.
  mine.results[1] = Record(2);
  mine.logs[1] = "2026-03-02 09:01:00 2 C2 goed\n";
  int made = 0;
  ASSERT_EQ(sync.Observe(mine, Maker{[&] { return Id(5000 + ++made); }, "2026-03-02T10:00:00"}), 1);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("klassync-" + std::to_string(getpid()));
  ASSERT_TRUE(sync.Save(folder));
  std::optional<ClassSync> again = ClassSync::Load(folder);
  // Removed before the checks on the loaded state, since a failed ASSERT leaves the test at once.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Outbox(10), sync.Outbox(10));
  EXPECT_EQ(again->Wanted(), sync.Wanted());
  EXPECT_EQ(again->After(), sync.After());
  // The same files give no new event, so the loaded state must hold what was seen, not just the
  // outbox.
  EXPECT_EQ(again->Observe(mine, Maker{[&] { return Id(6000 + ++made); }, "x"}), 0)
      << "nothing seen twice";
}

}  // namespace
}  // namespace parade::classlog
