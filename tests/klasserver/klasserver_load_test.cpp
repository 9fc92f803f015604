// Load, bounded and on this computer only: 30 devices of one class, and 300 of ten classes,
// each writing results as fast as it can; afterwards every device of a class has the same
// files and they hold every result exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <mutex>
#include <set>
#include <thread>

#include "tests/klasserver/class_server.h"
#include "tests/klasserver/device.h"

namespace parade::testing {
namespace {

constexpr int kPupils = 30;

// A record that no other device and game of the test writes.
std::string Record(int device, int game) {
  // The check in PlayClasses cuts the results every ten bytes, so this length must stay ten. The
  // device number takes two bytes to stay distinct above 255: device 299 gives 43 and 1.
  return std::string{3,
                     2,
                     26,
                     static_cast<char>(device % 60),
                     static_cast<char>(game % 60),
                     static_cast<char>(1 + game % 7),
                     static_cast<char>(device & 0xff),
                     static_cast<char>(device >> 8),
                     static_cast<char>(game),
                     'j'};
}

void PlayClasses(int classes, int devices_per_class, int games) {
  std::vector<std::string> codes;
  for (int k = 0; k < classes; ++k) codes.push_back("last-" + std::to_string(k));
  // One thread for each device and 64 more: 364 for ten classes of 30.
  ClassServer server(codes, classes * devices_per_class + 64);
  std::vector<std::unique_ptr<Device>> devices;
  for (int d = 0; d < classes * devices_per_class; ++d) {
    devices.push_back(std::make_unique<Device>(server.port()));
  }
  // Signed in at once, as a class's Chromebooks in the morning.
  std::vector<std::thread> signing;
  for (int d = 0; d < static_cast<int>(devices.size()); ++d) {
    // d is captured by value because the loop changes it while the threads run; the rest may be by
    // reference, as the threads are joined before it goes away.
    signing.emplace_back([&, d] {
      const std::string& code = codes[d / devices_per_class];
      EXPECT_EQ(devices[d]->SignIn(code, server.password(code)), 200) << devices[d]->failure();
    });
  }
  for (std::thread& thread : signing) thread.join();
  // The teacher's device of each class makes the register first.
  for (int k = 0; k < classes; ++k) {
    // Devices are numbered through the classes, so with 30 in each the teacher of class 1 is
    // device 30.
    Device& teacher = *devices[k * devices_per_class];
    ASSERT_TRUE(teacher.Sync());
    for (int p = 0; p < kPupils; ++p) {
      // The second letter keeps the names distinct past 26 pupils: number 0 ends in AA and number
      // 26 in AB.
      teacher.AddPupil("LEERLING " + std::string(1, static_cast<char>('A' + p % 26)) +
                       std::string(1, static_cast<char>('A' + p / 26)));
    }
    ASSERT_TRUE(teacher.Sync());
  }
  std::barrier start(static_cast<std::ptrdiff_t>(devices.size()));
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  std::mutex failure_mutex;
  std::set<std::string> reasons;
  for (int d = 0; d < static_cast<int>(devices.size()); ++d) {
    threads.emplace_back([&, d] {
      Device& device = *devices[d];
      // A failed sync is counted but the thread still goes to the barrier; leaving here would make
      // the others wait for ever.
      if (!device.Sync()) ++failures;
      start.arrive_and_wait();
      for (int g = 0; g < games; ++g) {
        // In one round the 30 devices of a class play 30 different pupils, and each moves on by
        // one: device 29 plays pupil 30 in game 0 and pupil 1 in game 1.
        device.Play(1 + (d + g) % kPupils, Record(d, g), "2026-03-02 09:00:00 1 J8 goed\n");
        if (!device.Sync()) {
          ++failures;
          // The counter is atomic, but the set of reasons is shared by the threads and needs the
          // lock.
          const std::lock_guard lock(failure_mutex);
          reasons.insert(device.failure());
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0) << ::testing::PrintToString(reasons);
  // A device that finished early lacks the later results of the others. Once all threads have
  // joined, one more sync each brings them in.
  for (auto& device : devices) ASSERT_TRUE(device->Sync());

  for (int k = 0; k < classes; ++k) {
    const classlog::ClassFiles first = devices[k * devices_per_class]->Files();
    for (int d = k * devices_per_class + 1; d < (k + 1) * devices_per_class; ++d) {
      ASSERT_EQ(devices[d]->Files(), first) << "device " << d;
    }
    std::vector<std::string> found, expected;
    for (const auto& [pupil, bytes] : first.results) {
      for (std::size_t at = 0; at < bytes.size(); at += 10) found.push_back(bytes.substr(at, 10));
    }
    for (int d = k * devices_per_class; d < (k + 1) * devices_per_class; ++d) {
      for (int g = 0; g < games; ++g) expected.push_back(Record(d, g));
    }
    // The order of the results depends on which device came first, so both sides are sorted.
    // Vectors keep duplicates, so a result stored twice fails as well as a lost one.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << "class " << codes[k] << ": every result exactly once";
    // The log lines are all the same text, so only their number can be checked: one for each game
    // played.
    std::size_t lines = 0;
    for (const auto& [pupil, log] : first.logs) lines += std::count(log.begin(), log.end(), '\n');
    EXPECT_EQ(lines, expected.size());
  }
}

// 30 devices with 12 games each make 360 results in one class.
TEST(Load, ThirtyDevicesOfOneClass) {
  PlayClasses(1, 30, 12);
}

// Each class gets 120 results here, 1200 in all, so the load comes from the number of devices more
// than from the games.
TEST(Load, ThreeHundredDevicesOfTenClasses) {
  PlayClasses(10, 30, 4);
}

}  // namespace
}  // namespace parade::testing
