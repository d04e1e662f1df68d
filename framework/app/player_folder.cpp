// Where the game's data is read from and where the player's own files live.
// SPDX-License-Identifier: MIT
#include "framework/app/player_folder.h"
#include "framework/text/translation.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace Lumo
{

namespace
{

// The player's files a game folder may hold: the option files, and every file
// of save/ (the player files and whatever the player list keeps beside them).
std::vector<std::string> PlayerFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // The error_code overloads make a missing file or save folder give fewer names instead of
    // throwing; the directory walk stops at its first error.
    std::error_code error;
    for (const char* name : {"options.opt", "resolution.opt"})
    {
        if (fs::is_regular_file(fs::path(folder) / name, error))
        {
            names.emplace_back(name);
        }
    }
    for (fs::directory_iterator it(fs::path(folder) / "save", error), end; !error && it != end;
         it.increment(error))
    {
        if (it->is_regular_file(error))
        {
            names.push_back("save/" + it->path().filename().string());
        }
    }
    return names;
}

// Copies one small file so that the target is either absent or whole: a
// temporary file, flushed, renamed into place. False with the reason.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& reason)
{
    std::ifstream in(from, std::ios::binary);
    // Reading to the end sets eofbit along with failbit, so only a stream that stopped before the
    // end counts as unreadable, such as a file that could not be opened.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
    {
        reason = "cannot read " + from.string();
        return false;
    }
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    // The process id in the temporary name keeps two running copies of the game from writing the
    // same temporary file.
    const fs::path temporary = to.string() + ".copy-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        reason = "cannot write " + to.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    // A short write goes on from where it stopped; a write that returns zero or fails ends the
    // loop with written short, which fails the copy.
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
        {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // errno is kept here because fsync and close below may overwrite the error the write left.
    const int writeErrno = errno;
    const bool complete = written == bytes.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // rename replaces the target in one step, so a reader sees either the old file or the whole
    // new one; on any failure the temporary file is removed.
    if (!complete || !closed || ::rename(temporary.c_str(), to.c_str()) != 0)
    {
        reason =
            "cannot write " + to.string() + ": " + std::strerror(complete ? errno : writeErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string WithoutFinalSlash(std::string folder)
{
    // Keeps a lone slash: "/a/b//" becomes "/a/b", while "/" stays "/".
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    return folder;
}

struct State
{
    std::mutex mutex;
    std::string folder = ".";
    bool canSave = true;
    bool told = false; // the player has been (or is about to be) told once
    std::string notice;
};

State& GetState()
{
    // A function-local static, built on first use; the language guards its construction, so any
    // thread may be the first to ask.
    static State state;
    return state;
}

} // namespace

GameFolder FindGameFolder(const std::string& programFolder,
                          const std::string& installedDataFromProgram)
{
    std::error_code error;
    const fs::path program = programFolder.empty() ? fs::path(".") : fs::path(programFolder);
    // An empty installed path means there is no installed layout, so the program folder is used as
    // a portable game.
    if (fs::exists(program / "data.pak", error) || installedDataFromProgram.empty())
    {
        return {program.string(), true};
    }
    // For a program folder "/opt/g/bin" and "../share/g", this gives "/opt/g/share/g".
    const fs::path installed = (program / installedDataFromProgram).lexically_normal();
    if (fs::exists(installed / "data.pak", error))
    {
        return {WithoutFinalSlash(installed.string()), false};
    }
    return {program.string(), true};
}

bool IsWritableFolder(const std::string& folder)
{
    static std::atomic<unsigned> probeCount{0};
    // The process id and a counter make each probe name distinct across processes and across
    // threads of this one; O_EXCL refuses an existing file rather than reuse it.
    const std::string probe = (fs::path(folder) / (".write-probe-" + std::to_string(::getpid()) +
                                                   "-" + std::to_string(probeCount++)))
                                  .string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        return false;
    }
    // One byte: a full disk refuses it even where an empty file still fits.
    const bool written = ::write(fd, "", 1) == 1;
    ::close(fd);
    ::unlink(probe.c_str());
    return written;
}

PlayerFolderChoice ChoosePlayerFolder(const GameFolder& game, const std::string& perUserFolder,
                                      const std::function<bool(const std::string&)>& isWritable)
{
    PlayerFolderChoice choice;
    // A portable game keeps its files beside the program while that folder can be written, and
    // nothing is copied then.
    if (game.portable && isWritable(game.path))
    {
        choice.folder = game.path;
        choice.portable = true;
        return choice;
    }

    const std::string perUser = WithoutFinalSlash(perUserFolder);
    std::error_code error;
    if (!perUser.empty())
    {
        // Created before the probe, since a folder that does not exist yet cannot be written into.
        fs::create_directories(perUser, error);
    }
    if (!perUser.empty() && isWritable(perUser))
    {
        choice.folder = perUser;
        std::vector<std::string> notCopied;
        std::string reason;
        for (const std::string& name : PlayerFilesIn(game.path))
        {
            const fs::path target = fs::path(perUser) / name;
            if (fs::exists(target, error))
            {
                continue; // the per-user copy is the newer one: it is the one saved to
            }
            // A failed copy leaves the game folder's file where it was and only adds its name to
            // the list; reason holds the latest failure.
            if (CopyWhole(fs::path(game.path) / name, target, reason))
            {
                choice.adopted.push_back(name);
            }
            else
            {
                notCopied.push_back(name);
            }
        }
        if (!notCopied.empty())
        {
            choice.notice = FillIn(TrUtf8("Some earlier progress in {1} could not be copied to {2} "
                                          "({3}). It is still there; nothing was removed."),
                                   {game.path, perUser, reason});
        }
        return choice;
    }

    // Nowhere to write: play with what can be read, and say so once.
    choice.folder = game.portable || perUser.empty() ? game.path : perUser;
    choice.portable = choice.folder == game.path && game.portable;
    choice.canSave = false;
    choice.notice = FillIn(TrUtf8("Your progress cannot be saved: the folder {1} cannot be "
                                  "written. You can still play."),
                           {choice.folder});
    return choice;
}

void SetPlayerFolder(const PlayerFolderChoice& choice)
{
    State& state = GetState();
    std::scoped_lock lock(state.mutex);
    state.folder = choice.folder.empty() ? "." : choice.folder;
    state.canSave = choice.canSave;
    state.notice = choice.notice;
    // A start-up notice marks the player as told, so a later save failure adds no second notice;
    // without one, the first ReportPlayerFilesNotSaved raises it.
    state.told = !choice.notice.empty();
}

std::string GetPlayerFolder()
{
    State& state = GetState();
    std::scoped_lock lock(state.mutex);
    return state.folder;
}

std::string PlayerFilePath(const std::string& name)
{
    return GetPlayerFolder() + "/" + name;
}

bool CanSaveProgress()
{
    State& state = GetState();
    std::scoped_lock lock(state.mutex);
    return state.canSave;
}

void ReportPlayerFilesNotSaved(const std::string& reason)
{
    State& state = GetState();
    std::scoped_lock lock(state.mutex);
    // told stays set after the notice is taken, so every report after the first is dropped.
    if (state.told)
    {
        return;
    }
    state.told = true;
    state.notice =
        FillIn(TrUtf8("Your progress could not be saved ({1}). You can still play."), {reason});
}

std::string TakePlayerFolderNotice()
{
    State& state = GetState();
    std::scoped_lock lock(state.mutex);
    // Leaves an empty notice behind, so a second call returns empty until a new notice is set.
    return std::exchange(state.notice, std::string());
}

} // namespace Lumo
