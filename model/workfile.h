#pragma once
// The ".ldr" work file: a 20-byte header, the project blocks scrambled with a keystream, and a
// byte sum. Writes V2.4 (and V2.2 on request); reads V1.1 (converted), V2.2, V2.3 and V2.4.

#include "model/document.h"
#include "model/messages.h"
#include "model/services.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ladder {

inline constexpr std::uint32_t kWorkFileMagic = 0x12345678;
inline constexpr std::size_t kHeaderBytes = 20;
inline constexpr std::size_t kSeedBytes = 10;
inline constexpr std::size_t kV11FileBytes = 25760;

using Seed = std::array<std::uint8_t, kSeedBytes>;

// The scrambling keystream over a ten-byte register R[1..10]. A step yields
// K = ((R[3] x R[7]) mod 255) + 1, shifts R[2..9] down to R[1..8] and puts K into R[9] and R[10].
// R[10] is overwritten before it is ever read, so the register is a window onto the sequence
// s[i + 9] = ((s[i + 2] x s[i + 6]) mod 255) + 1, kept here in a small ring instead of shifted.
class Keystream {
  public:
    explicit Keystream(const Seed& seed);
    std::uint8_t next() {
        const auto k = static_cast<std::uint8_t>(
            (static_cast<unsigned>(ring_[(n_ + 2) & kMask]) * ring_[(n_ + 6) & kMask]) % 255 + 1);
        ring_[(n_ + 9) & kMask] = k;
        ++n_;
        return k;
    }
    // XORs every byte with the next key byte (scrambling and descrambling are the same).
    void apply(std::span<std::uint8_t> bytes);

  private:
    static constexpr std::size_t kMask = 15;
    std::array<std::uint8_t, 16> ring_{};
    std::size_t n_ = 0;
};

// 514 -> 109368, 515 -> 117300, 516 -> 121740, any other value -> 20.
std::size_t GetLadderWorkFileSize(std::int32_t version);

// "V2.4" for 516, "V1.1" for 11, "V2.5" for 517, "V1.2" for 12.
std::string versionText(std::int32_t version);

// plant.ldr -> plant_backup_.ldr; a name not ending in ".ldr" gets "_backup_.ldr" appended.
std::string backupFileName(const std::string& name);

// The bytes of a work file of the given version (514, 515 or 516) for the project. FileVersion and
// DeviceCode are written as the version and 256, whatever the project holds.
std::vector<std::uint8_t> buildWorkFile(const Project& p, std::int32_t version, const Seed& seed);

enum class FileFormat { Unknown, V11, V22, V23, V24 };
FileFormat formatOfSize(std::size_t size);
std::string_view formatName(FileFormat f); // "V1.1", ..., "unknown"

// What a header and the first body word say, without loading anything.
struct WorkFileFacts {
    std::size_t size = 0;
    FileFormat format = FileFormat::Unknown;
    std::optional<std::int32_t> versionWord; // the descrambled first word, for files of 24 bytes or more
    bool sumOk = false;                      // magic right and BodySum matching
};
WorkFileFacts inspectWorkFile(std::span<const std::uint8_t> bytes);

enum class LoadOutcome {
    Loaded,    // a V2.x file: the project and the file name replaced
    Converted, // a V1.1 file: the project replaced, the file name empty
    Refused,   // a file of a version or device this program does not take: nothing changed
    Failed,    // a damaged or unknown file: nothing changed
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Failed;
    std::unique_ptr<Project> project;     // for Loaded and Converted
    std::vector<MessageRequest> messages; // to show, in order
};

// Loads work-file bytes into a new project; current supplies FileVersion and DeviceCode for a
// V1.1 conversion (which keeps them, as a new project does). Never touches current.
LoadResult parseWorkFile(std::span<const std::uint8_t> bytes, const Project& current);

// --- The file commands (the dialogs themselves are the editor's) ---

struct WorkFileServices {
    UserDialogs& ui;
    RandomSource& random;
};

// Writes the project to a file of the given version (514 or 516). A failed write reports the
// platform's error text and changes nothing: the old file, the file name and SavedSnapshot stay.
// 516 makes the name the current file name and takes the snapshot; 514 ("Save As Ver. 2.2")
// changes neither, since the current file is not the one written. withBackup runs the backup step
// of "Save" once the new data are safely on disk.
bool SaveFile(ProjectDocument& doc, const std::string& name, std::int32_t version, WorkFileServices& services,
              bool withBackup = false);

// "Save" for a project that has a file name: the backup step, then a V2.4 save onto the name.
bool saveWithBackup(ProjectDocument& doc, WorkFileServices& services);

// Loads a file into the document, reporting every failure itself. A refused or failed load
// leaves the open project and its snapshot as they were.
LoadOutcome OpenLadderFile(ProjectDocument& doc, const std::string& name, UserDialogs& ui);

// --- Which version a project needs ---

// The features of the project that version 2.2 cannot hold, as report text.
BiText CheckVer2_3(const Project& p);
// The features only version 2.4 can hold; the port only when asked.
BiText CheckVer2_4(const Project& p, bool includePort);
// Both, joined for "Save As Ver. 2.2"; empty when the project fits into version 2.2.
BiText V22Report(const Project& p);
// Shows message 244 with the report when the project does not fit into version 2.2; returns
// whether the V2.2 save may go on.
bool checkSaveAsV22(const Project& p, UserDialogs& ui);

// The lowest version (515 or 516) that holds the ladder diagram; the report lists the 2.4 features
// when the connected device's firmware is older than 516.
std::int32_t DetermineLadderDiagramVersionWithReport(const Project& p, std::int32_t deviceFirmwareVersion,
                                                     BiText& report);

} // namespace ladder
