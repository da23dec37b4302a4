// Both program checks on a full diagram: 256 lines, every contact column and link column used,
// paired lines joined as OR branches, and 256 distinct coil targets, so that the syntax check
// passes and runs all of its steps.

#include "checks/syntax_check.h"
#include "checks/warnings.h"
#include "model/new_project.h"
#include "model/operands.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace ladder;

std::unique_ptr<Project> fullDiagram() {
    auto p = makeNewProject();
    p->LanguageSelection = 0;
    constexpr std::array<std::int32_t, 10> kContactKinds = {
        kind::DIn,    kind::DQ,     kind::Aux,   kind::Tmr,   kind::Cnt,
        kind::DInFlt, kind::CntCmp, kind::AnCmp, kind::NetIn, kind::SmA};
    for (int line = 1; line <= kLadderLines; ++line) {
        for (int c = 1; c <= kContactColumns; ++c) {
            const std::int32_t k = kContactKinds[static_cast<std::size_t>((line + c) % 10)];
            contactCell(*p, c, line) = {k, 1 + (line * c) % contactNumberMax(k), 0};
            linkCell(*p, c, line) = 1; // horizontal
        }
        // Lines 2k-1 and 2k are two branches of one rung: a T down above a T up in link column 1.
        linkCell(*p, 1, line) = line % 2 == 1 ? 2 : 3;
        // 20 outputs, 48 relays, then every timer and counter input once.
        const int n = line - 1;
        if (n < 20) {
            coilCell(*p, line) = {kind::DQ, n + 1, 0};
        } else if (n < 68) {
            coilCell(*p, line) = {kind::Aux, n - 19, 0};
        } else if (n < 164) {
            coilCell(*p, line) = {kind::Tmr, (n - 68) / 3 + 1, (n - 68) % 3};
        } else {
            coilCell(*p, line) = {kind::Cnt, (n - 164) / 3 + 1, (n - 164) % 3};
        }
    }
    return p;
}

void BM_CheckSyntax(benchmark::State& state) {
    const auto p = fullDiagram();
    if (!CheckSyntax(*p).passed) {
        state.SkipWithError("the diagram should pass the check");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckSyntax(*p));
    }
}
BENCHMARK(BM_CheckSyntax)->Unit(benchmark::kMicrosecond);

void BM_CheckWarnings(benchmark::State& state) {
    const auto p = fullDiagram();
    state.counters["warnings"] = CheckWarnings(*p).WarningCount;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckWarnings(*p));
    }
}
BENCHMARK(BM_CheckWarnings)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
