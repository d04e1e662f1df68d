// Tests of "zadi-tool eff info": the game's own effect files, damaged files and bad arguments,
// against the real binary.
// SPDX-License-Identifier: MIT
#include "framework/images/image_lib.h"
#include "framework/images/png_writer.h"
#include "tests/framework/pak_test_util.h"
#include "tests/tools/pak_image_tool_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using PakTestUtil::ScratchDir;
using ToolRunner::IsOneLineError;
using ToolRunner::RunTool;
using ToolRunner::ToolResult;

// Copies the text's characters into a byte vector for dir.Write, without a terminating zero.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Each test gets its own scratch folder holding a 2 x 2 picture a.png, and a header text with CRLF
// line ends that names that picture and an 8 x 6 frame size.
class EffTool : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Lumo::ImageLib::Image picture(2, 2);
        picture.bits.assign(4, 0xFF336699);
        dir.Write("a.png", Lumo::ImageLib::EncodePng(picture));
        // The picture is named by its full scratch path, so the tool finds it from any folder, and
        // the expected output can quote that same path.
        header = "[animation]\r\nimage=\"" + dir.Path("a.png") + "\"\r\nframe_w=8\r\nframe_h=6\r\n";
    }

    // The tool always runs with the scratch folder as its working folder.
    ToolResult Run(const std::vector<std::string>& args) { return RunTool(args, dir.Path("")); }

    ScratchDir dir;
    std::string header;
};

TEST_F(EffTool, TheGamesEffectFilesLoadFromItsPackage)
{
    // The test environment must set ZADI_BINARY_DIR; without it the assertion ends the test before
    // a path is built from null.
    const char* binary = std::getenv("ZADI_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    const std::string package = std::string(binary) + "/game/data.pak";
    // Each of the three effects is checked on its own, and SCOPED_TRACE labels any failure with
    // its name.
    for (const char* name : {"effects/boom.eff", "effects/t2g.eff", "effects/g2j.eff"})
    {
        SCOPED_TRACE(name);
        // The frame pictures are named relative to the game folder, as the game reads them.
        const ToolResult result = Run({"eff", "info", "-pak", package, name});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("animations 1\n"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("autohide yes"), std::string::npos) << result.out;
        // No "(missing)" means every frame picture of the effect was found.
        EXPECT_EQ(result.out.find("(missing)"), std::string::npos) << result.out;
    }
}

TEST_F(EffTool, PrintsEveryAnimationWithItsFrames)
{
    // The first frame has no time= and takes the effect's 40 ms; the second sets its own 55 ms.
    dir.Write("fx.eff", Bytes(header + "[effect]=\"pop\"\r\ntime=40\r\n[frame]\r\nindex=0\r\n"
                                       "[frame]\r\nindex=1\r\ntime=55\r\n"));
    const ToolResult result = Run({"eff", "info", dir.Path("fx.eff")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string picture = dir.Path("a.png");
    // Compared whole; "autohide no" because the file has no autohide key.
    EXPECT_EQ(result.out, "image \"" + picture + "\"\nframe 8 x 6\nanimations 1\n" +
                              "animation 0 \"pop\": autohide no, time 40 ms, 2 frames\n" +
                              "  frame 0: index 0, 40 ms, \"" + picture + "\"\n" +
                              "  frame 1: index 1, 55 ms, \"" + picture + "\"\n");
}

TEST_F(EffTool, FailuresExitWithOneLineAndCode)
{
    // empty.eff lacks the "[animation]" marker, partial.eff's second effect "b" gives neither it
    // nor its frame a time, and lost.eff names a picture that does not exist; none.eff and
    // none.pak are never written.
    dir.Write("empty.eff", Bytes("nothing here"));
    dir.Write("partial.eff", Bytes(header + "[effect]=\"a\"\r\ntime=5\r\n[effect]=\"b\"\r\n"
                                            "[frame]\r\nindex=0\r\n"));
    dir.Write("lost.eff", Bytes(header + "[effect]=\"a\"\r\ntime=5\r\n[frame]\r\nindex=0\r\n"
                                         "image=\"no/such/picture.png\"\r\n"));
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        const char* said;
    };
    // Bad input exits with 1; a missing argument, an unknown subcommand or an unknown option exits
    // with 2.
    const Case cases[] = {
        {{"eff", "info", dir.Path("empty.eff")}, 1, "no \"[animation]\" marker"},
        {{"eff", "info", dir.Path("none.eff")}, 1, "cannot open"},
        {{"eff", "info", dir.Path("partial.eff")}, 1, "effect 2 \"b\" frame 1 has no time="},
        {{"eff", "info", dir.Path("lost.eff")}, 1, "1 picture(s)"},
        {{"eff", "info", "-pak", dir.Path("none.pak"), dir.Path("empty.eff")},
         1,
         "cannot add package"},
        {{"eff", "info"}, 2, "usage"},
        {{"eff", "show", dir.Path("empty.eff")}, 2, "usage"},
        {{"eff", "info", "-pak"}, 2, "usage"},
        {{"eff", "info", "-v", dir.Path("empty.eff")}, 2, "usage"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.back());
        const ToolResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // Every failure, whether usage or input, writes exactly one error line.
        EXPECT_TRUE(IsOneLineError(result.err)) << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
}

} // namespace
