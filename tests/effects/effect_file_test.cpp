// Tests of the effect description reader: the parsing rules as a table of files, and the chunked
// reading through the package layer.
// SPDX-License-Identifier: MIT
#include "effects/effect_file.h"
#include "framework/pak/pak_interface.h"
#include "tests/framework/pak_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using EffectLibrary::EffectFileResult;
using EffectLibrary::ParseEffectText;

// A complete header: picture fx/all.png with 64 by 48 frames. With() puts it before each case's
// sections.
constexpr const char* kHeader =
    "[animation]\r\nimage=\"fx/all.png\"\r\nframe_w=64\r\nframe_h=48\r\n";

// One animation as the test expects it: name, auto-hide, default time, playable, and its frames
// as "time:image" pairs.
struct ExpectedAnimation
{
    std::string name;
    bool autoHide;
    // -1 when the section has no time= and no frame supplies one, as for the nameless section.
    int defaultTimeMs;
    // False for a nameless section and for a section that holds a damaged frame.
    bool playable;
    std::vector<std::string> frames;
};

struct ParseCase
{
    const char* what;
    std::string text;
    bool loaded;
    std::vector<ExpectedAnimation> animations;
};

// Turns each frame into "time:image", for example "70:fx/1.png". A damaged frame shows as "-1:",
// with no time and an empty path.
std::vector<std::string> FrameSummary(const EffectLibrary::EffectAnimation& animation)
{
    std::vector<std::string> frames;
    for (const EffectLibrary::EffectFrame& frame : animation.frames)
    {
        frames.push_back(std::to_string(frame.timeMs) + ":" + frame.imagePath);
    }
    return frames;
}

std::string With(const std::string& body)
{
    return kHeader + body;
}

// Rules the table pins down. Frame times of 0, negative or not a number fall back to the section's
// time, while " +15x" reads as 15. Numbers are clamped to 32767. autohide is on only when its
// value starts with 1. A key with nothing after it is absent. A NUL ends a value. A damaged frame
// stops reading: in the first section nothing loads, and in a later one the sections read so far
// are kept.
const ParseCase kParseCases[] = {
    {"a file as the game ships it",
     With("\r\n[effect]=\"boom\"\r\nautohide=1\r\ntime=70\r\n[frame]\r\nindex=0\r\ntime=70\r\n"
          "image=\"fx/1.png\"\r\n[frame]\r\nindex=1\r\ntime=80\r\nimage=\"fx/2.png\"\r\n"),
     true,
     {{"boom", true, 70, true, {"70:fx/1.png", "80:fx/2.png"}}}},
    {"no [animation] marker",
     "image=\"a.png\"\r\nframe_w=1\r\nframe_h=1\r\n[effect]=\"a\"\r\n",
     false,
     {}},
    {"no [effect] section", kHeader, false, {}},
    {"header without image=",
     "[animation]\r\nframe_w=1\r\nframe_h=1\r\n[effect]=\"a\"\r\n",
     false,
     {}},
    {"header without frame_h=",
     "[animation]\r\nimage=\"a\"\r\nframe_w=1\r\n[effect]=\"a\"\r\n",
     false,
     {}},
    {"header frame_w= not a number",
     "[animation]\r\nimage=\"a\"\r\nframe_w=wide\r\nframe_h=1\r\n[effect]=\"a\"\r\n",
     false,
     {}},
    {"only section without any time= and a frame without one",
     With("[effect]=\"a\"\r\n[frame]\r\nindex=0\r\n"),
     false,
     {}},
    {"section time= after its first frame: the first frame's time is the default",
     With("[effect]=\"a\"\r\n[frame]\r\nindex=0\r\ntime=30\r\n[frame]\r\nindex=1\r\n"),
     true,
     {{"a", false, 30, true, {"30:fx/all.png", "30:fx/all.png"}}}},
    {"a nameless second section stays in the list but cannot play",
     With("[effect]=\"a\"\r\ntime=10\r\n[frame]\r\nindex=0\r\n[effect]=\"\"\r\ntime=10\r\n"
          "[frame]\r\nindex=0\r\n[effect]=\"c\"\r\ntime=10\r\n"),
     true,
     {{"a", false, 10, true, {"10:fx/all.png"}}, {"", false, -1, false, {}}}},
    {"a damaged frame in a later section stops reading there",
     With("[effect]=\"a\"\r\ntime=10\r\n[frame]\r\nindex=0\r\n[effect]=\"b\"\r\n[frame]\r\n"
          "index=0\r\ntime=5\r\n[frame]\r\ntime=5\r\n[effect]=\"c\"\r\ntime=10\r\n"),
     true,
     {{"a", false, 10, true, {"10:fx/all.png"}}, {"b", false, 5, false, {"5:fx/all.png", "-1:"}}}},
    {"a damaged frame in the first section loads nothing",
     With("[effect]=\"a\"\r\ntime=10\r\n[frame]\r\ntime=10\r\n[effect]=\"b\"\r\ntime=10\r\n"),
     false,
     {}},
    {"bare line feeds: numbers still end at the line feed",
     "[animation]\nimage=\"fx/all.png\"\nframe_w=64\nframe_h=48\n[effect]=\"a\"\nautohide=1\n"
     "time=25\n[frame]\nindex=0\n",
     true,
     {{"a", true, 25, true, {"25:fx/all.png"}}}},
    {"frame times of 0, negative or not a number count as absent",
     With("[effect]=\"a\"\r\ntime=40\r\n[frame]\r\nindex=0\r\ntime=0\r\n[frame]\r\nindex=1\r\n"
          "time=-20\r\n[frame]\r\nindex=2\r\ntime=soon\r\n[frame]\r\nindex=3\r\ntime= +15x\r\n"),
     true,
     {{"a",
       false,
       40,
       true,
       {"40:fx/all.png", "40:fx/all.png", "40:fx/all.png", "15:fx/all.png"}}}},
    {"numbers are kept within 16 bits",
     With("[effect]=\"a\"\r\ntime=99999999999999999999\r\n[frame]\r\nindex=123456789\r\n"),
     true,
     {{"a", false, 32767, true, {"32767:fx/all.png"}}}},
    {"autohide= only when its value starts with 1",
     With("[effect]=\"a\"\r\nautohide=0\r\ntime=5\r\n[effect]=\"b\"\r\nautohide=10\r\ntime=5\r\n"
          "[effect]=\"c\"\r\nautohide=\r\ntime=5\r\n"),
     true,
     {{"a", false, 5, true, {}}, {"b", true, 5, true, {}}, {"c", false, 5, true, {}}}},
    {"a key at the very end of the text is absent",
     With("[effect]=\"a\"\r\ntime=5\r\n[frame]\r\nindex="),
     false,
     {}},
    {"a quoted key at the very end of the text is absent", With("[effect]="), false, {}},
    {"a frame image= at the very end falls back to the header picture",
     With("[effect]=\"a\"\r\ntime=5\r\n[frame]\r\nindex=0\r\nimage="),
     true,
     {{"a", false, 5, true, {"5:fx/all.png"}}}},
    {"a NUL ends a value",
     With(std::string("[effect]=\"a\"\r\ntime=5\r\n[frame]\r\nindex=0\r\n") +
          std::string("image=\"x.png\0y\"", 14)),
     true,
     {{"a", false, 5, true, {"5:x.png"}}}},
    {"an unclosed quote runs to the carriage return",
     With("[effect]=\"a\r\ntime=5\r\n"),
     true,
     {{"a", false, 5, true, {}}}},
};

class EffectFileParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(EffectFileParseTest, ReadsAsTheRulesSay)
{
    const ParseCase& c = GetParam();
    const EffectFileResult result = ParseEffectText(c.text);
    // On a mismatch, the reader's own problem text is printed.
    ASSERT_EQ(result.loaded, c.loaded) << result.problem;
    // A file that fails must give back no animations and must say why.
    if (!c.loaded)
    {
        EXPECT_TRUE(result.description.animations.empty());
        EXPECT_FALSE(result.problem.empty());
        return;
    }
    // Every loaded case's header names fx/all.png at 64 by 48, including the case written with
    // bare line feeds.
    EXPECT_EQ(result.description.imagePath, "fx/all.png");
    EXPECT_EQ(result.description.frameWidth, 64);
    EXPECT_EQ(result.description.frameHeight, 48);
    ASSERT_EQ(result.description.animations.size(), c.animations.size());
    for (std::size_t i = 0; i < c.animations.size(); ++i)
    {
        const EffectLibrary::EffectAnimation& got = result.description.animations[i];
        const ExpectedAnimation& want = c.animations[i];
        SCOPED_TRACE("animation " + std::to_string(i));
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.autoHide, want.autoHide);
        EXPECT_EQ(got.defaultTimeMs, want.defaultTimeMs);
        EXPECT_EQ(got.playable, want.playable);
        EXPECT_EQ(FrameSummary(got), want.frames);
    }
    // A problem is reported exactly when the last animation read cannot play. So "b" with its
    // damaged frame loads with a problem, while a playable last section loads without one.
    EXPECT_EQ(result.problem.empty(), c.animations.back().playable);
}

// Cases are named case0, case1 and so on, by their place in kParseCases.
INSTANTIATE_TEST_SUITE_P(Files, EffectFileParseTest, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info)
                         { return "case" + std::to_string(info.index); });

TEST(EffectFileParseTest, SizesAreKeptWithinRange)
{
    const EffectFileResult result = ParseEffectText(
        "[animation]\r\nimage=\"a\"\r\nframe_w=-5\r\nframe_h=70000\r\n[effect]=\"a\"\r\n");
    ASSERT_TRUE(result.loaded);
    // Out-of-range sizes are clamped: -5 becomes 0 and 70000 becomes 32767.
    EXPECT_EQ(result.description.frameWidth, 0);
    EXPECT_EQ(result.description.frameHeight, 32767);
}

// Files on disk, read through the package layer in 512-byte chunks.
class EffectFileReadTest : public ::testing::Test
{
  protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        dir.Write(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return dir.Path(name);
    }

    // A valid file padded with blank lines before its last frame's index to exactly size bytes.
    static std::string PaddedTo(std::size_t size)
    {
        const std::string start = With("[effect]=\"a\"\r\ntime=5\r\n[frame]\r\n");
        const std::string end = "index=7";
        // The padding is made of line feeds, so the file ends in the value "7" with no line ending
        // after it. size must be at least start plus end, which holds for every size used.
        return start + std::string(size - start.size() - end.size(), '\n') + end;
    }

    Lumo::PakInterface pak;
    PakTestUtil::ScratchDir dir;
};

TEST_F(EffectFileReadTest, FilesOfWholeChunksEndingInAValueLoad)
{
    // The sizes put the file's last value just before, exactly at, and just after the 512 and 1024
    // byte chunk ends.
    for (std::size_t size : {511u, 512u, 513u, 1023u, 1024u, 1025u})
    {
        SCOPED_TRACE(size);
        const std::string text = PaddedTo(size);
        ASSERT_EQ(text.size(), size);
        const EffectFileResult result = EffectLibrary::ReadEffectFile(Write("fx.eff", text));
        ASSERT_TRUE(result.loaded) << result.problem;
        ASSERT_EQ(result.description.animations.at(0).frames.size(), 1u);
        EXPECT_EQ(result.description.animations[0].frames[0].index, 7);
    }
}

TEST_F(EffectFileReadTest, ANulEndsTheTextOfItsChunkOnly)
{
    // The first chunk's text stops at the NUL: the hidden section after it is never seen. The
    // second chunk is read as usual.
    std::string first = With("[effect]=\"a\"\r\ntime=5\r\n") + std::string(1, '\0') +
                        "[effect]=\"hidden\"\r\ntime=5\r\n";
    // Spaces pad the first part to exactly one 512-byte chunk, so section "b" starts the second
    // chunk.
    first.resize(512, ' ');
    const std::string second = "[effect]=\"b\"\r\ntime=9\r\n";
    const EffectFileResult result = EffectLibrary::ReadEffectFile(Write("fx.eff", first + second));
    ASSERT_TRUE(result.loaded) << result.problem;
    ASSERT_EQ(result.description.animations.size(), 2u);
    EXPECT_EQ(result.description.animations[0].name, "a");
    EXPECT_EQ(result.description.animations[1].name, "b");
}

TEST_F(EffectFileReadTest, MissingOrOverlongFilesLoadNothing)
{
    EffectFileResult missing = EffectLibrary::ReadEffectFile(dir.Path("none.eff"));
    EXPECT_FALSE(missing.loaded);
    // A missing file fails with a problem that mentions "cannot open".
    EXPECT_NE(missing.problem.find("cannot open"), std::string::npos);

    // One byte over kMaxEffectFileBytes is enough to be refused with a problem that mentions
    // "longer".
    const std::string huge = PaddedTo(EffectLibrary::kMaxEffectFileBytes + 1);
    EffectFileResult overlong = EffectLibrary::ReadEffectFile(Write("huge.eff", huge));
    EXPECT_FALSE(overlong.loaded);
    EXPECT_NE(overlong.problem.find("longer"), std::string::npos);
}

} // namespace
