// A fresh folder per test, the settings file the game writes below it, and whole kernel runs in it.
// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/kernel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace KernelTests
{

// Made empty before each test of the fixture, removed after it.
class TempFolderTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("zadi_kernel_" + std::to_string(getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        if (!folder.empty())
        {
            std::filesystem::remove_all(folder);
        }
    }

    void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The settings file of a run whose XDG_DATA_HOME was folder/data; empty
    // when none was written.
    std::string ReadSettingsFile() const
    {
        std::ifstream in(folder / "data" / "Jollyvane" / "SaltmereZeve" / "settings.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

// Whole runs of the kernel on SDL's dummy video driver: the settings and the
// single-instance lock go below the test's folder, and the working folder
// (which the application changes) is restored afterwards.
class KernelRunFixture : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        startFolder = std::filesystem::current_path();
    }
    void TearDown() override
    {
        std::filesystem::current_path(startFolder);
        TempFolderTest::TearDown();
    }

    // KernelInit and KernelShutdown with the program's name alone on the
    // command line; returns what the run wrote to the standard error.
    static std::string RunKernel(KernelLibrary::IGame& game, bool diagnostics = false)
    {
        char program[] = "saltmere-zadi";
        char option[] = "-diagnostics";
        char* argv[] = {program, diagnostics ? option : nullptr, nullptr};
        const KernelLibrary::InstanceHandle instance{diagnostics ? 2 : 1, argv};
        testing::internal::CaptureStderr();
        const bool ran = KernelLibrary::KernelInit(&instance, &game);
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ran);
        EXPECT_NE(KernelLibrary::GetMainApp(), nullptr);
        KernelLibrary::KernelShutdown(&instance);
        EXPECT_EQ(KernelLibrary::GetMainApp(), nullptr);
        return output;
    }

    std::filesystem::path startFolder;
};

} // namespace KernelTests
