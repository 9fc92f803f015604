#pragma once

#include <filesystem>

namespace parade::sync {

// How parade-sync takes its turn at the class's files with the sessions on the root: the
// register's lock on the root's lock file (parade.lck), as the programs take it, and the lock
// that every main program holds while it is not at its main menu.
class RootTurns {
 public:
  explicit RootTurns(std::filesystem::path root);
  ~RootTurns();
  RootTurns(const RootTurns&) = delete;
  RootTurns& operator=(const RootTurns&) = delete;

  // Takes the place of the root's parade-sync, kept while this lives; false when another
  // parade-sync holds it.
  bool HoldSyncersPlace();

  // The register's lock, shared: the class's files read as one whole.
  class Reading {
   public:
    explicit Reading(RootTurns& turns);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    RootTurns& turns_;
  };

  // The register's lock, exclusive: the class's files changed as one change.
  class Changing {
   public:
    explicit Changing(RootTurns& turns);
    ~Changing();
    Changing(const Changing&) = delete;
    Changing& operator=(const Changing&) = delete;

   private:
    RootTurns& turns_;
  };

  // Held when no main program on the root is beyond its main menu, so that none holds a
  // pupil's number or the register: then the register may change, and none leaves its main
  // menu until this is let go. Never waits.
  class Quiet {
   public:
    explicit Quiet(RootTurns& turns);
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    bool held() const { return held_; }

   private:
    RootTurns& turns_;
    bool held_;
  };

 private:
  int Descriptor();

  std::filesystem::path root_;
  int descriptor_ = -1;
  bool syncers_place_ = false;
};

}  // namespace parade::sync
