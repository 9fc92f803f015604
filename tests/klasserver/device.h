#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "shared/classlog/class_sync.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {

// A device of a class as the native programs will be one: its own root, changed as the
// programs change it, and the shared C++ moving its events to and from the server.
class Device {
 public:
  explicit Device(int port);

  // Signs in; the server's answer status (200 when signed in).
  int SignIn(const std::string& klas, const std::string& password);
  // Everything both ways, then the files; false when the server could not be reached, with
  // why in failure().
  bool Sync();
  const std::string& failure() const { return failure_; }

  // As the teacher menu adds a name, and as a game appends its record and lines.
  void AddPupil(const std::string& name);
  void Play(int pupil, const std::string& record, const std::string& lines = {});
  // As the teacher menu deletes pupil p: the later ones and their files move up one number.
  void DeletePupil(int p);

  const std::filesystem::path& root() const { return root_.path(); }
  classlog::ClassFiles Files() const { return classlog::ReadClassFiles(root_.path()); }
  classlog::ClassSync& sync() { return *sync_; }
  httplib::Client& client() { return client_; }

 private:
  TemporaryRoot root_;
  httplib::Client client_;
  std::unique_ptr<classlog::ClassSync> sync_;
  std::string failure_;

  bool Answered(const httplib::Result& answer);
  bool FetchAll();
};

}  // namespace parade::testing
