#pragma once
// The project as JSON text: every block under its name, in index order, so that a project can be
// read, compared and kept under version control. dump then build reproduces the blocks exactly
// (except bytes after a text's length and padding, which carry nothing).

#include "model/project.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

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

// Builds a project from JSON: keys left out keep their new-project values. Throws ProjectJsonError.
std::unique_ptr<Project> projectFromJson(const OrderedJson& json);

} // namespace ladder
