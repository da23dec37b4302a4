#pragma once
// Whole-file reads and safe whole-file writes. Errors come back as the platform's text.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ladder {

bool fileExists(const std::string& path);
// A file that nobody may write (no write permission bit at all) counts as read-only.
bool fileIsReadOnly(const std::string& path);

// Where a write to path lands: the end of its chain of symbolic links (also when the last link
// points at a file that does not exist yet). path itself when it is no link.
std::string resolveLinks(const std::string& path);

// The most any reader takes in unless it says otherwise.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

struct ReadError {
    std::string text;       // the platform's error text, or what is wrong with the file
    bool wrongKind = false; // not a regular file, or larger than the reader takes
};

// Reads a whole regular file of at most maxBytes bytes. A folder, a device, a pipe or a socket is
// refused before a byte is read (without waiting for a pipe's writer), and so is a larger file.
std::optional<ReadError> readWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                                       std::size_t maxBytes = kMaxReadBytes);

// The backup name of a file about to be replaced (given the path of the file itself, after links).
using BackupRule = std::function<std::string(const std::string& target)>;

// Writes a whole file so that its name always holds a complete file, the old one or the new one,
// whenever the program stops: the data go to a temporary file in the target's folder, which is
// flushed and synced, and only then renamed over the target. A symbolic link is written through
// (its target is replaced, the link stays); a folder, a device, a pipe or a socket is refused. An
// existing target keeps its permission bits. With a backup rule, the old file is first linked (or
// copied) to its backup name; the backup's own failures are ignored. Temporary files that a killed
// write of the same name left behind are removed. On failure the target is left as it was and the
// platform's error text is returned.
std::optional<std::string> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                                               const BackupRule& backupOf = {});

struct FileToWrite {
    std::string path;
    std::vector<std::uint8_t> data;
};
struct FileWriteFailure {
    std::string path;  // as given
    std::string error; // the platform's error text
};

// Writes several files all or nothing: every file is written and synced under a temporary name
// first, and the files are moved into place only when all of them are complete. Each one is
// written as writeFileAtomically does (through links, special files refused).
std::optional<FileWriteFailure> writeFilesAtomically(std::span<const FileToWrite> files);

} // namespace ladder
