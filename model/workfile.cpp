/*
 * Reads, writes and checks ladder work files. A file is a header followed by a body. The header
 * holds the magic, the scrambling seed and the sum of the body bytes, and the body is scrambled by
 * a Keystream built from that seed. Writing lays the project's blocks end to end, scrambles them
 * and then sums the result. Reading checks the sum on the raw bytes before it descrambles block by
 * block in file order. Files of the V1.1 size take a separate path that converts the old layout
 * into a freshly reset project, and the version checks list the features that need V2.3 or V2.4.
 */
#include "model/workfile.h"

#include "model/cell_texts.h"
#include "model/file_io.h"
#include "model/new_project.h"
#include "model/operands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ladder {
namespace {

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

std::int32_t readI32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

void writeU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

// Wrapping 32-bit sum of every byte after the header, taken over the bytes as they lie in the
// file, so still scrambled; it is zero for a file no longer than the header.
std::uint32_t bodySum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = kHeaderBytes; i < bytes.size(); ++i) {
        sum += bytes[i];
    }
    return sum;
}

// The seed lies right after the 4-byte magic; every caller reaches this only once the size is
// known to cover the header.
Seed seedOf(std::span<const std::uint8_t> bytes) {
    Seed seed{};
    std::memcpy(seed.data(), bytes.data() + 4, kSeedBytes);
    return seed;
}

// The size test comes first, so the magic and the sum are never read from a file shorter than the
// header.
bool headerAndSumValid(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kHeaderBytes && readU32(bytes, 0) == kWorkFileMagic &&
           readU32(bytes, 16) == bodySum(bytes);
}

// Maps a work-file size to the index of the last block such a file holds; any other size gives 0,
// which both the writer and the reader treat as unsupported.
int lastBlockOfVersionSize(std::size_t size) {
    switch (size) {
    case 109368:
        return block::AnalogComparatorTable; // 33
    case 117300:
        return block::TimeZoneSelection; // 40
    case 121740:
        return block::ModbusSettings; // 42
    default:
        return 0;
    }
}

MessageRequest error(const BiText& text) {
    return {text, MessageKind::Error, buttons::OK, DefaultButton::First};
}
MessageRequest information(const BiText& text) {
    return {text, MessageKind::Information, buttons::OK, DefaultButton::First};
}

BiText quotedName(const std::string& name) {
    return BiText::same("\"" + name + "\"");
}

// --- V1.1 layout (offsets relative to file offset 20) ---

struct V11Timer {
    // Fields are in file order and each record ends in one padding byte; the asserts below pin the
    // strides the conversion steps by.
    std::int32_t Mode, Unit, TA, TB, ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::uint8_t padding;
};
struct V11Counter {
    std::int32_t Direction, Preset, ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::uint8_t padding;
};
struct V11Note { // discrete inputs, outputs and auxiliary relays
    std::int32_t ShowLadderComment;
    LadderCommentText LadderComment;
    CommentText Comment;
    std::uint8_t padding;
};
// convertTables steps note records by a literal 72, which this assert ties to sizeof(V11Note).
static_assert(sizeof(V11Timer) == 88 && sizeof(V11Counter) == 80 && sizeof(V11Note) == 72);

constexpr int kV11Lines = 120;
namespace v11 {
// Each offset is the previous one plus its record count times its stride, e.g. Timers 15740 + 16 ×
// 88 = Counters 17148, and Contacts 20 + 600 × 12 = Links 7220.
constexpr std::size_t Language = 8, ComPort = 12, Symbols = 16, Contacts = 20, Links = 7220, Coils = 9620,
                      Comments = 11060, Timers = 15740, Counters = 17148, Inputs = 18428, Outputs = 19292,
                      Auxiliaries = 19868, Parameters = 22172, InfoNotes = 24988, PasswordFlag = 25692,
                      Level1Password = 25693, Level2Password = 25698, PromptTr = 25703, PromptEn = 25720;
} // namespace v11

// Copies sizeof(T) raw bytes at the given body offset into a fresh record; the caller must keep at
// + sizeof(T) within the body.
template <typename T> T readRecord(std::span<const std::uint8_t> body, std::size_t at) {
    T value;
    std::memcpy(&value, body.data() + at, sizeof value);
    return value;
}

// Re-stores a text into a field of another capacity: assignBytes cuts a longer text to N and
// zeroes the rest of the field.
template <std::size_t N, std::size_t M> void copyText(ShortString<N>& to, const ShortString<M>& from) {
    to.assignBytes(from.bytes());
}

void convertLadder(Project& p, std::span<const std::uint8_t> body) {
    for (int column = 1; column <= kContactColumns; ++column) {
        for (int line = 1; line <= kV11Lines; ++line) {
            const auto cell = static_cast<std::size_t>((column - 1) * kV11Lines + (line - 1));
            contactCell(p, column, line) = readRecord<ContactCell>(body, v11::Contacts + cell * 12);
            linkCell(p, column, line) = readI32(body, v11::Links + cell * 4);
        }
    }
    for (int line = 1; line <= kV11Lines; ++line) {
        const auto at = static_cast<std::size_t>(line - 1);
        coilCell(p, line) = readRecord<CoilCell>(body, v11::Coils + at * 12);
        commentCell(p, line) = readRecord<CommentCell>(body, v11::Comments + at * 39);
    }
}

// Copies only the fields V1.1 had, for 16 timers, 16 counters, 12 inputs, 8 outputs and 32
// auxiliaries; every other field keeps the new-project value set before the call.
void convertTables(Project& p, std::span<const std::uint8_t> body) {
    for (std::size_t i = 0; i < 16; ++i) {
        const auto t = readRecord<V11Timer>(body, v11::Timers + i * sizeof(V11Timer));
        TimerRecord& r = p.TimerTable[i];
        r.Mode = t.Mode;
        r.Unit = t.Unit;
        r.TA = t.TA;
        r.TB = t.TB;
        r.ShowLadderComment = t.ShowLadderComment;
        r.LadderComment = t.LadderComment;
        r.Comment = t.Comment;
        // The limits keep their new-project values, but never above what the unit can count.
        if (const auto max = UnitMaximum(r.Unit)) {
            // When the unit has no maximum, both limits stay as they were.
            r.TAMax = std::min(r.TAMax, *max);
            r.TBMax = std::min(r.TBMax, *max);
        }
    }
    for (std::size_t i = 0; i < 16; ++i) {
        const auto c = readRecord<V11Counter>(body, v11::Counters + i * sizeof(V11Counter));
        CounterRecord& r = p.CounterTable[i];
        r.Direction = c.Direction;
        r.Preset = c.Preset;
        r.ShowLadderComment = c.ShowLadderComment;
        r.LadderComment = c.LadderComment;
        r.Comment = c.Comment;
    }
    const auto note = [&](std::size_t base, std::size_t i) {
        return readRecord<V11Note>(body, base + i * 72);
    };
    for (std::size_t i = 0; i < 12; ++i) {
        const V11Note n = note(v11::Inputs, i);
        p.DiscreteInputTable[i].ShowLadderComment = n.ShowLadderComment;
        p.DiscreteInputTable[i].LadderComment = n.LadderComment;
        p.DiscreteInputTable[i].Comment = n.Comment;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        const V11Note n = note(v11::Outputs, i);
        p.DiscreteOutputTable[i].ShowLadderComment = n.ShowLadderComment;
        p.DiscreteOutputTable[i].LadderComment = n.LadderComment;
        p.DiscreteOutputTable[i].Comment = n.Comment;
    }
    for (std::size_t i = 0; i < 32; ++i) {
        const V11Note n = note(v11::Auxiliaries, i);
        p.AuxiliaryTable[i].ShowLadderComment = n.ShowLadderComment;
        p.AuxiliaryTable[i].LadderComment = n.LadderComment;
        p.AuxiliaryTable[i].Comment = n.Comment;
    }
}

// Menu parameters became lines of menu levels 1 and 2.
void convertMenu(Project& p, std::span<const std::uint8_t> body) {
    std::array<int, 2> nextLine = {1, 1};
    for (std::size_t i = 0; i < 32; ++i) {
        const auto param = readRecord<LegacyParameterRecord>(body, v11::Parameters + i * 88);
        p.LegacyParameterTable[i] = param;
        // A negative code makes no menu line, but the record is still kept in the legacy table
        // just above.
        if (param.Code < 0) {
            continue;
        }
        // Level counts from 0 in the file. The sum is widened so that a Level of INT32_MAX cannot
        // overflow, and any negative level becomes 1.
        const std::int64_t level = std::max<std::int64_t>(std::int64_t{param.Level} + 1, 1);
        std::int32_t type = 0;
        std::int32_t number = 1;
        // For example, even code 6 gives kind 0 number 4, odd code 5 gives kind 1 number 3, 31
        // gives kind 1 number 16 and 32 gives kind 2 number 1; codes of 48 and up fall through
        // with kind 0 number 1.
        if (param.Code <= 30 && param.Code % 2 == 0) {
            number = param.Code / 2 + 1;
        } else if (param.Code <= 31 && param.Code % 2 == 1) {
            type = 1;
            number = (param.Code + 1) / 2;
        } else if (param.Code >= 32 && param.Code <= 47) {
            type = 2;
            number = param.Code - 31;
        }
        if (level != 1 && level != 2) {
            continue; // higher levels produced no menu line
        }
        int& line = nextLine[static_cast<std::size_t>(level - 1)];
        MenuLine& m =
            p.MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)];
        m.EndMark = 0;
        copyText(m.Line1, param.NameTr);
        m.ParamKind = type;
        m.ParamNo = number;
        m.Comment = param.Comment;
        ++line;
    }
    // Info notes and the password fields are kept in the legacy fields exactly as read.
    for (std::size_t i = 0; i < 8; ++i) {
        p.LegacyInfoNoteTable[i] = readRecord<LegacyParameterRecord>(body, v11::InfoNotes + i * 88);
    }
    p.LegacyPasswordFlag = body[v11::PasswordFlag];
    p.LegacyLevel1Password = readRecord<ShortString<4>>(body, v11::Level1Password);
    p.LegacyLevel2Password = readRecord<ShortString<4>>(body, v11::Level2Password);
    p.LegacyPasswordPromptTr = readRecord<ShortString<16>>(body, v11::PromptTr);
    p.LegacyPasswordPromptEn = readRecord<ShortString<16>>(body, v11::PromptEn);

    // Left-pads with '0' to four characters, e.g. "7" becomes "0007" and an empty password becomes
    // "0000"; bytes() is clamped to 4, so the count never goes negative.
    const auto padded = [](const ShortString<4>& password) {
        std::string s(password.bytes());
        return std::string(4 - s.size(), '0') + s;
    };
    MenuLevel& level1 = p.MenuLevelTable[0];
    MenuLevel& level2 = p.MenuLevelTable[1];
    // Both levels take the PromptTr text as their first line; PromptEn is kept only in its legacy
    // field.
    copyText(level1.Line1, p.LegacyPasswordPromptTr);
    copyText(level2.Line1, p.LegacyPasswordPromptTr);
    level1.Password.assignBytes(padded(p.LegacyLevel1Password));
    level2.Password.assignBytes(padded(p.LegacyLevel2Password));
    // Level 1 is protected only when the file's flag is set, while level 2 is always protected.
    if (p.LegacyPasswordFlag != 0) {
        level1.PasswordActive = 1;
    }
    level2.PasswordActive = 1;
}

// Validates the whole V1.1 file before building anything: the header and sum must hold, and the
// first two descrambled body words must read 11 and 1. On success the result is a fresh project
// marked Converted, with one information message.
LoadResult convertV11(std::span<const std::uint8_t> bytes, const Project& current) {
    LoadResult result;
    std::vector<std::uint8_t> body;
    bool valid = headerAndSumValid(bytes);
    if (valid) {
        // The whole body is descrambled at once into a copy, so the input bytes stay as read.
        body.assign(bytes.begin() + kHeaderBytes, bytes.end());
        Keystream(seedOf(bytes)).apply(body);
        valid = readI32(body, 0) == 11 && readI32(body, 4) == 1;
    }
    if (!valid) {
        // Checked before anything is replaced: a damaged file leaves the open project as it was.
        result.outcome = LoadOutcome::Failed;
        result.messages.push_back(error(Message(66)));
        return result;
    }
    // The converted project keeps the open project's version and device code rather than values
    // from the file, and every setting V1.1 lacks comes from the new-project reset.
    auto p = makeProject();
    p->FileVersion = current.FileVersion;
    p->DeviceCode = current.DeviceCode;
    resetToNewProject(*p);
    p->LanguageSelection = readI32(body, v11::Language);
    p->ComPortSelection = readI32(body, v11::ComPort);
    p->SymbolMode = readI32(body, v11::Symbols);
    convertLadder(*p, body);
    convertTables(*p, body);
    convertMenu(*p, body);
    result.outcome = LoadOutcome::Converted;
    result.project = std::move(p);
    result.messages.push_back(information(Message(67)));
    return result;
}

// Appends an item to a comma-separated list in both languages.
void appendItem(BiText& list, const BiText& item) {
    // Separators are added per language, so a list that is empty in one language gets no leading
    // comma there.
    if (!list.en.empty()) {
        list.en += ", ";
    }
    if (!list.tr.empty()) {
        list.tr += ", ";
    }
    list += item;
}

// A negative number matches any number of the kind, so the default only asks whether the kind
// appears anywhere in the grid.
bool anyContact(const Project& p, std::int32_t kind, std::int32_t number = -1) {
    for (const auto& column : p.LadderContactGrid) {
        for (const ContactCell& c : column) {
            if (c.Kind == kind && (number < 0 || c.Number == number)) {
                return true;
            }
        }
    }
    return false;
}

// The kinds that came with a file version and stand in the ladder, by name in the order of their codes.
void appendKindsSince(BiText& report, const Project& p, int version) {
    // Items follow the order of elementKinds(), and each kind is named by its prefix, which is the
    // same in both languages.
    for (const ElementKind& k : elementKinds()) {
        if (k.sinceVersion == version && anyContact(p, k.code)) {
            appendItem(report, BiText::same(k.prefix));
        }
    }
}

bool anyMenuParam(const Project& p, std::int32_t kind) {
    for (const auto& level : p.MenuDesignTable) {
        for (const MenuLine& m : level) {
            if (m.ParamKind == kind) {
                return true;
            }
        }
    }
    return false;
}

bool anyScreenParam(const Project& p, std::int32_t kind) {
    for (const auto& screen : p.RunTimeScreenTable) {
        for (const SubScreen& s : screen) {
            if (s.ParamKind == kind) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// --- Keystream ---

Keystream::Keystream(const Seed& seed) {
    // The register is filled from the first nine seed bytes.
    std::copy_n(seed.begin(), 9, ring_.begin());
}

// XOR with the stream is its own inverse, so the same call both scrambles and descrambles. The
// advanced state is stored back, so successive calls continue one stream: applying it to 8 bytes
// and then to 100 equals one call over all 108.
void Keystream::apply(std::span<std::uint8_t> bytes) {
    // Local copies, so that the compiler need not assume the bytes alias the register.
    Keystream k = *this;
    for (std::uint8_t& b : bytes) {
        b ^= k.next();
    }
    *this = k;
}

// --- Names and sizes ---

std::size_t GetLadderWorkFileSize(std::int32_t version) {
    // These are the sizes of the three writable versions. Any other version gives 20, which
    // lastBlockOfVersionSize maps to 0.
    switch (version) {
    case kFileVersionV22:
        return 109368;
    case kFileVersionV23:
        return 117300;
    case kFileVersionV24:
        return 121740;
    default:
        return 20;
    }
}

std::string versionText(std::int32_t version) {
    // For example, 514 = 2 × 256 + 2 gives "V2.2".
    if (version >= 256) {
        return "V" + std::to_string(version / 256) + "." + std::to_string(version % 256);
    }
    // Below 256 the digits of version + 10000 are used; padded so there are always three to pick from.
    const std::int64_t shifted = std::int64_t{version} + 10000;
    // For example, 11 becomes 10011, and its last three digits 0, 1, 1 give "V1.1" with the
    // leading 0 dropped; the absolute value keeps a minus sign out of the digits.
    std::string digits = std::to_string(shifted < 0 ? -shifted : shifted);
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    const std::size_t n = digits.size();
    std::string text = "V";
    if (digits[n - 3] != '0') {
        text += digits[n - 3];
    }
    text += digits[n - 2];
    text += '.';
    text += digits[n - 1];
    return text;
}

std::string backupFileName(const std::string& name) {
    // Compares the last four characters case-insensitively, so both "Plant.LDR" and "Plant" give
    // "Plant_backup_.ldr".
    const auto endsInLdr = [&] {
        if (name.size() < 4) {
            return false;
        }
        std::string tail = name.substr(name.size() - 4);
        for (char& c : tail) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return tail == ".ldr";
    };
    const std::string stem = endsInLdr() ? name.substr(0, name.size() - 4) : name;
    return stem + "_backup_.ldr";
}

// The file size alone picks the format; the contents are not read.
FileFormat formatOfSize(std::size_t size) {
    switch (size) {
    case kV11FileBytes:
        return FileFormat::V11;
    case 109368:
        return FileFormat::V22;
    case 117300:
        return FileFormat::V23;
    case 121740:
        return FileFormat::V24;
    default:
        return FileFormat::Unknown;
    }
}

std::string_view formatName(FileFormat f) {
    switch (f) {
    case FileFormat::V11:
        return "V1.1";
    case FileFormat::V22:
        return "V2.2";
    case FileFormat::V23:
        return "V2.3";
    case FileFormat::V24:
        return "V2.4";
    case FileFormat::Unknown:
        break;
    }
    return "unknown";
}

// --- Writing ---

std::vector<std::uint8_t> buildWorkFile(const Project& p, std::int32_t version, const Seed& seed) {
    // A version other than the three writable ones gets size 20 and so block 0, and is refused
    // here before anything is written.
    const int lastBlock = lastBlockOfVersionSize(GetLadderWorkFileSize(version));
    if (lastBlock == 0) {
        throw std::invalid_argument("a work file is written as version 514, 515 or 516");
    }
    std::vector<std::uint8_t> file(GetLadderWorkFileSize(version), 0);
    writeU32(file, 0, kWorkFileMagic);
    std::memcpy(file.data() + 4, seed.data(), seed.size());

    std::size_t at = kHeaderBytes;
    // Blocks are laid end to end from the header on, in index order, which is the order the reader
    // descrambles them in.
    for (int index = 1; index <= lastBlock; ++index) {
        const auto bytes = blockBytes(p, index);
        std::memcpy(file.data() + at, bytes.data(), bytes.size());
        at += bytes.size();
    }
    // These are written after the blocks, so the file always carries the requested version and
    // this device's code, whatever the project holds.
    const std::int32_t deviceCode = kDeviceCode;
    std::memcpy(file.data() + blockFileOffset(block::FileVersion), &version, 4);
    std::memcpy(file.data() + blockFileOffset(block::DeviceCode), &deviceCode, 4);

    // The trailing three zero bytes are not scrambled.
    Keystream(seed).apply(std::span(file).subspan(kHeaderBytes, at - kHeaderBytes));
    // The sum is taken after scrambling, because the reader checks it on the bytes as stored.
    writeU32(file, 16, bodySum(file));
    return file;
}

bool SaveFile(ProjectDocument& doc, const std::string& name, std::int32_t version, WorkFileServices& services,
              bool withBackup) {
    // Each seed byte comes from the injected source, so a fixed source yields the same file for
    // the same project.
    Seed seed{};
    for (std::uint8_t& b : seed) {
        b = services.random.nextByte();
    }
    // buildWorkFile throws for a version it cannot write, before any file is touched.
    const std::vector<std::uint8_t> bytes = buildWorkFile(doc.project(), version, seed);

    // "Save" keeps the old file as its backup, next to the file itself (a link is written through).
    const BackupRule backup = withBackup ? BackupRule(backupFileName) : BackupRule();
    if (const auto failure = writeFileAtomically(name, bytes, backup)) {
        // The message names the file, and the document is not marked saved.
        ShowMessageBox(services.ui, quotedName(name) + BiText::same(": " + *failure), MessageKind::Error);
        return false;
    }
    const bool current = version == kFileVersionV24;
    // Only a V2.4 save passes the name and the current flag on to the document; saving as an older
    // version records just the version.
    doc.recordSaved(version, current ? &name : nullptr, current);
    return true;
}

bool saveWithBackup(ProjectDocument& doc, WorkFileServices& services) {
    // A local copy of the name is passed on, since SaveFile hands its address to the document.
    const std::string name = doc.fileName();
    return SaveFile(doc, name, kFileVersionV24, services, true);
}

// --- Reading ---

WorkFileFacts inspectWorkFile(std::span<const std::uint8_t> bytes) {
    // Facts are collected even for a damaged file: the version word is descrambled whenever the
    // file holds it, whether or not the sum is right.
    WorkFileFacts facts;
    facts.size = bytes.size();
    facts.format = formatOfSize(bytes.size());
    facts.sumOk = headerAndSumValid(bytes);
    if (bytes.size() >= kHeaderBytes + 4) {
        std::array<std::uint8_t, 4> word{};
        std::memcpy(word.data(), bytes.data() + kHeaderBytes, 4);
        Keystream(seedOf(bytes)).apply(word);
        facts.versionWord = readI32(word, 0);
    }
    return facts;
}

LoadResult parseWorkFile(std::span<const std::uint8_t> bytes, const Project& current) {
    // A file of the V1.1 size goes to the converter, which does its own checks.
    if (bytes.size() == kV11FileBytes) {
        return convertV11(bytes, current);
    }
    LoadResult result;
    const int lastBlock = lastBlockOfVersionSize(bytes.size());
    // A size that matches no version, or a bad header or sum, fails before any descrambling.
    if (lastBlock == 0 || !headerAndSumValid(bytes)) {
        result.outcome = LoadOutcome::Failed;
        result.messages.push_back(error(Message(47)));
        return result;
    }
    // Descramble as the blocks are read: the version and the device code first.
    Keystream key(seedOf(bytes));
    // The first eight body bytes hold the version and the device code. They are read through the
    // same key, which then continues into the blocks.
    std::array<std::uint8_t, 8> words{};
    std::memcpy(words.data(), bytes.data() + kHeaderBytes, words.size());
    key.apply(words);
    const std::int32_t version = readI32(words, 0);
    // Versions from 513 up to V2.4 are accepted; any other value is shown in the refusal through
    // versionText.
    if (version > kFileVersionV24 || version < 513) {
        result.outcome = LoadOutcome::Refused;
        result.messages.push_back(error(Message(59) + BiText::same(versionText(version)) + Message(60)));
        return result;
    }
    if (readI32(words, 4) != kDeviceCode) {
        result.outcome = LoadOutcome::Refused;
        result.messages.push_back(error(Message(58)));
        return result;
    }
    // The reset comes first, so blocks past the file's last block keep their new-project values;
    // the version and device code then come from the checked words.
    auto p = makeProject();
    resetToNewProject(*p);
    p->FileVersion = version;
    p->DeviceCode = kDeviceCode;
    // Each block is copied raw into the project's own bytes and descrambled in place. The key
    // advances across blocks, so they must be taken in file order with no gap.
    for (int index = block::LanguageSelection; index <= lastBlock; ++index) {
        auto to = blockBytes(*p, index);
        std::memcpy(to.data(), bytes.data() + blockFileOffset(index), to.size());
        key.apply({reinterpret_cast<std::uint8_t*>(to.data()), to.size()});
    }
    result.outcome = LoadOutcome::Loaded;
    result.project = std::move(p);
    // An older file still loads, with one information message added.
    if (version < kFileVersionV24) {
        result.messages.push_back(information(Message(254)));
    }
    return result;
}

LoadOutcome OpenLadderFile(ProjectDocument& doc, const std::string& name, UserDialogs& ui) {
    // The existence and read-only checks each end with a message and Failed, leaving the document
    // unchanged.
    if (!fileExists(name)) {
        ShowMessageBox(ui, quotedName(name) + Message(196), MessageKind::Error);
        return LoadOutcome::Failed;
    }
    if (fileIsReadOnly(name)) {
        ShowMessageBox(ui, quotedName(name) + Message(197), MessageKind::Error);
        return LoadOutcome::Failed;
    }
    std::vector<std::uint8_t> bytes;
    // Nothing but a regular file of at most the size of a V2.4 file can be a work file.
    if (const auto failure = readWholeFile(name, bytes, GetLadderWorkFileSize(kFileVersionV24))) {
        // A file of the wrong kind gets the same message as a damaged work file; other read
        // failures show the file name and the reason.
        ShowMessageBox(
            ui, failure->wrongKind ? Message(47) : quotedName(name) + BiText::same(": " + failure->text),
            MessageKind::Error);
        return LoadOutcome::Failed;
    }
    LoadResult result = parseWorkFile(bytes, doc.project());
    // Only Loaded and Converted replace the project, and a converted project gets no file name;
    // Failed and Refused keep the open project but still show their messages.
    if (result.outcome == LoadOutcome::Loaded) {
        doc.replaceWithLoaded(std::move(result.project), name);
    } else if (result.outcome == LoadOutcome::Converted) {
        doc.replaceWithLoaded(std::move(result.project), std::string());
    }
    // Shown after the replacement, so that they speak the loaded project's language.
    for (const MessageRequest& m : result.messages) {
        ui.showMessage(m);
    }
    return result.outcome;
}

// --- Version checks ---

BiText CheckVer2_3(const Project& p) {
    // Contacts come first, then the menu and screen groups, each given a location text and
    // separated by Message(257). For example, a project whose only V2.3 feature is menu kind 9
    // reports that kind's name plus " in Menu Designer".
    BiText contacts;
    appendKindsSince(contacts, p, kFileVersionV23);
    if (anyContact(p, kind::Sys, 7)) {
        appendItem(contacts, BiText::same("ErrRTC"));
    }

    BiText menu;
    for (std::int32_t type = 8; type <= 11; ++type) {
        if (anyMenuParam(p, type)) {
            appendItem(menu, menuParamKindName(type));
        }
    }
    BiText screens;
    for (std::int32_t type = 19; type <= 20; ++type) {
        if (anyScreenParam(p, type)) {
            appendItem(screens, screenParamKindName(type));
        }
    }

    BiText report = contacts;
    const auto appendGroup = [&](const BiText& group, const BiText& where) {
        if (group.empty()) {
            return;
        }
        if (!report.empty()) {
            report += Message(257);
        }
        report += group + where;
    };
    appendGroup(menu, {" in Menu Designer", " Menü Tasarımında"});
    appendGroup(screens, {" in Runtime Screens", " Güncel Ekranlarda"});
    return report;
}

BiText CheckVer2_4(const Project& p, bool includePort) {
    BiText report;
    appendKindsSince(report, p, kFileVersionV24);
    if (anyContact(p, kind::Sys, 8)) {
        appendItem(report, BiText::same("ErrCommMBus"));
    }
    // COM20 and COM21 count only when the caller asks for the port.
    if (includePort && (p.ComPortSelection == 20 || p.ComPortSelection == 21)) {
        appendItem(report, BiText::same("COM" + std::to_string(p.ComPortSelection)));
    }
    return report;
}

BiText V22Report(const Project& p) {
    // Lists everything V2.2 cannot hold: the V2.3 report, then the V2.4 items joined to it with a
    // comma.
    BiText report = CheckVer2_3(p);
    const BiText newer = CheckVer2_4(p, true);
    if (!newer.empty()) {
        appendItem(report, newer);
    }
    return report;
}

bool checkSaveAsV22(const Project& p, UserDialogs& ui) {
    const BiText report = V22Report(p);
    // An empty report lets the V2.2 save go ahead.
    if (report.empty()) {
        return true;
    }
    ShowMessageBox(ui, Message(244) + report + BiText::same("."), MessageKind::Error);
    return false;
}

std::int32_t DetermineLadderDiagramVersionWithReport(const Project& p, std::int32_t deviceFirmwareVersion,
                                                     BiText& report) {
    // The port is left out here. Any V2.4 feature raises the version to V2.4, otherwise it is
    // V2.3. The report is filled only when the device firmware is older than V2.4; in every other
    // case it is left empty.
    const BiText features = CheckVer2_4(p, false);
    report = BiText{};
    if (features.empty()) {
        return kFileVersionV23;
    }
    if (deviceFirmwareVersion < kFileVersionV24) {
        report = features;
    }
    return kFileVersionV24;
}

} // namespace ladder
