/*
 * Collects a command's output files in the order added and passes them to writeFilesAtomically in
 * one call, printing the reported failure to err; writeOutputFile runs a single file through the
 * same path.
 */
#include "cli/output_files.h"

#include <ostream>

namespace ladder::cli {

void OutputFiles::add(std::string path, std::vector<std::uint8_t> data) {
    files_.push_back({std::move(path), std::move(data)});
}

void OutputFiles::add(std::string path, const std::string& text) {
    // The text's bytes are copied unchanged, with no line-ending conversion.
    add(std::move(path), std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool OutputFiles::write(std::ostream& err) const {
    if (const auto failure = writeFilesAtomically(files_)) {
        err << "error: \"" << failure->path << "\" cannot be written: " << failure->error << "\n";
        return false;
    }
    return true;
}

bool writeOutputFile(const std::string& path, std::vector<std::uint8_t> data, std::ostream& err) {
    OutputFiles files;
    files.add(path, std::move(data));
    return files.write(err);
}

} // namespace ladder::cli
