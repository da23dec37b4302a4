/*
 * Keeps the File menu's recent list in one shape. Every function returns its result through
 * recentFilesFrom, which drops empty names and repeats and stops at kRecentFileLimit entries.
 */
#include "editing/recent_files.h"

#include <algorithm>

namespace ladder {

std::vector<std::string> recentFilesFrom(const std::vector<std::string>& stored) {
    std::vector<std::string> list;
    for (const std::string& name : stored) {
        // The limit is checked before each name, so once 8 names are kept the rest of the stored
        // list is not read.
        if (list.size() == kRecentFileLimit) {
            break;
        }
        if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) {
            list.push_back(name);
        }
    }
    return list;
}

std::vector<std::string> withRecentFile(const std::vector<std::string>& list, const std::string& file) {
    if (file.empty()) {
        return recentFilesFrom(list);
    }
    // Putting the file first and filtering afterwards removes its earlier place: the later copy is
    // the repeat that recentFilesFrom drops.
    std::vector<std::string> next{file};
    next.insert(next.end(), list.begin(), list.end());
    return recentFilesFrom(next);
}

std::vector<std::string> withoutRecentFile(const std::vector<std::string>& list, const std::string& file) {
    std::vector<std::string> next = recentFilesFrom(list);
    next.erase(std::remove(next.begin(), next.end(), file), next.end());
    return next;
}

std::string recentFileCaption(std::size_t index, const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A "&" in a file name is shown, not taken as the entry's access key.
    std::string shown;
    for (const char c : name) {
        shown += c;
        if (c == '&') {
            shown += '&';
        }
    }
    // Index 0 gives "&1  plant.ldr": the number is 1-based and the leading "&" makes it the
    // entry's access key.
    return "&" + std::to_string(index + 1) + "  " + shown;
}

} // namespace ladder
