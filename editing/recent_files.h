#pragma once
// The recent files of the File menu: the work files last opened or saved on this computer, the
// latest first. The list is kept by the windows in the computer's settings, which the program does
// not trust: every reading goes through recentFilesFrom.

#include <cstddef>
#include <string>
#include <vector>

namespace ladder {

inline constexpr std::size_t kRecentFileLimit = 8;

// A stored list made fit for the menu: empty names and repeats dropped, at most 8 kept, order kept.
std::vector<std::string> recentFilesFrom(const std::vector<std::string>& stored);

// The list after a file was opened or saved: the file first, its earlier place given up, the
// oldest dropped beyond 8.
std::vector<std::string> withRecentFile(const std::vector<std::string>& list, const std::string& file);

// The list without a file (one that could not be opened any more).
std::vector<std::string> withoutRecentFile(const std::vector<std::string>& list, const std::string& file);

// The caption of entry i (0-based) of the menu: "&1  plant.ldr"; names are shown without their folder.
std::string recentFileCaption(std::size_t index, const std::string& path);

} // namespace ladder
