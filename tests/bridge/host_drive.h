#pragma once
// Host tests: drive C of the platform's path mapping in a fresh temporary
// folder, and the program and class registries emptied, for every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bridge/host/com_registry.h"
#include "platform/files.h"
#include "platform/processes.h"

namespace kethra::bridge::testing {

class HostDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kethra-bridge-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    platform::set_host_drive_root('c', root_.string());
    platform::host_reset_registry();
    host::reset_com_registry();
    host::install_registration_tool();
  }
  void TearDown() override {
    host::reset_com_registry();
    platform::host_reset_registry();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Reads a file by its GBK Windows-style path.
  std::string contents(const std::string& path) { return platform::read_file(path).value_or("<missing>"); }

  std::filesystem::path root_;
};

}  // namespace kethra::bridge::testing
