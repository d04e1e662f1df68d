// zadi-tool's "save" commands: show what a player's save file holds.
// SPDX-License-Identifier: MIT
#include "game/player_list.h"
#include "framework/platform/atomic_file.h"
#include "tools/zadi-tool/commands.h"

#include <cstdio>
#include <memory>
#include <string>

namespace ZadiTool
{

using Lumo::FileBytes;
using Lumo::ReadFileBytes;
using Lumo::ReadStatus;

namespace
{

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

// The name as typed, except that control bytes and "\" are written as \xNN
// and \\, so that a name can neither garble the terminal nor hide a byte.
std::string PrintableName(const std::string& name)
{
    // Each escaped byte is written as two lowercase hex digits, high nibble first; for example,
    // the escape byte 0x1B becomes "\x1b".
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : name)
    {
        // The cast makes bytes of 0x80 and above compare as large values, so they are kept
        // unchanged and not escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\')
        {
            // Doubling the backslash means a name that contains the literal text "\x1b" prints as
            // "\\x1b", which cannot be confused with an escaped byte.
            out += "\\\\";
        }
        else if (byte < 0x20 || byte == 0x7F)
        {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
        else
        {
            out += c;
        }
    }
    return out;
}

int ShowSave(const std::string& path)
{
    using namespace Gamespace;
    // The record starts as a new player's, so any field the read does not reach keeps that value.
    std::unique_ptr<PlayerInfo> record = PlayerList::NewPlayerInfo();
    if (!ReadPlayer(*record, path))
    {
        // The file is read again only to learn why the first read failed: a missing file gets its
        // own message, and any other status prints the reader's message.
        const FileBytes file = ReadFileBytes(path, 1);
        return Fail(kExitFailed, file.status == ReadStatus::Missing
                                     ? "cannot open '" + path + "': no such file"
                                     : file.message);
    }
    const PlayerInfo& p = *record;
    std::printf("isCurrent: %s\n", Bool(p.isCurrent));
    std::printf("name: %s\n", PrintableName(p.name).c_str());
    // Brace initialisation will not compile if a field cannot widen to unsigned without narrowing;
    // zeve is converted with static_cast instead and printed as a signed number.
    std::printf("area: %u\n", unsigned{p.area});
    std::printf("stage: %u\n", unsigned{p.stage});
    std::printf("zeve: %d\n", static_cast<int>(p.zeve));
    std::printf("jewels: %u\n", unsigned{p.jewels});
    std::printf("basket: %u\n", unsigned{p.basket});
    std::printf("basketHealth: %u\n", unsigned{p.basketHealth});
    std::printf("zeveVazes: %u\n", unsigned{p.zeveVazes});
    std::printf("silverVazes: %u\n", unsigned{p.silverVazes});
    std::printf("bronzeVazes: %u\n", unsigned{p.bronzeVazes});
    std::printf("keysHintShown: %s\n", Bool(p.keysHintShown));
    std::printf("timerHintShown: %s\n", Bool(p.timerHintShown));
    std::printf("bonusLineHintShown: %s\n", Bool(p.bonusLineHintShown));
    std::printf("finalScore: %u\n", unsigned{p.finalScore});
    std::printf("gameFinished: %s\n", Bool(p.gameFinished));

    // The game takes a short file too; say which values did not come from it.
    const FileBytes file = ReadFileBytes(path, kSaveRecordSize);
    // The note is printed only when the file reads without error but is shorter than a full
    // record; for example, a 10-byte file prints "has 10 of" followed by kSaveRecordSize. The note
    // goes to standard error and the exit code stays 0.
    if (file.status == ReadStatus::Ok && file.bytes.size() < kSaveRecordSize)
    {
        std::fprintf(stderr,
                     "zadi-tool: note: '%s' has %zu of %zu bytes; fields past the end show the "
                     "values of a new player\n",
                     path.c_str(), file.bytes.size(), kSaveRecordSize);
    }
    return kExitOk;
}

} // namespace

int RunSaveCommand(const Args& args)
{
    // The save group takes exactly "show" and one path, and no "-pak" option, because it does not
    // go through ParsePathArgs.
    if (args.size() == 2 && args[0] == "show")
    {
        return ShowSave(args[1]);
    }
    return Fail(kExitUsage, "usage: zadi-tool save show FILE.usr");
}

} // namespace ZadiTool
