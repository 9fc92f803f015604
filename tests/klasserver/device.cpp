/*
 * Plays one device of a class, with files under its own temporary root and a connection to the
 * server. AddPupil, Play and DeletePupil change only those files; Sync then shows them to
 * ClassSync, posts what is in its outbox and writes the files it wants back. SignIn must have
 * succeeded first, because it creates the ClassSync and gives the client its token.
 */
#include "tests/klasserver/device.h"

#include <fstream>
#include <random>

namespace parade::testing {

namespace {
// Each thread has its own generator, so devices that sync in parallel threads need no lock here.
std::string RandomId() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  const std::uint64_t high = random(), low = random();
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>(high >> (8 * i));
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>(low >> (8 * i));
  return classlog::ToHex(bytes);
}

// The temporary stream closes at the end of the statement, so a following read sees the bytes.
// Empty bytes still create the file, which AddPupil uses.
void Append(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}
}  // namespace

Device::Device(int port) : client_("127.0.0.1", port) {
  // Sign-ins queue for the server's few password checks: 300 at once take a while on a busy
  // machine.
  client_.set_read_timeout(std::chrono::seconds(120));
  std::filesystem::create_directories(root_.path() / "data");
}

bool Device::Answered(const httplib::Result& answer) {
  if (!answer) {
    failure_ = httplib::to_string(answer.error());
  } else if (answer->status != 200) {
    failure_ = "status " + std::to_string(answer->status) + " " + answer->body;
  }
  return answer && answer->status == 200;
}

int Device::SignIn(const std::string& klas, const std::string& password) {
  const nlohmann::json body = {{"klas", klas}, {"wachtwoord", password}};
  const auto answer = client_.Post("/api/sign-in", body.dump(), "application/json");
  // Answered is called here also for the reason it stores in failure_. No answer gives 0, while a
  // refusal goes on and returns its own status.
  if (!Answered(answer) && !answer) return 0;
  if (answer->status == 200) {
    const nlohmann::json signed_in = nlohmann::json::parse(answer->body);
    sync_ = std::make_unique<classlog::ClassSync>(
        classlog::Link{"http://127.0.0.1", klas, signed_in["token"], signed_in["device"]});
    client_.set_bearer_token_auth(signed_in["token"].get<std::string>().c_str());
  }
  return answer->status;
}

bool Device::FetchAll() {
  for (;;) {
    // Each round asks from the position After() gives following the last Take, until an answer
    // says there is no more.
    const auto answer =
        client_.Get(("/api/events?after=" + std::to_string(sync_->After())).c_str());
    if (!Answered(answer)) return false;
    const nlohmann::json events = nlohmann::json::parse(answer->body);
    sync_->Take(events);
    if (!events["more"].get<bool>()) return true;
  }
}

bool Device::Sync() {
  // Without a sign-in sync_ is null, and the order of the test keeps FetchAll from using it.
  if (!sync_ || !FetchAll()) return false;
  sync_->Observe(Files(), classlog::Maker{RandomId, "2026-03-02T09:00:00"});
  for (;;) {
    const nlohmann::json outbox = sync_->Outbox(200);
    if (outbox["events"].empty()) break;
    const auto answer = client_.Post("/api/events", outbox.dump(), "application/json");
    if (!Answered(answer)) return false;
    sync_->Acknowledge(nlohmann::json::parse(answer->body));
  }
  int changed = 0;
  // The second fetch also brings in what other devices posted meanwhile. The files are written
  // only if it succeeded and MayApply agrees, and Applied is reached only after the writing
  // succeeded.
  if (!FetchAll() || !sync_->MayApply(true) ||
      !classlog::WriteClassFiles(root(), sync_->Wanted(), changed)) {
    return false;
  }
  sync_->Applied(Files());
  return true;
}

void Device::AddPupil(const std::string& name) {
  const std::vector<std::string> names = RegisterNames(Files().names.value_or(""));
  // Opening for reading and writing keeps the existing records but fails if there is no file; the
  // next line then creates it.
  std::fstream file(root() / "naam.dat", std::ios::binary | std::ios::in | std::ios::out);
  if (!file) file.open(root() / "naam.dat", std::ios::binary | std::ios::out);
  // The place follows from the number of names, not from the file's end, because DeletePupil
  // leaves blank records there. After two names the third goes at 2 * kNameRecordLength.
  file.seekp(static_cast<std::streamoff>(names.size() * kNameRecordLength));
  file << EncodeNameRecord(name);
  file.close();
  Append(root() / "data" / (std::to_string(names.size() + 1) + ".dat"), "");
}

void Device::Play(int pupil, const std::string& record, const std::string& lines) {
  if (!lines.empty()) Append(root() / "data" / (std::to_string(pupil) + ".log"), lines);
  Append(root() / "data" / (std::to_string(pupil) + ".dat"), record);
}

}  // namespace parade::testing

namespace parade::testing {

void Device::DeletePupil(int p) {
  std::vector<std::string> names = RegisterNames(Files().names.value_or(""));
  const int c = static_cast<int>(names.size());
  const auto file = [&](int pupil, const char* suffix) {
    return root() / "data" / (std::to_string(pupil) + suffix);
  };
  std::filesystem::remove(file(p, ".dat"));
  std::filesystem::remove(file(p, ".log"));
  // Going upwards keeps each target name free: with four pupils and p = 2, 3 becomes 2 and then 4
  // becomes 3. A log may be missing, and then the lower number has none either.
  for (int i = p; i < c; ++i) {
    std::filesystem::rename(file(i + 1, ".dat"), file(i, ".dat"));
    if (std::filesystem::exists(file(i + 1, ".log")))
      std::filesystem::rename(file(i + 1, ".log"), file(i, ".log"));
  }
  names.erase(names.begin() + (p - 1));
  std::string records;
  for (const std::string& name : names) records += EncodeNameRecord(name);
  // Blanks fill the register up to kMaxPupils records, however many names are left.
  records.resize(static_cast<std::size_t>(kMaxPupils * kNameRecordLength), ' ');
  std::ofstream(root() / "naam.dat", std::ios::binary | std::ios::trunc) << records;
}

}  // namespace parade::testing
