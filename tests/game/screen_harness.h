// A whole game started headless, driven by window messages and clock ticks by hand, for the screen
// tests. SPDX-License-Identifier: MIT
#pragma once

#include "common/game_lock.h"
#include "controls/button_vo.h"
#include "controls/visible_object.h"
#include "framework/app/window_message.h"
#include "game/game_impl.h"
#include "game/game_options.h"
#include "game/player_list.h"
#include "game/start_mgr.h"
#include "game_data_fixture.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ScreenTest
{

using GameDataTest::Bytes;
namespace fs = std::filesystem;

// Where a click on the object lands: the centre of its screen rect.
inline ControlLibrary::VOPoint CentreOf(const ControlLibrary::IVisibleObject& object)
{
    CommonLibrary::GameLockGuard lock;
    const ControlLibrary::VORect rect = object.GetAbsoluteRect();
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// The game in a scratch folder (its working folder, with "save/" in it and
// the built game data linked in), started without the clock thread or the
// main loop. Input goes in as window messages through the application's
// queue, the widget tree and the bridge, exactly as the window delivers it.
class ScreenHarness : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        startFolder = fs::current_path();
        setenv("XDG_DATA_HOME", folder.Path("data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        const char* binaryDir = std::getenv("ZADI_BINARY_DIR");
        const fs::path gameDir = fs::path(binaryDir != nullptr ? binaryDir : "") / "game";
        for (const char* data : {"data.pak", "sounds"})
        {
            std::error_code ignored;
            if (fs::exists(gameDir / data))
            {
                fs::create_symlink(gameDir / data, folder.Path(data), ignored);
            }
        }
        fs::create_directories(folder.Path("save"));
        fs::current_path(folder.Path());
    }

    void TearDown() override
    {
        StopGame();
        fs::current_path(startFolder);
    }

    // Loads the players from "save/" and shows the start screen.
    // beforeLoading runs once the application has chosen its folders, just
    // before the game loads.
    void StartGame(const std::function<void()>& beforeLoading = nullptr)
    {
        Gamespace::GetPlayerList().Clear();
        // Process-wide like the list: every run starts from the defaults.
        Gamespace::GetGameOptions() = Gamespace::GameOptions{};
        game = std::make_unique<Gamespace::GameImpl>();
        KernelLibrary::KernelOptions options;
        options.startClock = false;
        options.runLoop = false;
        // The application would enter the program's folder; the game runs in
        // the scratch folder instead.
        programFolder = folder.Path();
        arguments = {programName.data(), changeDirOption.data(), programFolder.data()};
        for (std::string& argument : extraArguments)
        {
            arguments.push_back(argument.data());
        }
        arguments.push_back(nullptr);
        instance = {static_cast<int>(arguments.size()) - 1, arguments.data()};
        ASSERT_TRUE(KernelLibrary::KernelInit(&instance, game.get(), options));
        app = KernelLibrary::GetMainApp();
        ASSERT_NE(nullptr, app);
        time = TimeLibrary::CreateTimeSystem();
        if (beforeLoading)
        {
            beforeLoading();
        }
        // The loading phase is over: the game joins the widget tree, loads
        // and shows the start screen.
        app->LoadingCompleted();
    }

    void StopGame()
    {
        if (game == nullptr)
        {
            return;
        }
        KernelLibrary::KernelShutdown(&instance);
        game.reset();
        app = nullptr;
        Gamespace::GetPlayerList().Clear();
    }

    // A save file as the game writes it.
    void WriteSave(const Gamespace::PlayerInfo& player)
    {
        const Gamespace::SaveRecord record = Gamespace::EncodePlayerRecord(player);
        GameDataTest::WriteBytes(SavePath(player.name), Bytes(record.begin(), record.end()));
    }
    std::string SavePath(const std::string& name) const
    {
        return folder.Path("save/" + Gamespace::PlayerFileName(name));
    }
    Bytes ReadSave(const std::string& name) const
    {
        return GameDataTest::ReadBytes(SavePath(name));
    }
    // The 42 bytes a record would be saved as.
    static Bytes Encoded(const Gamespace::PlayerInfo& player)
    {
        const Gamespace::SaveRecord record = Gamespace::EncodePlayerRecord(player);
        return Bytes(record.begin(), record.end());
    }

    void Send(Lumo::WindowMessageKind kind, int x = 0, int y = 0, int clickCount = 0,
              int keyCode = 0, unsigned char character = 0)
    {
        Lumo::WindowMessage message;
        message.kind = kind;
        message.x = x;
        message.y = y;
        message.clickCount = clickCount;
        message.keyCode = keyCode;
        message.character = character;
        app->PostWindowMessage(message);
        app->DispatchQueuedMessages();
    }

    // A left click at the object's centre, as the pointer would make it.
    void Click(const ControlLibrary::IVisibleObject* object)
    {
        ASSERT_NE(nullptr, object);
        const ControlLibrary::VOPoint centre = CentreOf(*object);
        Send(Lumo::WindowMessageKind::MouseMove, centre.x, centre.y);
        Send(Lumo::WindowMessageKind::MouseDown, centre.x, centre.y, 1);
        Send(Lumo::WindowMessageKind::MouseUp, centre.x, centre.y, 1);
    }

    void PressKey(int keyCode)
    {
        Send(Lumo::WindowMessageKind::KeyDown, 0, 0, 0, keyCode);
        Send(Lumo::WindowMessageKind::KeyUp, 0, 0, 0, keyCode);
    }

    // Enter until the dialog closes, page after page of a long message; the
    // presses it took, or more than most when it stays open.
    template <class Dialog> int PressEnterUntilClosed(const Dialog& dialog, int most = 10)
    {
        int presses = 0;
        while (dialog.IsVisible() && presses <= most)
        {
            PressKey(13);
            ++presses;
        }
        return presses;
    }

    void Type(const std::string& text)
    {
        for (const char character : text)
        {
            Send(Lumo::WindowMessageKind::KeyChar, 0, 0, 0, 0,
                 static_cast<unsigned char>(character));
        }
    }

    // Clock ticks by hand, 5 ms each.
    void Tick(int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 5)
        {
            time->TickAll();
        }
    }

    Gamespace::StartMgr& StartScreen() { return game->GetStartModule(); }

    GameDataTest::ScratchFolder folder;
    fs::path startFolder;
    std::string programName = "saltmere-zadi";
    std::string changeDirOption = "-changedir";
    std::string programFolder;
    // More of the command line, after the game folder.
    std::vector<std::string> extraArguments;
    std::vector<char*> arguments;
    KernelLibrary::InstanceHandle instance;
    std::unique_ptr<Gamespace::GameImpl> game;
    KernelLibrary::MainApp* app = nullptr;
    TimeLibrary::TimeSystem_impl* time = nullptr;
};

} // namespace ScreenTest
