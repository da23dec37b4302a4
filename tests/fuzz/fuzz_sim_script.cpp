// libFuzzer target for the simulation script reader ("ladder-cli simulate"): byte 0 picks one of the
// example projects, the rest is the script, run through the reader's public entry point; then the
// same text loaded and played as the editor's panel plays it, a few ticks at a time, and its first
// line read as a "Run until..." request.

#include "cli/sim_script.h"
#include "model/project_json.h"
#include "sim/script.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::unique_ptr<ladder::Project>> loadExamples() {
    std::vector<std::unique_ptr<ladder::Project>> projects;
    for (const char* name :
         {"staircase-light", "pump-alternation", "greenhouse", "traffic-light", "simulation-tour"}) {
        std::ifstream in(std::string(LADDER_SOURCE_DIR) + "/examples/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        projects.push_back(ladder::projectFromJson(ladder::parseProjectJson(text.str())));
    }
    return projects;
}

// Time passes only with "tick [N]", and every tick is a scan of the whole program: the ticks a
// script asks for bound the work of a run. Scripts asking for more than a few seconds of device
// time are left out (as is any number too large for a tick count): this target looks for faults
// of the reader, and long runs would only slow the search (fuzz_loader runs the simulation).
constexpr std::uint64_t kMostTicks = 50;

bool shortRun(std::string_view script) {
    std::uint64_t ticks = 0;
    std::size_t at = 0;
    while (at < script.size()) {
        std::size_t end = script.find('\n', at);
        end = end == std::string_view::npos ? script.size() : end;
        std::string_view line = script.substr(at, end - at);
        at = end + 1;
        std::uint64_t number = 0;
        bool anyDigit = false;
        for (const char c : line) {
            if (c >= '0' && c <= '9') {
                number = number * 10 + static_cast<std::uint64_t>(c - '0');
                anyDigit = true;
                if (number > 100000) {
                    return false;
                }
            } else if (anyDigit) {
                break;
            }
        }
        const std::size_t word = line.find_first_not_of(" \t");
        if (word != std::string_view::npos && line.size() - word >= 4) {
            std::string head(line.substr(word, 4));
            for (char& c : head) {
                c = static_cast<char>(c | 0x20);
            }
            if (head == "tick") {
                ticks += anyDigit ? number : 1;
            }
        }
    }
    return ticks <= kMostTicks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ladder;
    static const auto projects = loadExamples();
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!shortRun(text)) {
        return 0;
    }
    const Project& project = *projects[data[0] % projects.size()];
    std::istringstream script(text);
    std::ostringstream out;
    std::ostringstream err;
    cli::ScriptOptions options;
    options.now = sim::LocalTime{2026, 5, 11, 12, 0, 0};
    options.syntaxCheck = false;
    (void)cli::runSimulationScript(project, script, out, err, Language::English, options);

    struct Host final : sim::ScriptHost {
        std::optional<std::string> startRun(sim::Simulator& s) override {
            s.startRun();
            return std::nullopt;
        }
    } host;
    std::istringstream again(text);
    sim::LoadedScript loaded = sim::loadScript(again);
    if (!loaded.lines.empty()) {
        try {
            (void)sim::runUntilCommand(loaded.lines.front(), 0);
        } catch (const sim::ScriptError&) {
        }
    }
    sim::Simulator simulator(project);
    simulator.startRun();
    sim::ScriptPlayer player(simulator, host, std::move(loaded.lines));
    for (std::uint64_t ticks = 0;
         ticks <= kMostTicks && player.state() == sim::ScriptPlayer::State::Playing;) {
        ticks += static_cast<std::uint64_t>(player.play(7)) + 1;
        (void)player.takeOutput();
    }
    return 0;
}
