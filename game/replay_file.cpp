// Replay files: one stage's inputs, stamped with clock ticks, and how the stage ended.
// SPDX-License-Identifier: MIT
#include "game/replay_file.h"

#include "framework/platform/atomic_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Gamespace
{

namespace
{

// The first eight bytes of every replay file; DecodeReplay refuses any file that does not begin
// with them.
constexpr char kMagic[8] = {'Z', 'A', 'D', 'I', 'R', 'P', 'L', 'Y'};
// Longest game version kept: EncodeReplay cuts a longer string to this length and DecodeReplay
// refuses a length above it.
constexpr std::size_t kMaxVersionBytes = 64;
// The 64-bit FNV-1a offset basis and prime, used for both the trace hash and the file's check sum.
constexpr std::uint64_t kFnvStart = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

using Kind = Lumo::WindowMessageKind;
// Kinds are numbered from zero up to Exposed, so ReadEntry refuses any kind byte at or above this
// count.
constexpr int kKindCount = static_cast<int>(Kind::Exposed) + 1;

// FNV-1a: each byte is xored in before the multiply. Passing an earlier result as hash lets a
// caller continue a running hash.
std::uint64_t Fnv(std::uint64_t hash, std::span<const std::uint8_t> bytes)
{
    for (std::uint8_t byte : bytes)
    {
        hash ^= byte;
        hash *= kFnvPrime;
    }
    return hash;
}

// Maps signed to unsigned so small magnitudes stay small varints: 0→0, -1→1, 1→2, -2→3. For -1,
// 0xfffffffe ^ 0xffffffff (the arithmetic shift of -1) gives 1.
std::uint32_t ZigZag(std::int32_t value)
{
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

// Undoes ZigZag. For 3: 3>>1 is 1, and the low bit 1 becomes the mask 0xffffffff, so 1 ^ mask
// gives -2.
std::int32_t UnZigZag(std::uint32_t value)
{
    return static_cast<std::int32_t>((value >> 1) ^ (~(value & 1u) + 1u));
}

// The kinds whose x and y are stored. WriteEntry, ReadEntry and MakeReplayEntry must all use the
// same sets, or the body goes out of step.
bool HasPosition(Kind kind)
{
    return kind == Kind::MouseMove || kind == Kind::MouseDown || kind == Kind::MouseUp ||
           kind == Kind::MouseWheel;
}

bool HasKeyCode(Kind kind)
{
    return kind == Kind::KeyDown || kind == Kind::KeyUp;
}

class Writer
{
  public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Raw(std::span<const std::uint8_t> raw)
    {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    // Seven bits per byte, lowest first; the high bit says another byte follows. For 300 this
    // writes 0xAC then 0x02.
    void Varint(std::uint64_t value)
    {
        while (value >= 0x80)
        {
            Byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<std::uint8_t>(value));
    }
    void Signed(std::int32_t value) { Varint(ZigZag(value)); }
    // Writes the low count bytes of value, least significant first; Reader::Fixed reads them back
    // in the same order.
    void Fixed(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    std::vector<std::uint8_t> bytes;
};

// Reads from one span and never past its end. Any failure sets a flag that stays set, so a caller
// can run many reads and test Failed() once.
class Reader
{
  public:
    explicit Reader(std::span<const std::uint8_t> body) : data(body) {}

    bool Failed() const { return failed; }
    bool AtEnd() const { return position == data.size(); }
    std::size_t Left() const { return data.size() - position; }

    // Past the end this returns 0 and marks failure. A varint then ends on that zero byte, and the
    // flag still reports the damage.
    std::uint8_t Byte()
    {
        if (position >= data.size())
        {
            failed = true;
            return 0;
        }
        return data[position++];
    }
    // On a short read nothing is copied and out is left as it was.
    void Raw(std::span<std::uint8_t> out)
    {
        if (Left() < out.size())
        {
            failed = true;
            return;
        }
        std::memcpy(out.data(), data.data() + position, out.size());
        position += out.size();
    }
    // A varint that must fit in limit; anything longer or larger fails.
    std::uint64_t Varint(std::uint64_t limit)
    {
        std::uint64_t value = 0;
        // At most ten bytes are read, so a run of continuation bytes cannot loop for long or shift
        // beyond 64 bits.
        for (int shift = 0; shift < 64; shift += 7)
        {
            const std::uint8_t byte = Byte();
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0)
            {
                if (value > limit)
                {
                    failed = true;
                    return 0;
                }
                return value;
            }
            if (failed)
            {
                return 0;
            }
        }
        failed = true;
        return 0;
    }
    // The limit admits any 32-bit pattern, so every zig-zagged int32 written by Writer::Signed
    // reads back.
    std::int32_t Signed() { return UnZigZag(static_cast<std::uint32_t>(Varint(0xffffffffu))); }
    std::uint64_t Fixed(int count)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
        {
            value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        }
        return value;
    }

  private:
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
    bool failed = false;
};

// Ticks are stored as the distance from the previous entry, so entries are expected in tick order.
// With previous 1000 and tick 1003, only 3 is written. The fields after the kind byte depend on
// the kind, and ReadEntry reads them in this same order.
void WriteEntry(Writer& out, const ReplayEntry& entry, std::uint32_t previousTick)
{
    out.Varint(entry.tick - previousTick);
    const Kind kind = entry.message.kind;
    out.Byte(static_cast<std::uint8_t>(kind));
    if (HasPosition(kind))
    {
        out.Signed(entry.message.x);
        out.Signed(entry.message.y);
    }
    if (kind == Kind::MouseDown || kind == Kind::MouseUp)
    {
        out.Signed(entry.message.clickCount);
    }
    if (kind == Kind::MouseWheel)
    {
        out.Signed(entry.message.wheelDelta);
    }
    if (HasKeyCode(kind))
    {
        out.Signed(entry.message.keyCode);
    }
    if (kind == Kind::KeyChar)
    {
        out.Byte(entry.message.character);
    }
}

bool ReadEntry(Reader& in, ReplayEntry& entry, std::uint32_t previousTick)
{
    // The step is capped at kReplayMaxTicks and the sum is checked below. A damaged step is
    // therefore refused rather than carried into later ticks.
    entry.tick = previousTick + static_cast<std::uint32_t>(in.Varint(kReplayMaxTicks));
    const std::uint8_t kind = in.Byte();
    if (in.Failed() || kind >= kKindCount || entry.tick > kReplayMaxTicks)
    {
        return false;
    }
    Lumo::WindowMessage& message = entry.message;
    // Clears the message so that fields this kind does not store compare as zero in
    // ReplayEntry::operator==.
    message = {};
    message.kind = static_cast<Kind>(kind);
    if (HasPosition(message.kind))
    {
        message.x = in.Signed();
        message.y = in.Signed();
    }
    if (message.kind == Kind::MouseDown || message.kind == Kind::MouseUp)
    {
        message.clickCount = in.Signed();
    }
    if (message.kind == Kind::MouseWheel)
    {
        message.wheelDelta = in.Signed();
    }
    if (HasKeyCode(message.kind))
    {
        message.keyCode = in.Signed();
    }
    if (message.kind == Kind::KeyChar)
    {
        message.character = in.Byte();
    }
    // Only the flag is tested: a read that runs short in the fields above still returns zeros, and
    // the flag then refuses the entry.
    return !in.Failed();
}

// Everything the trace hash covers, in the file's own encoding.
Writer EncodeTrace(const Replay& replay)
{
    // Layout: entry count, the entries, check count, then each check as a tick step and a 4-byte
    // hash. EncodeReplay embeds these exact bytes, so the trace hash covers what the file holds.
    Writer out;
    std::uint32_t previous = 0;
    out.Varint(replay.entries.size());
    for (const ReplayEntry& entry : replay.entries)
    {
        WriteEntry(out, entry, previous);
        previous = entry.tick;
    }
    previous = 0;
    out.Varint(replay.checks.size());
    for (const ReplayCheck& check : replay.checks)
    {
        out.Varint(check.tick - previous);
        out.Fixed(check.stateHash, 4);
        previous = check.tick;
    }
    return out;
}

// Equal bytes add nothing. Otherwise both records are decoded and each differing field is named.
// If every listed field matches, the bytes still differ somewhere, so a generic line is added.
void CompareRecords(const SaveRecord& expected, const SaveRecord& got, const std::string& what,
                    std::vector<std::string>& out)
{
    if (expected == got)
    {
        return;
    }
    PlayerInfo a;
    PlayerInfo b;
    DecodePlayerRecord(expected, a);
    DecodePlayerRecord(got, b);
    // Every field is widened to long long so signed and unsigned counters print through one
    // to_string path.
    const struct
    {
        const char* name;
        long long expected;
        long long got;
    } fields[] = {
        {"area", a.area, b.area},
        {"stage", a.stage, b.stage},
        {"gold", a.zeve, b.zeve},
        {"jewels", a.jewels, b.jewels},
        {"basket", a.basket, b.basket},
        {"basket health", a.basketHealth, b.basketHealth},
        {"gold vazes", a.zeveVazes, b.zeveVazes},
        {"silver vazes", a.silverVazes, b.silverVazes},
        {"bronze vazes", a.bronzeVazes, b.bronzeVazes},
        {"keys hint", a.keysHintShown, b.keysHintShown},
        {"clock hint", a.timerHintShown, b.timerHintShown},
        {"bonus line hint", a.bonusLineHintShown, b.bonusLineHintShown},
        {"final score", a.finalScore, b.finalScore},
        {"game finished", a.gameFinished, b.gameFinished},
    };
    bool named = false;
    for (const auto& field : fields)
    {
        if (field.expected != field.got)
        {
            out.push_back(what + " " + field.name + ": expected " + std::to_string(field.expected) +
                          ", got " + std::to_string(field.got));
            named = true;
        }
    }
    if (!named)
    {
        out.push_back(what + " differs in its bytes");
    }
}

} // namespace

// Compares every message field, not only those the kind keeps. Entries from ReadEntry have the
// unkept fields cleared.
bool ReplayEntry::operator==(const ReplayEntry& other) const
{
    const Lumo::WindowMessage& a = message;
    const Lumo::WindowMessage& b = other.message;
    return tick == other.tick && a.kind == b.kind && a.x == b.x && a.y == b.y &&
           a.clickCount == b.clickCount && a.wheelDelta == b.wheelDelta && a.keyCode == b.keyCode &&
           a.character == b.character;
}

// Copies only the fields WriteEntry writes for this kind, so a recorded entry carries no more than
// a file can hold.
ReplayEntry MakeReplayEntry(std::uint32_t tick, const Lumo::WindowMessage& message)
{
    ReplayEntry entry;
    entry.tick = tick;
    Lumo::WindowMessage& kept = entry.message;
    kept.kind = message.kind;
    if (HasPosition(message.kind))
    {
        kept.x = message.x;
        kept.y = message.y;
    }
    if (message.kind == Kind::MouseDown || message.kind == Kind::MouseUp)
    {
        kept.clickCount = message.clickCount;
    }
    if (message.kind == Kind::MouseWheel)
    {
        kept.wheelDelta = message.wheelDelta;
    }
    if (HasKeyCode(message.kind))
    {
        kept.keyCode = message.keyCode;
    }
    if (message.kind == Kind::KeyChar)
    {
        kept.character = message.character;
    }
    return entry;
}

// The same bytes EncodeReplay places in the body, hashed from the FNV start.
std::uint64_t TraceHash(const Replay& replay)
{
    return Fnv(kFnvStart, EncodeTrace(replay).bytes);
}

// Layout: magic, a 2-byte format version, the game version and setup, the trace bytes, the end
// counters, the saved record, the stored trace hash, and last a check sum over every byte before
// it. The stored trace hash is taken from replay.end as it is, not recomputed here.
std::vector<std::uint8_t> EncodeReplay(const Replay& replay)
{
    Writer out;
    out.Raw(std::span(reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic));
    out.Fixed(kReplayFormatVersion, 2);
    const std::size_t versionBytes = std::min(replay.gameVersion.size(), kMaxVersionBytes);
    out.Varint(versionBytes);
    out.Raw(
        std::span(reinterpret_cast<const std::uint8_t*>(replay.gameVersion.data()), versionBytes));
    out.Varint(replay.seed);
    out.Raw(replay.startRecord);
    out.Varint(replay.area);
    out.Varint(replay.stage);
    out.Varint(replay.screenWidth);
    out.Varint(replay.screenHeight);
    out.Raw(EncodeTrace(replay).bytes);
    out.Varint(replay.end.tick);
    out.Varint(replay.end.jewels);
    out.Signed(replay.end.zeve);
    out.Varint(replay.end.health);
    out.Varint(replay.end.timeLeft);
    out.Raw(replay.end.savedRecord);
    out.Fixed(replay.end.traceHash, 8);
    // The check sum covers the magic and the format version as well as the body; DecodeReplay
    // checks the same span.
    out.Fixed(Fnv(kFnvStart, out.bytes), 8);
    return std::move(out.bytes);
}

// Differences are listed in a fixed order: start record, seed, first differing state check, check
// count, first differing input, input count, end counters, saved record, trace hash.
std::vector<std::string> CompareReplays(const Replay& expected, const Replay& got)
{
    std::vector<std::string> out;
    CompareRecords(expected.startRecord, got.startRecord, "start record", out);
    if (expected.seed != got.seed)
    {
        out.push_back("generator at the start: expected " + std::to_string(expected.seed) +
                      ", got " + std::to_string(got.seed));
    }
    // Where the two parted: the first state check that differs, or the
    // first input handled at another tick.
    const std::size_t checks = std::min(expected.checks.size(), got.checks.size());
    for (std::size_t i = 0; i < checks; ++i)
    {
        if (!(expected.checks[i] == got.checks[i]))
        {
            // The tick of the check before the first mismatch, where both were still equal; 0 when
            // the very first check differs. With checks at 20, 40 and 60 differing at 60, the line
            // reads "state first differs at tick 60 (the same at tick 40)".
            const std::uint32_t before = i == 0 ? 0 : expected.checks[i - 1].tick;
            out.push_back("state first differs at tick " + std::to_string(expected.checks[i].tick) +
                          " (the same at tick " + std::to_string(before) + ")");
            break;
        }
    }
    if (expected.checks.size() != got.checks.size())
    {
        out.push_back("state checks: expected " + std::to_string(expected.checks.size()) +
                      ", got " + std::to_string(got.checks.size()));
    }
    const std::size_t entries = std::min(expected.entries.size(), got.entries.size());
    for (std::size_t i = 0; i < entries; ++i)
    {
        // Only the first differing input is reported, since everything after it usually differs as
        // a result.
        if (!(expected.entries[i] == got.entries[i]))
        {
            out.push_back("input " + std::to_string(i) + " at tick " +
                          std::to_string(expected.entries[i].tick) + " handled at tick " +
                          std::to_string(got.entries[i].tick) + " or not the same");
            break;
        }
    }
    if (expected.entries.size() != got.entries.size())
    {
        out.push_back("inputs: expected " + std::to_string(expected.entries.size()) + ", got " +
                      std::to_string(got.entries.size()));
    }
    const struct
    {
        const char* name;
        long long expected;
        long long got;
    } counters[] = {
        {"end tick", expected.end.tick, got.end.tick},
        {"jewels", expected.end.jewels, got.end.jewels},
        {"gold", expected.end.zeve, got.end.zeve},
        {"health", expected.end.health, got.end.health},
        {"time left", expected.end.timeLeft, got.end.timeLeft},
    };
    for (const auto& counter : counters)
    {
        if (counter.expected != counter.got)
        {
            out.push_back(std::string(counter.name) + ": expected " +
                          std::to_string(counter.expected) + ", got " +
                          std::to_string(counter.got));
        }
    }
    CompareRecords(expected.end.savedRecord, got.end.savedRecord, "saved record", out);
    if (expected.end.traceHash != got.end.traceHash)
    {
        // The longest text is 59 characters: 21 + 16 + 6 + 16 hex digits.
        char text[80];
        std::snprintf(text, sizeof text, "trace hash: expected %016llx, got %016llx",
                      static_cast<unsigned long long>(expected.end.traceHash),
                      static_cast<unsigned long long>(got.end.traceHash));
        out.push_back(text);
    }
    return out;
}

// The same FNV-1a over the bytes that EncodeReplay hashes last.
std::uint64_t ReplayCheckSum(std::span<const std::uint8_t> bytes)
{
    return Fnv(kFnvStart, bytes);
}

ReplayReadResult DecodeReplay(std::span<const std::uint8_t> bytes)
{
    ReplayReadResult result;
    // Eight bytes of magic, two of format version and eight of check sum: the least a file can
    // hold.
    constexpr std::size_t kFrame = sizeof kMagic + 2 + 8;
    if (bytes.size() < kFrame || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    {
        result.error = "not a replay file";
        return result;
    }
    // The format is tested before the size, so a file from another format gets the format message
    // even when it is large.
    const unsigned format = bytes[8] | (bytes[9] << 8);
    if (format != kReplayFormatVersion)
    {
        result.error = "replay format " + std::to_string(format) + ", this game reads format " +
                       std::to_string(kReplayFormatVersion);
        return result;
    }
    if (bytes.size() > kReplayMaxFileBytes)
    {
        result.error = "replay file too large";
        return result;
    }
    // The check sum is the last 8 bytes, least significant first; it covers everything before
    // them.
    const std::size_t checked = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
    {
        stored |= static_cast<std::uint64_t>(bytes[checked + i]) << (8 * i);
    }
    if (ReplayCheckSum(bytes.first(checked)) != stored)
    {
        result.error = "damaged replay file (check sum)";
        return result;
    }

    // The body lies between the format version and the check sum; the Reader never sees either.
    Reader in(bytes.subspan(sizeof kMagic + 2, checked - sizeof kMagic - 2));
    Replay replay;
    // A failed read returns 0 and keeps the flag. Header failures from here on are caught by the
    // first ReadEntry, or by the final check when there are no entries.
    const auto versionBytes = static_cast<std::size_t>(in.Varint(kMaxVersionBytes));
    if (versionBytes > in.Left())
    {
        result.error = "damaged replay file (header)";
        return result;
    }
    replay.gameVersion.resize(versionBytes);
    in.Raw(std::span(reinterpret_cast<std::uint8_t*>(replay.gameVersion.data()), versionBytes));
    replay.seed = static_cast<std::uint32_t>(in.Varint(0xffffffffu));
    in.Raw(replay.startRecord);
    replay.area = static_cast<std::uint16_t>(in.Varint(0xffff));
    replay.stage = static_cast<std::uint16_t>(in.Varint(0xffff));
    replay.screenWidth = static_cast<std::uint16_t>(in.Varint(0xffff));
    replay.screenHeight = static_cast<std::uint16_t>(in.Varint(0xffff));

    // Every entry takes at least two bytes and every check five: a count
    // beyond that is damage, and reserving for it would be a waste.
    const std::size_t entryCount = in.Varint(in.Left() / 2);
    replay.entries.resize(entryCount);
    std::uint32_t previous = 0;
    for (ReplayEntry& entry : replay.entries)
    {
        if (!ReadEntry(in, entry, previous))
        {
            result.error = "damaged replay file (inputs)";
            return result;
        }
        previous = entry.tick;
    }
    // Five bytes per check: at least one for the tick step and four for the hash.
    const std::size_t checkCount = in.Varint(in.Left() / 5);
    replay.checks.resize(checkCount);
    previous = 0;
    for (ReplayCheck& check : replay.checks)
    {
        // Check ticks restart from 0, separately from the entries' ticks, matching EncodeTrace.
        check.tick = previous + static_cast<std::uint32_t>(in.Varint(kReplayMaxTicks));
        check.stateHash = static_cast<std::uint32_t>(in.Fixed(4));
        if (in.Failed() || check.tick > kReplayMaxTicks)
        {
            result.error = "damaged replay file (state checks)";
            return result;
        }
        previous = check.tick;
    }
    replay.end.tick = static_cast<std::uint32_t>(in.Varint(kReplayMaxTicks));
    replay.end.jewels = static_cast<std::uint16_t>(in.Varint(0xffff));
    replay.end.zeve = in.Signed();
    replay.end.health = static_cast<std::uint16_t>(in.Varint(0xffff));
    replay.end.timeLeft = static_cast<std::uint16_t>(in.Varint(0xffff));
    in.Raw(replay.end.savedRecord);
    replay.end.traceHash = in.Fixed(8);
    // Trailing bytes are refused as well as short reads, so the body must be consumed exactly.
    if (in.Failed() || !in.AtEnd())
    {
        result.error = "damaged replay file (end)";
        return result;
    }
    result.replay = std::move(replay);
    return result;
}

ReplayReadResult ReadReplayFile(const std::string& path)
{
    // The cap is one byte above the largest accepted file.
    const Lumo::FileBytes file = Lumo::ReadFileBytes(path, kReplayMaxFileBytes + 1);
    if (file.status != Lumo::ReadStatus::Ok)
    {
        ReplayReadResult result;
        // A missing file gets its own message; otherwise the library's message is used, or a
        // generic one naming the path when it has none.
        result.error = file.status == Lumo::ReadStatus::Missing ? "no such replay file: " + path
                       : file.message.empty()                   ? "cannot read " + path
                                                                : file.message;
        return result;
    }
    return DecodeReplay(file.bytes);
}

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string* error)
{
    // EncodeReplay cannot fail, so a false result comes only from the write.
    return Lumo::WriteFileAtomically(path, EncodeReplay(replay), error);
}

} // namespace Gamespace
