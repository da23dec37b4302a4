// Save, load and snapshot compare of a full project.

#include "model/document.h"
#include "model/new_project.h"
#include "model/workfile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

using namespace ladder;

// Says yes to every message and returns the offered text for every prompt.
class NoDialogs final : public UserDialogs {
  public:
    bool showMessage(const MessageRequest&) override { return true; }
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& s) override {
        return s;
    }
};

// Returns 0, 1, 2 and so on, keeping only the low 8 bits, so the 257th call returns 0 again.
class CountingRandom final : public RandomSource {
  public:
    std::uint8_t nextByte() override { return static_cast<std::uint8_t>(n_++); }

  private:
    unsigned n_ = 0;
};

// Every byte of the blocks from LadderContactGrid to LadderCommentColumn gets a value 0..15 from a
// generator seeded with 1, so every run builds the same project.
std::unique_ptr<Project> fullProject() {
    auto p = makeNewProject();
    std::mt19937 gen(1);
    for (int index = block::LadderContactGrid; index <= block::LadderCommentColumn; ++index) {
        for (std::byte& b : blockBytes(*p, index)) {
            b = static_cast<std::byte>(gen() & 0x0F);
        }
    }
    return p;
}

// One seed for every buildWorkFile call.
const Seed kSeed = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

void BM_BuildWorkFile(benchmark::State& state) {
    const auto p = fullProject();
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildWorkFile(*p, kFileVersionV24, kSeed));
    }
}
BENCHMARK(BM_BuildWorkFile)->Unit(benchmark::kMicrosecond);

void BM_ParseWorkFile(benchmark::State& state) {
    const auto p = fullProject();
    // Built once outside the loop; each parse reads those bytes back into the same project.
    const auto bytes = buildWorkFile(*p, kFileVersionV24, kSeed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseWorkFile(bytes, *p));
    }
}
BENCHMARK(BM_ParseWorkFile)->Unit(benchmark::kMicrosecond);

// The whole "Save As" and "Open": file system included (the save syncs the file to disk).
void BM_SaveFileToDisk(benchmark::State& state) {
    // A default document is saved, not the full project; the file is overwritten on each iteration
    // and removed after the loop.
    ProjectDocument doc;
    NoDialogs ui;
    CountingRandom random;
    WorkFileServices services{ui, random};
    const std::string name = (std::filesystem::temp_directory_path() / "ladder-bench-save.ldr").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFile(doc, name, kFileVersionV24, services));
    }
    std::filesystem::remove(name);
}
BENCHMARK(BM_SaveFileToDisk)->Unit(benchmark::kMicrosecond);

void BM_OpenLadderFile(benchmark::State& state) {
    ProjectDocument doc;
    NoDialogs ui;
    CountingRandom random;
    WorkFileServices services{ui, random};
    const std::string name = (std::filesystem::temp_directory_path() / "ladder-bench-open.ldr").string();
    // Written once before the loop, so every Open reads the same file.
    SaveFile(doc, name, kFileVersionV24, services);
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenLadderFile(doc, name, ui));
    }
    std::filesystem::remove(name);
}
BENCHMARK(BM_OpenLadderFile)->Unit(benchmark::kMicrosecond);

void BM_SnapshotCompare(benchmark::State& state) {
    // Compares a default document with its snapshot.
    ProjectDocument doc;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.ProjectDiffersFromSnapshot());
    }
}
BENCHMARK(BM_SnapshotCompare)->Unit(benchmark::kMicrosecond);

void BM_TakeSnapshot(benchmark::State& state) {
    const auto p = fullProject();
    // One image is refilled on every iteration.
    ProjectImage image;
    for (auto _ : state) {
        TakeProjectSnapshot(*p, image);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main for this benchmark program.
BENCHMARK_MAIN();
