// Whole-file reads and atomic replacement on the real file system.
// SPDX-License-Identifier: MIT
#include "framework/platform/atomic_file.h"
#include "temp_folder_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Fixture that gives each test the temporary folder and the FilesInFolder count inherited from
// TempFolderTest; the counts below prove that no stray file stays in that folder.
class AtomicFileTest : public FrameworkTest::TempFolderTest
{
  protected:
    // Joins a name onto the fixture's folder. Path("") followed by "/" forms a path that ends in a
    // separator and so names no file, which the refusal test relies on.
    std::string Path(const char* name) const { return (folder / name).string(); }
};

// Copies the characters byte for byte, so expected contents can be written as text.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndKeepsItsPermissions)
{
    const std::string path = Path("options.opt");
    // The first contents are longer than the second, so reading back exactly "second" shows the
    // file was replaced whole and no tail of the old bytes was left.
    ASSERT_TRUE(Lumo::WriteFileAtomically(path, Bytes("first, and longer")));
    // Gives the file a distinctive mode, so the check after the replacement shows that the new
    // file carries the old file's permission bits.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(Lumo::WriteFileAtomically(path, Bytes("second"), &error)) << error;

    const Lumo::FileBytes read = Lumo::ReadFileBytes(path);
    ASSERT_EQ(read.status, Lumo::ReadStatus::Ok);
    EXPECT_EQ(read.bytes, Bytes("second"));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masks off the file-type bits of st_mode and compares only the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesInFolder(), 1); // no temporary file left behind
    // The second argument caps how many bytes are read: a cap of 3 on "second" gives "sec".
    EXPECT_EQ(Lumo::ReadFileBytes(path, 3).bytes, Bytes("sec"));
}

TEST_F(AtomicFileTest, RefusedWritesSayWhyAndLeaveNothingBehind)
{
    // A directory at the target path, which a write must refuse to replace; it is also the one
    // entry expected in the folder at the end.
    fs::create_directories(folder / "a folder");
    // Each case pairs a refused path with a word its error must contain: a missing parent folder
    // stops the temporary file from being made, the directory cannot be replaced, and a trailing
    // separator leaves no file name.
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {Path("missing") + "/file", "temporary"},
        {Path("a folder"), "replace"},
        {Path("") + "/", "no file name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(Lumo::WriteFileAtomically(c.path, Bytes("data"), &error));
        // The reason is matched as a substring, so the wording around it may change without
        // breaking the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(FilesInFolder(), 1); // only "a folder"
}

TEST_F(AtomicFileTest, ReadsTellMissingFromUnreadable)
{
    // A name that does not exist gives Missing, while a directory gives Failed with a message, so
    // callers can tell absence apart from an error.
    EXPECT_EQ(Lumo::ReadFileBytes(Path("none")).status, Lumo::ReadStatus::Missing);
    const Lumo::FileBytes folderRead = Lumo::ReadFileBytes(folder.string());
    EXPECT_EQ(folderRead.status, Lumo::ReadStatus::Failed);
    EXPECT_FALSE(folderRead.message.empty());
}

// A pipe with no writer, an endless device, or a link to one: nothing is read
// and nothing waits.
TEST_F(AtomicFileTest, OnlyRegularFilesAreRead)
{
    // A FIFO that no one writes to; the test expects a NotRegular result and not a wait.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    // Both names are symbolic links, so the type check is applied to the target the link points at
    // and not to the link itself.
    fs::create_symlink("/dev/zero", Path("endless"));
    fs::create_symlink(Path("pipe"), Path("link to pipe"));
    for (const char* name : {"pipe", "endless", "link to pipe"})
    {
        SCOPED_TRACE(name);
        const Lumo::FileBytes read = Lumo::ReadFileBytes(Path(name));
        EXPECT_EQ(read.status, Lumo::ReadStatus::NotRegular);
        EXPECT_TRUE(read.bytes.empty());
        // Matched as a substring, with the full message printed when the match fails.
        EXPECT_NE(read.message.find("not a regular file"), std::string::npos) << read.message;
    }
}

} // namespace
