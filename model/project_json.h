#pragma once
// The project as JSON text: every block under its name, in index order, so that a project can be
// read, compared and kept under version control. dump then build reproduces the blocks exactly
// (except bytes after a text's length and padding, which carry nothing).

#include "model/project.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace ladder {

using OrderedJson = nlohmann::ordered_json;

OrderedJson projectToJson(const Project& p);
// One block (index 1..42) as projectToJson writes it under the block's name.
OrderedJson blockToJson(const Project& p, int index);

// A value of the wrong type or outside its field's storage range, an unknown key, or an array of
// the wrong length. path names the value ("TimerTable[3].TA").
class ProjectJsonError : public std::runtime_error {
  public:
    ProjectJsonError(std::string path, const std::string& problem)
        : std::runtime_error(path + ": " + problem), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// What the text as such gets wrong: not JSON at all, or bytes after the document.
class ProjectJsonSyntaxError : public ProjectJsonError {
  public:
    using ProjectJsonError::ProjectJsonError;
};

// A project's JSON text is a few megabytes at most; anything larger is refused unread.
inline constexpr std::size_t kMaxProjectJsonBytes = std::size_t{16} << 20;

// Reads JSON text strictly, in time linear in its length: one document and nothing after it (no
// NUL either), no key twice in an object, no control character in a text or key, and numbers that
// fit a double. Throws ProjectJsonSyntaxError for text that is no JSON, ProjectJsonError with the
// path of the offending value for the rest.
OrderedJson parseProjectJson(std::string_view text);

// Builds a project from JSON: keys left out keep their new-project values. Throws ProjectJsonError.
std::unique_ptr<Project> projectFromJson(const OrderedJson& json);

} // namespace ladder
