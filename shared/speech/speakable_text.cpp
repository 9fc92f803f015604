#include "shared/speech/speakable_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "shared/speech/dutch_numbers.h"

namespace parade {

namespace {
// The ij ligature of the picture font, one character in the programs' texts.
constexpr char kIjLigature = '\x98';

// Words and abbreviations said in full; each stands apart from the letters around it.
struct Phrase {
  std::string_view written;  // lower case; matched without regard to case
  std::string_view said;
};
constexpr std::array<Phrase, 4> kPhrases = {{
    {"(j/n)", ", ja of nee,"},
    {"a.u.b.", "alstublieft"},
    {"t/m", "tot en met"},
    {"km", "kilometer"},
}};

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// Letters of a word as said: ASCII, the ligature, and the bytes of the UTF-8 words put in.
bool IsLetter(char c) {
  return IsAsciiLetter(c) || c == kIjLigature || static_cast<unsigned char>(c) >= 0x80;
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
char Lower(char c) {
  return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsPunctuation(char c) {
  return std::string_view(",.:;!?").find(c) != std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The phrase written at `at`, when it stands apart there.
const Phrase* PhraseAt(std::string_view text, std::size_t at) {
  for (const Phrase& phrase : kPhrases) {
    const std::string_view written = phrase.written;
    if (text.size() - at < written.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < written.size() && same; ++i)
      same = Lower(text[at + i]) == written[i];
    if (!same) continue;
    const bool letter_before = at > 0 && IsLetter(text[at - 1]);
    const std::size_t end = at + written.size();
    const bool letter_after = end < text.size() && (IsLetter(text[end]) || IsDigit(text[end]));
    if ((IsAsciiLetter(written.front()) && letter_before) ||
        (IsAsciiLetter(written.back()) && letter_after)) {
      continue;
    }
    return &phrase;
  }
  return nullptr;
}

bool EndsWithYesOrNo(std::string_view said) {
  said = Trimmed(said);
  constexpr std::string_view kYesOrNo = "ja of nee";
  if (said.size() < kYesOrNo.size()) return false;
  const std::string_view end = said.substr(said.size() - kYesOrNo.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (Lower(end[i]) != kYesOrNo[i]) return false;
  }
  return true;
}

struct SaidLine {
  std::string text;
  bool item = false;           // a choice or a point of a list: a pause goes before it
  bool trailing_dots = false;  // ended in a run of dots: the end of a sentence
};

// A choice "1)" or "1 =" at the start, a point "- ", or a table's "kraam 1 = ...".
bool TakeItemMark(std::string& text) {
  if (text.starts_with("- ")) {
    text.erase(0, 2);
    return true;
  }
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  std::size_t mark = digits;
  while (mark < text.size() && text[mark] == ' ') ++mark;
  if (digits > 0 && mark < text.size() && text[mark] == ')') {
    text = text.substr(0, digits) + ":" + text.substr(mark + 1);
    return true;
  }
  return text.find('=') != std::string::npos;
}

// The characters of one line as they are said, before the words are: symbols, runs of dots
// and of blanks, brackets and the phrases.
std::string SaidCharacters(std::string_view text) {
  std::string said;
  for (std::size_t i = 0; i < text.size();) {
    if (const Phrase* phrase = PhraseAt(text, i)) {
      // "Kies Ja of Nee (j/n)" asks it once.
      if (phrase->written != "(j/n)" || !EndsWithYesOrNo(said)) said += phrase->said;
      i += phrase->written.size();
      continue;
    }
    const char c = text[i];
    const std::size_t run_end = text.find_first_not_of(c, i);
    const std::size_t run = (run_end == std::string_view::npos ? text.size() : run_end) - i;
    if (c == '.' && run >= 2) {
      // An ellipsis: a pause before a word set apart; in a name of a kind of sign
      // ("Pas op...-borden") the compound it stands in.
      const char next = i + run < text.size() ? text[i + run] : ' ';
      if (next == ' ') {
        said += ',';
      } else if (IsLetter(next) || IsDigit(next)) {
        said += ' ';
      }
      i += run;
      continue;
    }
    if (c == ' ') {
      said += run >= 3 ? ", " : " ";
      i += run;
      continue;
    }
    switch (c) {
      case kIjLigature:
        said += "ij";
        break;
      case '(':
        said += ", ";
        break;
      case '=':
        said += ':';
        break;
      case '&':
        said += " en ";
        break;
      case '+':
        said += " plus ";
        break;
      case '%':
        said += " procent ";
        break;
      case ')':
      case '/':
      case '*':
      case '<':
      case '>':
        said += ' ';
        break;
      default:
        said += c;
    }
    ++i;
  }
  return said;
}

// Words in capitals said as words ("NIET" as "niet", "OverHoring" as "Overhoring"), and the
// numbers that stand alone as Dutch words; letters with digits ("F1") are left as they are.
std::string SaidWords(std::string_view text) {
  std::string said;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    if (IsLetter(text[i]) || IsDigit(text[i])) {
      while (end < text.size() && (IsLetter(text[end]) || IsDigit(text[end]))) ++end;
    } else {
      said += text[i++];
      continue;
    }
    std::string word(text.substr(i, end - i));
    i = end;
    if (std::all_of(word.begin(), word.end(), IsDigit)) {
      said += DutchNumber(word);
      continue;
    }
    if (std::any_of(word.begin(), word.end(), IsDigit)) {
      said += word;
      continue;
    }
    const bool capitals = word.size() >= 2 && std::none_of(word.begin(), word.end(), [](char c) {
                            return c >= 'a' && c <= 'z';
                          });
    for (std::size_t k = capitals ? 0 : 1; k < word.size(); ++k) word[k] = Lower(word[k]);
    said += word;
  }
  return said;
}

SaidLine SayLine(std::string_view drawn) {
  SaidLine line;
  std::string text(Trimmed(drawn));
  line.item = TakeItemMark(text);
  const std::size_t last = text.find_last_not_of('.');
  const std::size_t dots = text.size() - (last == std::string::npos ? 0 : last + 1);
  if (dots >= 2) {
    line.trailing_dots = true;
    text = std::string(Trimmed(text.substr(0, text.size() - dots)));
  }
  line.text = SaidWords(SaidCharacters(text));
  return line;
}

int PauseRank(char c) {
  switch (c) {
    case '?':
    case '!':
      return 5;
    case '.':
      return 4;
    case ':':
      return 3;
    case ';':
      return 2;
    default:
      return 1;
  }
}

// One blank between words, none before a sign of a pause and one after it; of signs that
// come together, the strongest. The dots of an abbreviation ("E.H.B.O.-post") and the colon of
// a time stay.
std::string Tidied(std::string_view text) {
  std::string tidy;
  char pending = 0;  // the strongest pause since the last word
  bool blank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char before = i > 0 ? text[i - 1] : ' ';
    const char after = i + 1 < text.size() ? text[i + 1] : ' ';
    const bool inside_word =
        (c == '.' && before != ' ' && (IsLetter(after) || IsDigit(after) || after == '-')) ||
        (c == ':' && IsDigit(before) && IsDigit(after));
    if (IsPunctuation(c) && !inside_word) {
      if (pending == 0 || PauseRank(c) > PauseRank(pending)) pending = c;
      continue;
    }
    if (c == ' ') {
      blank = true;
      continue;
    }
    if (!tidy.empty()) {
      if (pending != 0) {
        tidy += pending;
        tidy += ' ';
      } else if (blank) {
        tidy += ' ';
      }
    }
    pending = 0;
    blank = false;
    tidy += c;
  }
  // Of the signs after the last word only a question or an exclamation is heard.
  if (!tidy.empty() && (pending == '?' || pending == '!')) tidy += pending;
  return tidy;
}
}  // namespace

std::string SpeakableText(std::span<const std::string_view> lines) {
  std::string said;
  SaidLine previous;
  for (const std::string_view drawn : lines) {
    SaidLine line = SayLine(drawn);
    if (line.text.empty()) continue;
    if (!said.empty()) {
      const bool sentence_goes_on = line.text.front() >= 'a' && line.text.front() <= 'z';
      const bool broken_word = said.size() >= 2 && said.back() == '-' &&
                               IsLetter(said[said.size() - 2]) && sentence_goes_on;
      if (previous.trailing_dots) {
        said += sentence_goes_on ? ", " : ". ";
      } else if (broken_word) {
        said.pop_back();
      } else {
        said += line.item ? ", " : " ";
      }
    }
    said += line.text;
    previous = std::move(line);
  }
  return Tidied(said);
}

}  // namespace parade
