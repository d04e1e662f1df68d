// Whole-file reads and crash-safe whole-file writes: settings, saves and option files.
// SPDX-License-Identifier: MIT
#include "framework/platform/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Lumo
{
namespace
{

// Builds messages of the form what 'path': reason, where the reason is the text for the error
// number.
std::string Describe(const std::string& what, const std::string& path, int error)
{
    return what + " '" + path + "': " + std::strerror(error);
}

// Lets every function take a null error pointer and skip the message.
void SetError(std::string* error, std::string message)
{
    if (error != nullptr)
    {
        *error = std::move(message);
    }
}

// Closes a descriptor on every path out of a scope unless it was handed on.
class FileDescriptor
{
  public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    // Copying is deleted so that a descriptor is closed by one owner only.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
    }
    int Get() const { return fd; }
    // Closes now and reports the result: close can be where a delayed write
    // error (a full disk on a network file system) finally shows up.
    int Close()
    {
        const int result = ::close(fd);
        // Marked closed so that the destructor does not close the number a second time.
        fd = -1;
        return result;
    }

  private:
    int fd;
};

// For example, "saves/a.dat" gives "saves", "/a.dat" gives "/" and "a.dat" gives ".".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A path ending in "/" gives an empty base name, which WriteFileAtomically refuses.
std::string BaseNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write may take only part of the buffer, so this loops until all of it is written, retrying when
// a signal interrupts the call.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        if (written == 0)
        {
            // A write of zero bytes sets no error number, so EIO is set to give the caller's
            // message a cause.
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFolder(const std::string& folder, std::string* error)
{
    // Flushing the folder is what makes the rename itself survive a crash.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        SetError(error, Describe("cannot open the folder", folder, errno));
        return false;
    }
    FileDescriptor dir(fd);
    // Some file systems cannot flush a folder at all; for them the rename is
    // as durable as it gets.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != ENOTSUP)
    {
        SetError(error, Describe("cannot flush the folder", folder, errno));
        return false;
    }
    return true;
}

// Shared by every thread. fetch_add hands each attempt a distinct number within the process, and
// the process id keeps separate processes apart.
std::atomic<unsigned> temporaryCounter{0};

constexpr const char* kTemporarySuffix = ".tmp";

// The writer's process id of a temporary file name (".<target>.<pid>.<counter>.tmp"),
// or 0 when the name is not one of ours.
pid_t TemporaryWriter(const std::string& name)
{
    // For example, ".save.dat.1234.7.tmp" gives the stem ".save.dat.1234.7", the counter "7" and
    // the pid "1234", so the result is 1234.
    const std::size_t suffix = std::strlen(kTemporarySuffix);
    if (name.size() <= suffix + 1 || name[0] != '.' ||
        name.compare(name.size() - suffix, suffix, kTemporarySuffix) != 0)
    {
        return 0;
    }
    const std::string stem = name.substr(0, name.size() - suffix);
    const std::size_t counterDot = stem.rfind('.');
    // counterDot and pidDot at 0 would mean the name has no target part, as in ".1234.7.tmp".
    if (counterDot == std::string::npos || counterDot == 0)
    {
        return 0;
    }
    const std::size_t pidDot = stem.rfind('.', counterDot - 1);
    if (pidDot == std::string::npos || pidDot == 0)
    {
        return 0;
    }
    const std::string counter = stem.substr(counterDot + 1);
    const std::string pid = stem.substr(pidDot + 1, counterDot - pidDot - 1);
    const auto allDigits = [](const std::string& text)
    {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // At most 9 digits keeps the value within the range atoi can return.
    if (!allDigits(counter) || !allDigits(pid) || pid.size() > 9)
    {
        return 0;
    }
    return static_cast<pid_t>(std::atoi(pid.c_str()));
}

} // namespace

std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder)
{
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
    {
        return removed;
    }
    // The "." and ".." entries and other files give writer 0 and are never removed.
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        const pid_t writer = TemporaryWriter(name);
        // A writer that still runs may be about to rename its file.
        const bool writerGone = writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH;
        if (writerGone && ::unlink((folder + "/" + name).c_str()) == 0)
        {
            removed.push_back(name);
        }
    }
    ::closedir(dir);
    return removed;
}

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes)
{
    FileBytes result;
    int fd = -1;
    do
    {
        // Non-blocking: opening a named pipe would otherwise wait for a
        // writer that never comes. Regular files read the same either way.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        if (result.status == ReadStatus::Failed)
        {
            result.message = Describe("cannot open", path, errno);
        }
        return result;
    }
    FileDescriptor file(fd);
    struct stat info
    {
    };
    // fstat checks the descriptor that will be read, so the type checks below apply to the very
    // file opened.
    if (::fstat(file.Get(), &info) != 0)
    {
        result.status = ReadStatus::Failed;
        result.message = Describe("cannot read", path, errno);
        return result;
    }
    if (S_ISDIR(info.st_mode))
    {
        result.status = ReadStatus::Failed;
        result.message = Describe("cannot read", path, EISDIR);
        return result;
    }
    if (!S_ISREG(info.st_mode))
    {
        // A device or a pipe may never end; none of them holds our data.
        result.status = ReadStatus::NotRegular;
        result.message = "'" + path + "' is not a regular file";
        return result;
    }
    std::uint8_t chunk[4096];
    while (result.bytes.size() < maxBytes)
    {
        // want never exceeds what is left of maxBytes. For example, a limit of 10000 reads 4096,
        // 4096 and then 1808 bytes. A limit of 0 reads nothing and still reports Ok.
        const std::size_t want = std::min(sizeof chunk, maxBytes - result.bytes.size());
        const ssize_t got = ::read(file.Get(), chunk, want);
        if (got < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            result.status = ReadStatus::Failed;
            result.message = Describe("cannot read", path, errno);
            // Cleared so that a failed read never hands back part of the file.
            result.bytes.clear();
            return result;
        }
        if (got == 0)
        {
            break;
        }
        result.bytes.insert(result.bytes.end(), chunk, chunk + got);
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error)
{
    const std::string folder = FolderOf(path);
    const std::string base = BaseNameOf(path);
    if (base.empty())
    {
        SetError(error, "cannot write '" + path + "': no file name");
        return false;
    }

    // Keep the permissions the player (or an installer) gave the old file.
    struct stat old
    {
    };
    // stat follows links, so the permissions kept are those of the file the path leads to.
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode))
    {
        SetError(error, Describe("cannot replace", path, EISDIR));
        return false;
    }

    std::string temporary;
    int fd = -1;
    // O_EXCL never opens an existing file, so a name left by an earlier process with the same id
    // gives EEXIST and the next counter is tried. EINTR also retries, and any other error stops
    // after the first attempt.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        temporary = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
                    std::to_string(temporaryCounter.fetch_add(1)) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
        {
            break;
        }
    }
    if (fd < 0)
    {
        SetError(error, Describe("cannot create a temporary file for", path, errno));
        return false;
    }

    FileDescriptor file(fd);
    const auto fail = [&](const char* what)
    {
        // errno is saved first because close and unlink below may overwrite it.
        const int cause = errno;
        // Skipped after a successful Close, which has already set the descriptor to -1.
        if (file.Get() >= 0)
        {
            file.Close();
        }
        ::unlink(temporary.c_str());
        SetError(error, Describe(what, path, cause));
        return false;
    };
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    if (hadOld && ::fchmod(file.Get(), old.st_mode & 07777) != 0)
    {
        return fail("cannot set the permissions for");
    }
    if (!WriteAll(file.Get(), bytes))
    {
        return fail("cannot write");
    }
    // The data must be on the disk before the rename, or a crash could leave the new name holding
    // an empty or partial file.
    if (::fsync(file.Get()) != 0)
    {
        return fail("cannot flush");
    }
    // Closing before the rename lets a delayed write error stop the replace while the old file is
    // still intact.
    if (file.Close() != 0)
    {
        return fail("cannot close");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        return fail("cannot put in place");
    }
    // At this point the target is already replaced, so a false result here means only that the
    // folder flush failed.
    return SyncFolder(folder, error);
}

bool EnsureFolder(const std::string& folder, std::string* error)
{
    // The new folder gets 0777 less the umask. A missing parent folder fails with ENOENT, because
    // only one level is made.
    if (::mkdir(folder.c_str(), 0777) == 0)
    {
        return true;
    }
    const int cause = errno;
    struct stat info
    {
    };
    if (cause == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    {
        return true;
    }
    SetError(error,
             Describe("cannot create the folder", folder, cause == EEXIST ? ENOTDIR : cause));
    return false;
}

} // namespace Lumo
