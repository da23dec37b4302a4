// libFuzzer target for the simulation script reader ("ladder-cli simulate"): byte 0 picks one of the
// example projects, the rest is the script, run through the reader's public entry point.

#include "cli/sim_script.h"
#include "model/project_json.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::unique_ptr<ladder::Project>> loadExamples() {
    std::vector<std::unique_ptr<ladder::Project>> projects;
    for (const char* name : {"staircase-light", "pump-alternation", "greenhouse", "traffic-light", "simulation-tour"}) {
        std::ifstream in(std::string(LADDER_SOURCE_DIR) + "/examples/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        projects.push_back(ladder::projectFromJson(ladder::parseProjectJson(text.str())));
    }
    return projects;
}

// Time passes only with the ticks a script asks for, so the numbers written in it bound the work
// of a run. Scripts asking for hours of device time are left out: they find nothing a short run
// does not, and would only slow the search.
bool shortRun(const std::uint8_t* data, std::size_t size) {
    std::uint64_t total = 0, number = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] >= '0' && data[i] <= '9') {
            number = number * 10 + (data[i] - '0');
            if (number > 100000) {
                return false;
            }
            continue;
        }
        total += number;
        number = 0;
    }
    return total <= 3000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ladder;
    static const auto projects = loadExamples();
    if (size == 0 || !shortRun(data + 1, size - 1)) {
        return 0;
    }
    const Project& project = *projects[data[0] % projects.size()];
    std::istringstream script(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::ostringstream out;
    std::ostringstream err;
    cli::ScriptOptions options;
    options.now = sim::LocalTime{2026, 5, 11, 12, 0, 0};
    options.syntaxCheck = false;
    (void)cli::runSimulationScript(project, script, out, err, Language::English, options);
    return 0;
}
