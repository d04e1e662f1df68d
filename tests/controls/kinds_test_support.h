// Fixture of the object-kind tests: a block font with known metrics, the game's generated fonts,
// sounds that log, and helpers to route input and read the screen. SPDX-License-Identifier: MIT
#pragma once

#include "controls_test_support.h"

#include "controls/font.h"
#include "controls/sound.h"
#include "framework/fonts/image_font.h"
#include "framework/graphics/graphics.h"
#include "framework/images/image_loader.h"
#include "framework/pak/pak_interface.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace ControlLibrary
{

// Readable values in failure messages.
inline void PrintTo(const VORect& rect, std::ostream* out)
{
    *out << "VORect(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height
         << ")";
}

inline void PrintTo(const VOSize& size, std::ostream* out)
{
    *out << "VOSize(" << size.width << ", " << size.height << ")";
}

} // namespace ControlLibrary

namespace KindsTest
{

using namespace ControlLibrary;

// Metrics of the block font.
constexpr int kBlockAdvance = 10;
constexpr int kBlockHeight = 20;
constexpr int kBlockAscent = 15;

// A font whose every character but the space paints a solid block: 8 pixels
// wide (one pixel in from each side of its 10-pixel advance) from the
// ascent line down to the baseline. Placement shows on pixels exactly.
class BlockFont : public Lumo::Font
{
  public:
    BlockFont()
    {
        ascent = kBlockAscent;
        height = kBlockHeight;
    }
    int StringWidth(std::string_view text) override
    {
        return static_cast<int>(text.size()) * kBlockAdvance;
    }
    void DrawString(Lumo::Graphics* g, int x, int y, std::string_view text,
                    const Lumo::Color& color, const Lumo::Rect& clipRect) override
    {
        (void)clipRect; // the context handed in clips already
        g->SetColor(color);
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] != ' ')
            {
                g->FillRect(x + static_cast<int>(i) * kBlockAdvance + 1, y - kBlockAscent,
                            kBlockAdvance - 2, kBlockAscent);
            }
        }
    }
    std::unique_ptr<Lumo::Font> Duplicate() const override
    {
        return std::make_unique<BlockFont>(*this);
    }
};

// A font layer's picture from the package layer.
inline std::shared_ptr<Lumo::Image> LoadLayerImage(const std::string& path)
{
    const Lumo::ImageLib::ImagePtr decoded = Lumo::ImageLib::LoadImageFile(path, false);
    if (decoded == nullptr)
    {
        return nullptr;
    }
    auto image = std::make_shared<Lumo::MemoryImage>();
    image->SetBits(decoded->bits.data(), decoded->width, decoded->height);
    return image;
}

// The fake services, with fonts: "block" is the block font; "fonts/..."
// names load the game's generated descriptors from the built data package.
class FontServices : public ControlsTest::FakeServices
{
  public:
    std::unique_ptr<Lumo::Font> LoadFont(const std::string& descriptorName) override
    {
        if (descriptorName == "block")
        {
            return std::make_unique<BlockFont>();
        }
        auto font = std::make_unique<Lumo::ImageFont>(descriptorName, LoadLayerImage);
        if (!font->IsLoaded())
        {
            return nullptr;
        }
        return font;
    }
};

// The factory fixture with font services. Fonts and sounds made here are
// given back before the factory goes.
class KindsFixture : public ControlsTest::FactoryFixture
{
  protected:
    void SetUp() override
    {
        timeSystem = TimeLibrary::CreateTimeSystem();
        auto fake = std::make_unique<FontServices>();
        services = fake.get();
        ASSERT_NE(CreateFactory(std::move(fake)), nullptr);
        factory = GetFactoryImpl();
        screen = std::make_unique<Lumo::MemoryImage>(320, 240);
    }

    void TearDown() override
    {
        for (IFont* font : fonts)
        {
            factory->ReleaseFont(font);
        }
        for (ISound* sound : sounds)
        {
            factory->ReleaseSound(sound);
        }
        ControlsTest::FactoryFixture::TearDown();
        pak.reset();
    }

    // The built game's data package, for tests of the generated fonts.
    // False (the caller skips) when the game data has not been built.
    bool OpenGameData()
    {
        const char* binaryDir = std::getenv("ZADI_BINARY_DIR");
        const std::string path =
            std::string(binaryDir != nullptr ? binaryDir : ".") + "/game/data.pak";
        pak = std::make_unique<Lumo::PakInterface>();
        return pak->AddPakFile(path);
    }

    IFont* LoadFont(const std::string& name)
    {
        IFont* font = factory->CreateFont();
        if (font != nullptr && !font->Load(name))
        {
            factory->ReleaseFont(font);
            return nullptr;
        }
        fonts.push_back(font);
        return font;
    }

    IFont* BlockFontHandle() { return LoadFont("block"); }

    // A sound effect whose plays the fake music interface logs.
    ISound* MakeSound(const std::string& file)
    {
        ISound* sound = factory->CreateSound(true);
        (void)sound->Load(file);
        sounds.push_back(sound);
        return sound;
    }

    // Pointer moves, presses and releases through the factory's routing.
    void MoveTo(int x, int y)
    {
        services->pointer = VOPoint(x, y);
        factory->PointerMove(x, y);
    }
    void PressAt(int x, int y, int button = 0)
    {
        MoveTo(x, y);
        factory->MouseDown(x, y, button, 1);
    }
    void ReleaseAt(int x, int y)
    {
        MoveTo(x, y);
        factory->MouseUp(x, y, 0, 1);
    }
    void ClickAt(int x, int y)
    {
        PressAt(x, y);
        factory->MouseUp(x, y, 0, 1);
    }

    // Clears the screen to a colour no kind uses, then draws one frame.
    void ClearScreen(std::uint32_t argb = 0xFF102030u)
    {
        std::uint32_t* bits = screen->GetBits();
        std::fill(bits, bits + screen->GetWidth() * screen->GetHeight(), argb);
        screen->BitsChanged();
    }

    static std::uint32_t Opaque(const VOColor& color)
    {
        return 0xFF000000u | (std::uint32_t(color.red) << 16) | (std::uint32_t(color.green) << 8) |
               std::uint32_t(color.blue);
    }

    // How many pixels of the rect have exactly this value.
    int CountPixels(const VORect& rect, std::uint32_t argb) const
    {
        int count = 0;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
        {
            for (int x = rect.x; x < rect.x + rect.width; ++x)
            {
                count += Pixel(x, y) == argb ? 1 : 0;
            }
        }
        return count;
    }

    // The smallest rect holding every pixel of exactly that value; empty
    // when there is none.
    VORect InkBounds(std::uint32_t ink) const
    {
        int left = screen->GetWidth(), top = screen->GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < screen->GetHeight(); ++y)
        {
            for (int x = 0; x < screen->GetWidth(); ++x)
            {
                if (Pixel(x, y) == ink)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right < 0)
        {
            return VORect();
        }
        return VORect(left, top, right - left + 1, bottom - top + 1);
    }

    std::vector<IFont*> fonts;
    std::vector<ISound*> sounds;
    std::unique_ptr<Lumo::PakInterface> pak;
};

} // namespace KindsTest
