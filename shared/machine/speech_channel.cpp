// Read aloud: the utterances beside the display, put by the programs and read by the window,
// the page and the harness.
#include <algorithm>
#include <cstring>

#include "shared/machine/console_state.h"
#include "shared/machine/platform.h"
#include "shared/speech/speakable_text.h"

namespace parade {

// Numbers start at 1 and slots are reused by turns, so a reader far behind gets only what the ring
// still holds: were it 8 long, a count of 20 with seen 5 would give 13 to 20.
std::vector<Utterance> Console::UtterancesAfter(std::uint64_t seen) {
  std::vector<Utterance> utterances;
  // The window looks at every change of the console: most bring no utterance.
  if (state_->utterance_count.load() <= seen) return utterances;
  Lock lock(*this);
  const ConsoleState& state = *state_;
  // Read again under the lock, since Say may have added utterances after the unlocked look.
  const std::uint64_t count = state.utterance_count.load();
  const std::uint64_t kept = std::min<std::uint64_t>(count, kKeptUtterances);
  for (std::uint64_t number = std::max(seen, count - kept) + 1; number <= count; ++number) {
    const UtteranceEntry& entry = state.utterances[number % kKeptUtterances];
    utterances.push_back(
        {entry.number, entry.screen, entry.time_us, std::string(entry.text, entry.length)});
  }
  return utterances;
}

bool Console::ReadAloud() const {
  return state_->read_aloud.load() != 0;
}

void Console::SetReadAloud(bool on) {
  state_->read_aloud = on ? 1 : 0;
  NoteChange();
}

void Platform::Say(std::span<const std::string_view> lines) {
  if (program_.teacher_part) return;
  std::string text = SpeakableText(lines);
  if (text.empty()) return;
  if (text.size() > kUtteranceBytes) {
    // A blank at index kUtteranceBytes itself counts, so words that fill the limit exactly stay
    // whole; without a blank the text is cut at the limit.
    const std::size_t blank = text.rfind(' ', kUtteranceBytes);
    text.resize(blank == std::string::npos ? kUtteranceBytes : blank);
  }
  const std::int64_t now = console_.NowMicroseconds();
  {
    Console::Lock lock(console_);
    ConsoleState& state = console_.state();
    // Utterances share a screen number until waited_since_said_ is set again; the very first
    // raises the number regardless.
    if (waited_since_said_ || state.utterance_count.load() == 0) ++state.utterance_screens;
    const std::uint64_t number = state.utterance_count.load() + 1;
    UtteranceEntry& entry = state.utterances[number % Console::kKeptUtterances];
    entry.number = number;
    entry.screen = state.utterance_screens;
    entry.time_us = now;
    entry.length = static_cast<std::uint32_t>(text.size());
    std::memcpy(entry.text, text.data(), text.size());
    // Raised last, once the entry is filled, because UtterancesAfter looks at the count before it
    // takes the lock.
    state.utterance_count = number;
  }
  waited_since_said_ = false;
  console_.NoteChange();
}

}  // namespace parade
