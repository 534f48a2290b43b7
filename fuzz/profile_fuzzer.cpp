// Profile files: any file bytes and any names read without fault, a value
// read is never longer than the limit, and a value written is read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/temp_drive.h"
#include "platform/files.h"
#include "platform/profile.h"

using namespace kethra::platform;

namespace {

const std::string kProfile = "X:\\fuzz.ini";
const std::string kMissing = "\x01(none)";

bool plain_value(const std::string& value) {
  if (value.size() > static_cast<std::size_t>(kIniValueLimit)) return false;
  if (value.empty()) return true;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  if (blank(value.front()) || blank(value.back())) return false;
  return value.front() != '"' && value.front() != '\'';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kethra::fuzz::map_temp_drive("kethra-fuzz-profile");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string section = in.ConsumeRandomLengthString(24);
  const std::string key = in.ConsumeRandomLengthString(24);
  const std::string value = in.ConsumeRandomLengthString(64);
  const std::string file = in.ConsumeRemainingBytesAsString();
  {
    std::ofstream out(host_native_path(kProfile), std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) std::abort();
  }

  const std::string read = read_ini_item(kProfile, section, key, kMissing);
  if (read != kMissing && read.size() > static_cast<std::size_t>(kIniValueLimit)) std::abort();

  if (!write_ini_item(kProfile, section, key, value)) {
    if (read_file(kProfile) != file) std::abort();  // a refused write leaves the file as it was
    return 0;
  }
  if (plain_value(value) && read_ini_item(kProfile, section, key, kMissing) != value) std::abort();
  return 0;
}
