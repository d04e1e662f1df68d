// The game lays its screens out for the resolution the window opened in, and keeps the player's
// resolution file as it found it. SPDX-License-Identifier: MIT
#include "controls/button_vo.h"
#include "game/start_mgr.h"
#include "screen_harness.h"

namespace
{

class ScreenResolution : public ScreenTest::ScreenHarness
{
};

TEST_F(ScreenResolution, TheGameUsesTheWindowsResolutionAndKeepsTheFile)
{
    const struct
    {
        ScreenTest::Bytes file;
        int width, height;
    } cases[] = {
        {{0x00, 0x01, 0x00}, 1280, 800},
        {{0x00, 0x00, 0x00}, 1024, 768},
    };
    for (const auto& c : cases)
    {
        GameDataTest::WriteBytes(folder.Path("resolution.opt"), c.file);
        StartGame();
        {
            CommonLibrary::GameLockGuard lock;
            int width = 0;
            int height = 0;
            app->GetScreenSize(width, height);
            EXPECT_EQ(c.width, width) << "the window";
            EXPECT_EQ(c.width, Gamespace::GetResolution().width) << "the game's layout";
            EXPECT_EQ(c.height, Gamespace::GetResolution().height);
            // The start screen's buttons lie whole on the screen, apart.
            const ControlLibrary::VORect play = StartScreen().GetPlayButton()->GetAbsoluteRect();
            const ControlLibrary::VORect quit = StartScreen().GetQuitButton()->GetAbsoluteRect();
            for (const ControlLibrary::VORect& button : {play, quit})
            {
                EXPECT_GE(button.x, 0);
                EXPECT_GE(button.y, 0);
                EXPECT_LE(button.x + button.width, c.width);
                EXPECT_LE(button.y + button.height, c.height);
            }
            EXPECT_TRUE(quit.x >= play.x + play.width || quit.y + quit.height <= play.y);
        }
        StopGame();
        EXPECT_EQ(c.file, GameDataTest::ReadBytes(folder.Path("resolution.opt")));
    }
}

} // namespace
