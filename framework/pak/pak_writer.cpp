// Writing package files in the format the package layer reads.
// SPDX-License-Identifier: MIT
#include "framework/pak/pak_writer.h"

#include "framework/pak/pak_format.h"
#include "framework/pak/pak_interface.h"
#include "framework/platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace Lumo
{

namespace
{

PakWriteResult Failure(std::string message)
{
    return {false, std::move(message)};
}

// Appends the low byte first and drops any bytes above count. For example, 0x0102 written as 4
// bytes gives 02 01 00 00.
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

} // namespace

PakWriteResult PakWriter::AddFile(std::string_view name, std::span<const uint8_t> bytes,
                                  uint64_t fileTime)
{
    // Serialise stores the name length in a single byte.
    if (name.empty() || name.size() > kPakMaxNameLength)
    {
        return Failure("package name '" + std::string(name) + "' must be 1 to 255 bytes long");
    }
    // name.back() is only reached after the empty-name check above.
    if (name.find('\0') != std::string_view::npos || name.back() == '/' || name.back() == '\\')
    {
        return Failure("package name '" + std::string(name) + "' is not a file name");
    }
    // Serialise stores each file's size in 4 bytes.
    if (bytes.size() > 0xFFFFFFFFULL)
    {
        return Failure("file '" + std::string(name) + "' is too large for a package");
    }
    // A name that normalises to nothing has no file part, so it is refused like a bare separator.
    std::string normalised = NormalisePakName(name);
    if (normalised.empty())
    {
        return Failure("package name '" + std::string(name) + "' is not a file name");
    }
    // Comparing normalised names refuses two spellings the package layer would treat as one file;
    // the message names the one added first.
    for (const File& file : files_)
    {
        if (file.normalisedName == normalised)
        {
            return Failure("package name '" + std::string(name) + "' is already used by '" +
                           file.name + "'");
        }
    }
    // The bytes are copied, so the caller's buffer need not outlive the writer.
    files_.push_back({std::string(name), std::move(normalised),
                      std::vector<uint8_t>(bytes.begin(), bytes.end()), fileTime});
    return {true, {}};
}

PakWriteResult PakWriter::AddFileFromDisk(std::string_view name, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    struct stat info
    {
    };
    // stat supplies the modification time used as the package file time.
    if (!in || stat(path.c_str(), &info) != 0)
    {
        return Failure("cannot read '" + path + "'");
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // bad() is set by a read error, not by reaching the end of the file, so a short or empty file
    // still passes.
    if (in.bad())
    {
        return Failure("cannot read '" + path + "'");
    }
    return AddFile(name, bytes, PakFileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec));
}

std::vector<uint8_t> PakWriter::Serialise() const
{
    std::vector<uint8_t> out;
    // Header: the magic value, then the version, 4 bytes each.
    PutLittleEndian(out, kPakMagic, 4);
    PutLittleEndian(out, kPakVersion, 4);
    // Each directory entry holds a zero byte, a one-byte name length, the name, a 4-byte size and
    // an 8-byte time, in the order the files were added.
    for (const File& file : files_)
    {
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(file.name.size()));
        out.insert(out.end(), file.name.begin(), file.name.end());
        PutLittleEndian(out, file.bytes.size(), 4);
        PutLittleEndian(out, file.fileTime, 8);
    }
    out.push_back(kPakEndOfDirectoryFlag);
    // File data follows in the same order as the directory, back to back. No offsets are stored,
    // so each offset is the sum of the earlier sizes.
    for (const File& file : files_)
    {
        out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    }
    // Every byte, header and directory included, is XORed with the key.
    for (uint8_t& b : out)
    {
        b ^= kPakXorKey;
    }
    return out;
}

PakWriteResult PakWriter::Write(const std::string& path) const
{
    // The whole package is built in memory before anything touches the disk.
    const std::vector<uint8_t> bytes = Serialise();
    std::string error;
    if (!WriteFileAtomically(path, bytes, &error))
    {
        return Failure(error);
    }
    return {true, {}};
}

} // namespace Lumo
