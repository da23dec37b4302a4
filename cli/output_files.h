#pragma once
// The one way a command of the tool writes files: all of a command's files or none of them,
// written through symbolic links, with folders, devices and pipes refused.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/file_io.h"

namespace ladder::cli {

class OutputFiles {
  public:
    void add(std::string path, std::vector<std::uint8_t> data);
    void add(std::string path, const std::string& text);

    // Writes every file added (see writeFilesAtomically). A failure is printed as
    // "error: "PATH" cannot be written: TEXT" and no file added has been replaced; returns false.
    bool write(std::ostream& err) const;

  private:
    std::vector<FileToWrite> files_;
};

// Writes one file as OutputFiles does.
bool writeOutputFile(const std::string& path, std::vector<std::uint8_t> data, std::ostream& err);

} // namespace ladder::cli
