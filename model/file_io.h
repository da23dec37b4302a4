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

// Reads a whole file. Returns the platform's error text on failure.
std::optional<std::string> readWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

// Writes a whole file without ever leaving a half-written target: the data go to a temporary file
// in the target's folder, which is flushed and synced; only then runs beforeReplace (if any), and
// the temporary file is renamed over the target. An existing target keeps its permission bits.
// On failure the target is left as it was and the platform's error text is returned.
std::optional<std::string> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                                               const std::function<void()>& beforeReplace = {});

} // namespace ladder
