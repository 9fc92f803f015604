/*
 * Reads the register and each pupil's files into a ClassReport while holding a shared lock. For
 * each name, the result records are counted first, then the answer log, then the note of answers
 * not kept. Data is counted block by block or record by record instead of being loaded whole, and
 * fixed caps bound how much of each file is taken. Whatever is cut, damaged or beyond a cap
 * becomes a Dutch sentence in left_out, so the reader of the report can see what the figures lack.
 */
#include "shared/classreport/class_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "shared/latin1/latin1.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"

namespace parade::classreport {
namespace {

// A damaged log's line numbers are listed up to this many.
constexpr std::size_t kListedLineNumbers = 10;

// Up to most bytes from the start of the file; "" when there is none.
std::string ReadUpTo(Platform& platform, const std::string& dos_path, std::size_t most) {
  std::string bytes;
  const auto file = platform.OpenInputFile(dos_path);
  if (!file) return bytes;
  for (std::span<const std::uint8_t> block;
       bytes.size() < most && !(block = file->Buffered()).empty();) {
    // The last block is clipped to what is still wanted, so the result never exceeds most.
    const std::size_t count = std::min(block.size(), most - bytes.size());
    bytes.append(reinterpret_cast<const char*>(block.data()), count);
    file->Take(count);
  }
  return bytes;
}

std::string FileOf(const PupilReport& pupil, const char* extension) {
  return std::to_string(pupil.number) + extension;
}

// Adds up one pupil's result file, record by record, and keeps only the latest games themselves.
// The notes in left_out are written after the loop, from the counters it leaves behind. A pupil
// without a result file keeps figures of zero and gets no note.
void ReadResults(Platform& platform, PupilReport& pupil, ClassReport& report) {
  const auto file = platform.OpenInputFile(ResultFilePath(std::to_string(pupil.number)));
  if (!file) return;
  long outside_stalls = 0;
  std::array<std::uint8_t, kResultRecordLength> bytes{};
  std::size_t count = 0;
  long records = 0;
  // The limit is tested before reading, so count keeps the size of the last read: 0 at a clean
  // end, or the length of a record cut short. Both notes below rely on this.
  for (; records < kMostResultRecords && (count = file->Read(bytes)) == bytes.size(); ++records) {
    const PlayedGame game =
        DecodeResultRecord({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    // Such a record still counts towards the limit on records, but not towards the pupil's games
    // or time. The check also keeps the index into stalls within its range.
    if (game.game_number < 1 || game.game_number > kStalls) {
      ++outside_stalls;
      continue;
    }
    ++pupil.games;
    pupil.play_seconds += game.minutes * 60L + game.seconds;
    StallFigures& stall = pupil.stalls[static_cast<std::size_t>(game.game_number - 1)];
    ++stall.played;
    if (game.finished()) ++stall.finished;
    // At stall 2 a lower figure is better and only finished games compete, with -1 meaning none
    // yet. At the other stalls the highest count wins, finished or not.
    if (game.game_number == 2) {
      if (game.finished() && (stall.best < 0 || game.counts[0] < stall.best)) {
        stall.best = game.counts[0];
      }
    } else {
      stall.best = std::max(stall.best, game.counts[1]);
    }
    pupil.listed.push_back(game);
    // Dropping the oldest after each addition leaves the latest 50 in the order played, while
    // games goes on counting them all.
    if (pupil.listed.size() > kListedGames) pupil.listed.pop_front();
  }
  const std::string who = " van " + pupil.name + " (" + FileOf(pupil, ".dat") + ")";
  // One byte more shows whether the file goes on after the limit. It overwrites the buffer, whose
  // last record has been counted by now.
  if (records == kMostResultRecords && file->Read(std::span(bytes).first(1)) == 1) {
    report.left_out.push_back("De resultaten" + who + " zijn meer dan " +
                              Thousands(kMostResultRecords) + " spellen; alleen de eerste " +
                              Thousands(kMostResultRecords) +
                              " zijn gelezen, zoals het overzicht ze leest.");
  } else if (records < kMostResultRecords && count > 0) {
    report.left_out.push_back("Het laatste spel" + who + " is niet heel (" + std::to_string(count) +
                              " van de " + std::to_string(kResultRecordLength) +
                              " bytes) en is niet meegeteld.");
  }
  if (outside_stalls > 0) {
    report.left_out.push_back(Plural(outside_stalls, "spel", "spellen") + who +
                              (outside_stalls == 1 ? " hoort" : " horen") + " bij geen kraam en " +
                              (outside_stalls == 1 ? "is" : "zijn") + " niet meegeteld.");
  }
  if (pupil.games > static_cast<long>(kListedGames)) {
    report.left_out.push_back("Bij " + pupil.name + " staan de laatste " +
                              std::to_string(kListedGames) + " van de " + Thousands(pupil.games) +
                              " spellen in de lijst; geteld zijn ze allemaal.");
  }
}

// Counts the log's lines, up to its cap, as they are read: nothing of a line is kept after it.
class LogReader {
 public:
  explicit LogReader(PupilReport& pupil) : pupil_(pupil) {}

  // Splits the blocks at line ends. A line may run over several blocks, so its parts gather in
  // line_ until the end is found. Call this once, before Tell, which reports what was counted
  // here.
  void Read(InputFile& file) {
    for (std::span<const std::uint8_t> block;
         read_ < kMostAnswerLogBytes && !(block = file.Buffered()).empty();) {
      const std::size_t count = std::min(block.size(), kMostAnswerLogBytes - read_);
      const char* bytes = reinterpret_cast<const char*>(block.data());
      for (std::size_t at = 0; at < count;) {
        const void* found = std::memchr(bytes + at, '\n', count - at);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes) : count;
        Piece({bytes + at, end - at});
        if (found) EndLine();
        at = found ? end + 1 : end;
      }
      file.Take(count);
      read_ += count;
    }
    // A log of exactly the cap is not cut: there must be bytes left after it. When it is cut, the
    // unfinished line at the cap is not called damaged, since the cap and not the file broke it
    // off.
    cut_ = read_ >= kMostAnswerLogBytes && !file.Buffered().empty();
    if (!cut_ && (!line_.empty() || too_long_)) Skip();  // a last line without its end
  }

  void Tell(ClassReport& report) const {
    const std::string log = " (" + FileOf(pupil_, ".log") + ")";
    if (!skipped_.empty()) {
      std::string numbers;
      for (const long line : skipped_) {
        numbers += (numbers.empty() ? "" : ", ") + Thousands(line);
      }
      if (skipped_count_ > static_cast<long>(skipped_.size())) {
        numbers += " en nog " + Thousands(skipped_count_ - static_cast<long>(skipped_.size()));
      }
      report.left_out.push_back("Antwoorden van " + pupil_.name + log + ": " +
                                (skipped_count_ == 1 ? "regel " : "regels ") + numbers +
                                " beschadigd en overgeslagen; de rest is meegeteld.");
    }
    if (cut_) {
      report.left_out.push_back("Het antwoordenbestand van " + pupil_.name + log +
                                " is te groot: alleen het begin is gelezen (" +
                                Plural(line_number_, "regel", "regels") +
                                "), de rest is niet meegeteld.");
    }
  }

 private:
  // Once a line is too long, its remaining parts are ignored until EndLine clears the flag. So
  // line_ holds at most 128 bytes, however long the line in the file is.
  void Piece(std::string_view piece) {
    if (too_long_) return;
    if (line_.size() + piece.size() > kLongestAnswerLine) {
      too_long_ = true;
      line_.clear();
      return;
    }
    line_.append(piece);
  }
  void EndLine() {
    ++line_number_;
    const auto answer = too_long_ ? std::nullopt : ParseAnswerLine(line_);
    if (answer) {
      const Date day = LogDay(answer->date);
      for (const std::string& code : answer->codes) {
        // FindSign cannot give null here, because ParseAnswerLine refuses a line with an unknown
        // code. An answer naming two signs counts for both.
        pupil_.signs[signs::IndexOf(*signs::FindSign(code))].Add(answer->right, day, answer->game);
      }
    } else {
      Count();
    }
    line_.clear();
    too_long_ = false;
  }
  void Skip() {
    ++line_number_;
    Count();
  }
  // line_number_ must be raised before this call, as it is the number that gets listed. With 12
  // damaged lines the first 10 are listed and Tell adds "en nog 2".
  void Count() {
    ++skipped_count_;
    if (skipped_.size() < kListedLineNumbers) skipped_.push_back(line_number_);
  }

  PupilReport& pupil_;
  std::string line_;
  bool too_long_ = false;
  std::size_t read_ = 0;
  bool cut_ = false;
  long line_number_ = 0;
  long skipped_count_ = 0;
  std::vector<long> skipped_;
};

// The pupil's note of answers not kept: a line a game, so a few hundred bytes are all the
// games the main program lets a pupil play.
void ReadUnkept(Platform& platform, PupilReport& pupil) {
  // Room for 50 lines of 32 bytes, 1,600 in all; what comes after that is not read.
  constexpr std::size_t kMostNoteBytes = kListedGames * 32;
  const std::string note =
      ReadUpTo(platform, UnkeptAnswersPath(std::to_string(pupil.number)), kMostNoteBytes);
  for (std::size_t at = 0; at < note.size() && pupil.unkept.size() < kListedGames;) {
    const std::size_t end = note.find('\n', at);
    if (end == std::string::npos) break;  // a last line cut short tells nothing
    // A line that does not decode is passed over and does not use up one of the 50 places.
    if (const auto unkept = DecodeUnkeptLine(std::string_view(note).substr(at, end - at))) {
      pupil.unkept.push_back(*unkept);
    }
    at = end + 1;
  }
}

}  // namespace

std::optional<LoggedAnswer> ParseAnswerLine(std::string_view line) {
  std::optional<LoggedAnswer> answer = DecodeAnswerLine(line);
  if (!answer) return std::nullopt;
  // One unknown sign refuses the whole line, so an answer is never counted for only some of its
  // signs.
  for (const std::string& code : answer->codes) {
    if (signs::FindSign(code) == nullptr) return std::nullopt;
  }
  return answer;
}

ClassReport ReadClassReport(Platform& platform) {
  // The register and the files as one whole, not half renumbered by another computer.
  const RegisterLock lock(platform, LockKind::kShared);
  ClassReport report;
  const std::string today = platform.DateText();  // MM-DD-YYYY
  // For "03-27-1995" the day is taken from position 3, the month from 0 and the year from 6, to
  // fill Date in its order of day, month, year.
  report.made_on = {std::stoi(today.substr(3, 2)), std::stoi(today.substr(0, 2)),
                    std::stoi(today.substr(6, 4))};
  // Record 35 only tells whether the register goes on past what the programs read.
  const std::string register_bytes =
      ReadUpTo(platform, NameFilePath(), (kMaxPupils + 1) * std::size_t{kNameRecordLength});
  const std::vector<std::string> names = RegisterNames(register_bytes);
  const std::size_t past_register = kMaxPupils * std::size_t{kNameRecordLength};
  // The note needs a full list of names and a record 35 that is not empty; blank space after the
  // last place is no extra name.
  if (names.size() == kMaxPupils && register_bytes.size() > past_register &&
      !IsEmptyNameRecord(std::string_view(register_bytes).substr(past_register))) {
    report.left_out.push_back("naam.dat heeft meer dan " + std::to_string(kMaxPupils) +
                              " namen; alleen de eerste " + std::to_string(kMaxPupils) +
                              " zijn gelezen, zoals het hoofdprogramma ze leest.");
  }
  report.pupils.resize(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    PupilReport& pupil = report.pupils[k];
    // A pupil's place in the register, counted from 1, is also the name of the files: the third
    // name owns 3.dat and 3.log.
    pupil.number = static_cast<int>(k + 1);
    pupil.name = Utf8FromLatin1(names[k]);
    ReadResults(platform, pupil, report);
    // Without a log the pupil's signs stay at no answers, and no note is made.
    if (const auto log = platform.OpenInputFile(AnswerLogPath(std::to_string(pupil.number)))) {
      LogReader reader(pupil);
      reader.Read(*log);
      reader.Tell(report);
    }
    ReadUnkept(platform, pupil);
    if (!pupil.unkept.empty()) {
      report.left_out.push_back("Van " + pupil.name + " zijn de antwoorden van " +
                                Plural(static_cast<long>(pupil.unkept.size()), "spel", "spellen") +
                                " niet bewaard: zie de bladzijde van " + pupil.name + ".");
    }
  }
  return report;
}

}  // namespace parade::classreport
