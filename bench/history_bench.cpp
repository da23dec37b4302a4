// The undo history: what one step costs in time and memory, for the smallest edit (one contact
// cell) and the largest (a line inserted into a full diagram, which moves every ladder block), and
// what undo and redo of each cost.

#include "editing/ladder_edit.h"
#include "model/document.h"
#include "model/new_project.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace ladder;

// A document holding a diagram with something in every cell.
std::unique_ptr<ProjectDocument> fullDocument() {
    auto p = makeNewProject();
    std::mt19937 gen(1);
    for (int line = 1; line <= kLadderLines; ++line) {
        for (int k = 1; k <= kContactColumns; ++k) {
            contactCell(*p, k, line) = {2, static_cast<std::int32_t>(gen() % 28 + 1),
                                        static_cast<std::int32_t>(gen() % 4)};
            linkCell(*p, k, line) = static_cast<std::int32_t>(gen() % 12);
        }
        coilCell(*p, line) = {3, static_cast<std::int32_t>(gen() % 20 + 1), 0};
        commentCell(*p, line).assignBytes("line " + std::to_string(line));
    }
    auto doc = std::make_unique<ProjectDocument>();
    doc->replaceWithLoaded(std::move(p), "full.ldr");
    return doc;
}

void reportMemory(benchmark::State& state, const ProjectDocument& doc) {
    const auto steps = doc.history().undoCount() + doc.history().redoCount();
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["bytes_per_step"] =
        steps ? static_cast<double>(doc.history().memoryBytes()) / static_cast<double>(steps) : 0;
}

// One contact cell changed: the edit with its step recorded.
void BM_EditCellStep(benchmark::State& state) {
    auto doc = fullDocument();
    std::int32_t n = 1;
    for (auto _ : state) {
        n = n % 48 + 1;
        doc->edit(block::Ladder, [n](Project& p) { contactCell(p, 3, 128) = {4, n, 0}; });
    }
    reportMemory(state, *doc);
}
BENCHMARK(BM_EditCellStep)->Unit(benchmark::kMicrosecond);

// A line inserted at line 1 of a full diagram: 255 lines of every ladder block move.
void BM_InsertLineStep(benchmark::State& state) {
    auto doc = fullDocument();
    int i = 0;
    for (auto _ : state) {
        const bool insert = (i++ % 2) == 0;
        doc->edit(block::Ladder, [insert](Project& p) {
            if (insert) {
                insertLine(p, 1);
            } else {
                deleteLine(p, 1);
            }
        });
    }
    reportMemory(state, *doc);
}
BENCHMARK(BM_InsertLineStep)->Unit(benchmark::kMicrosecond);

// Undo and redo of a step; the argument: 0 a cell, 1 an inserted line.
void BM_UndoRedo(benchmark::State& state) {
    auto doc = fullDocument();
    if (state.range(0) == 0) {
        doc->edit(block::Ladder, [](Project& p) { contactCell(p, 3, 128) = {4, 7, 0}; });
    } else {
        doc->edit(block::Ladder, [](Project& p) { insertLine(p, 1); });
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc->undo());
        benchmark::DoNotOptimize(doc->redo());
    }
    reportMemory(state, *doc);
}
BENCHMARK(BM_UndoRedo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
