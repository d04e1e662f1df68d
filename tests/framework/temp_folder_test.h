// A fresh folder for each test of a fixture, removed after it.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <unistd.h>

namespace FrameworkTest
{

class TempFolderTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id and the test name keep each test's folder apart from other tests and
        // other runs.
        folder = std::filesystem::temp_directory_path() /
                 ("zadi_framework_" + std::to_string(getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a crashed run is cleared so that each test starts empty.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    long FilesInFolder() const
    {
        // Counts every entry directly in the folder, files and folders alike, without going into
        // subfolders.
        return std::distance(std::filesystem::directory_iterator(folder),
                             std::filesystem::directory_iterator());
    }

    std::filesystem::path folder;
};

} // namespace FrameworkTest
