#pragma once
// Differences between two projects in the project's own terms: "line 12, contact 3", "Tmr3 TA",
// "screen 4, sub screen 2, line 1", with values shown as the editor shows them (DIn4 NC, 00.50
// 1/10 sec., "Pump on"). Every block takes part, comments and settings included, except the file
// version and device code, which tell how a project was stored rather than what it holds.

#include "model/bitext.h"
#include "model/project.h"

#include <string>
#include <vector>

namespace ladder {

struct ProjectDifference {
    std::string path; // the value's JSON path, as "ladder-cli dump" names it ("TimerTable[2].TA")
    BiText where;     // the place in project terms
    BiText a, b;      // the value in the first and in the second project
};

// In block order, then in element order within a block; empty when the projects are the same.
std::vector<ProjectDifference> diffProjects(const Project& a, const Project& b);

// "WHERE: LABEL_A VALUE_A, LABEL_B VALUE_B"
BiText differenceLine(const ProjectDifference& d, const BiText& labelA, const BiText& labelB);

} // namespace ladder
