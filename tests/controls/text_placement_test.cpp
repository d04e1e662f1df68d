// Text placement of the drawing services on pixels, with a font the game ships.
// SPDX-License-Identifier: MIT
#include "controls/font.h"
#include "controls_test_support.h"
#include "framework/pak/pak_interface.h"

#include <cstdlib>
#include <filesystem>

namespace ControlsTest
{

class TextPlacementTest : public FactoryFixture
{
  protected:
    void SetUp() override
    {
        const char* binary = std::getenv("ZADI_BINARY_DIR");
        const std::string pakPath =
            std::string(binary != nullptr ? binary : "..") + "/game/data.pak";
        if (!std::filesystem::exists(pakPath))
        {
            GTEST_SKIP() << "no " << pakPath << " (build the game data first)";
        }
        ASSERT_TRUE(pak.AddPakFile(pakPath));
        FactoryFixture::SetUp();
        services->realFonts = true;
    }

    // Rows holding any lit pixel, from the top: first and last.
    std::pair<int, int> InkRows() const
    {
        int first = -1;
        int last = -1;
        for (int y = 0; y < screen->GetHeight(); ++y)
        {
            for (int x = 0; x < screen->GetWidth(); ++x)
            {
                if ((Pixel(x, y) & 0x00FFFFFF) != 0)
                {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        }
        return {first, last};
    }

    // A kind that writes one text with the drawing services at its position.
    class TextProbe : public VisibleObject_impl
    {
      public:
        using VisibleObject_impl::VisibleObject_impl;
        void DrawWhole() override
        {
            factory.DrawText("Hgjy", font, GetAbsolutePosition(), 0, vertical,
                             VOColor(255, 255, 255));
        }
        VORect GetDrawnBounds() const override { return VORect(0, 0, 320, 240); }
        int font = -1;
        int vertical = 0;
    };

    Lumo::PakInterface pak;
};

TEST_F(TextPlacementTest, TextStaysInsideTheBoxItsAlignmentNames)
{
    int index = factory->LoadFontEntry("fonts/Sylfaen20.txt");
    ASSERT_GE(index, 0);
    const int height = factory->GetFontHeight(index);
    ASSERT_GT(height, 0);
    struct Case
    {
        int vertical;
        int top; // of the box the text must fit
    };
    for (const Case c : {Case{0, 100}, Case{1, 100 - height / 2}, Case{2, 100 - height}})
    {
        SCOPED_TRACE(c.vertical);
        std::pair<int, int> rows;
        {
            IBridgeToVO* handle = factory->Register(std::make_unique<TestBridge<TextProbe>>(
                std::make_unique<TextProbe>(*factory, factory->AllocateObjectId())));
            auto& probe = static_cast<TextProbe&>(handle->GetImpl());
            probe.font = index;
            probe.vertical = c.vertical;
            handle->GetVisibleObject()->SetPosition(20, 100);
            handle->GetVisibleObject()->SetVisible(true);
            DrawFrame();
            rows = InkRows();
            IVisibleObject* probeObject = handle->GetVisibleObject();
            factory->ReleaseVO(probeObject);
            DrawFrame(); // repaints its area black
        }
        const auto [first, last] = rows;
        ASSERT_GE(first, 0) << "nothing drawn";
        // Glyph shadows may reach a pixel or two past the line box.
        EXPECT_GE(first, c.top - 2);
        EXPECT_LE(last, c.top + height + 2) << "descenders stay inside the line";
        EXPECT_LE(first, c.top + height / 3) << "capitals start near the top of the line";
    }
    factory->ReleaseFontEntry(index);
}

} // namespace ControlsTest
