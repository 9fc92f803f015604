// The typist between the host's keyboard and the console: the second letter of a ligature, and
// what is typed after it, go on only a pause later.
#include "shared/typing/typist.h"

#include <gtest/gtest.h>

#include <vector>

namespace parade {
namespace {

using Keys = std::vector<std::uint16_t>;
constexpr std::int64_t kPause = Typist::kPauseMs;

TEST(Typist, KeysOfSeparateCharactersGoOnAtOnce) {
  Typist typist;
  EXPECT_EQ(typist.Type(Keys{'a'}, 0), Keys{'a'});
  EXPECT_EQ(typist.Type(Keys{'b'}, 1), Keys{'b'});
  EXPECT_EQ(typist.Type(Keys{13}, 1), Keys{13});
  EXPECT_EQ(typist.NextDueIn(1), std::nullopt);
}

TEST(Typist, ALigaturesSecondLetterAndWhatFollowsItWaitAPauseEach) {
  Typist typist;
  EXPECT_EQ(typist.Type(Keys{'s', 's'}, 1000), Keys{'s'});
  EXPECT_EQ(typist.NextDueIn(1000), kPause);
  EXPECT_EQ(typist.Type(Keys{13}, 1050), Keys{});  // Enter typed while the second s waits
  EXPECT_EQ(typist.Due(1000 + kPause - 1), Keys{});
  EXPECT_EQ(typist.Due(1000 + kPause), Keys{'s'});
  EXPECT_EQ(typist.NextDueIn(1000 + kPause), kPause);
  EXPECT_EQ(typist.Due(1000 + 2 * kPause), Keys{13});
  EXPECT_EQ(typist.NextDueIn(1000 + 2 * kPause), std::nullopt);
  // Right after the last key held back, the next still keeps the pause; later ones do not.
  EXPECT_EQ(typist.Type(Keys{'j'}, 1000 + 2 * kPause + 10), Keys{});
  EXPECT_EQ(typist.Due(1000 + 3 * kPause), Keys{'j'});
  EXPECT_EQ(typist.Type(Keys{'n'}, 1000 + 4 * kPause), Keys{'n'});
}

TEST(Typist, KeysLongDueGoOnTogetherInTheirOrder) {
  Typist typist;
  typist.Type(Keys{'a', 'e'}, 0);
  typist.Type(Keys{'o', 'e'}, 10);
  EXPECT_EQ(typist.Due(10 * kPause), (Keys{'e', 'o', 'e'}));
}

}  // namespace
}  // namespace parade
