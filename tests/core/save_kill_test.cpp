// "Save" killed at random moments: after every kill the work file's name holds a whole file, the
// old project or the new one, and the temporary files of killed saves do not pile up.
// LADDER_KILLS sets the number of kills (ctest runs a short loop; see README).

#include "model/document.h"
#include "model/file_io.h"
#include "model/workfile.h"
#include "support/fixed_random.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ladder {
namespace {

// Which of the two projects the bytes load as: 1, 2, or 0 for none (missing, damaged, other).
int loadsAs(const std::vector<std::uint8_t>& bytes, const Project& one, const Project& two) {
    const Project& current = one;
    LoadResult r = parseWorkFile(bytes, current);
    if (r.outcome != LoadOutcome::Loaded) {
        return 0;
    }
    const auto sameAs = [&](const Project& p) {
        for (int index = block::LanguageSelection; index <= kBlockCount; ++index) {
            const auto a = blockBytes(*r.project, index);
            const auto b = blockBytes(p, index);
            if (a.size() != b.size() || std::memcmp(a.data(), b.data(), a.size()) != 0) {
                return false;
            }
        }
        return true;
    };
    return sameAs(one) ? 1 : sameAs(two) ? 2 : 0;
}

std::size_t leftovers(const std::string& folder) {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        n += e.path().filename().string().starts_with(".") ? 1u : 0u;
    }
    return n;
}

TEST(SaveUnderKill, TheNameAlwaysHoldsTheOldOrTheNewFile) {
    const char* setting = std::getenv("LADDER_KILLS");
    const int kills = setting ? std::atoi(setting) : 100;
    testing::TempDir dir;
    const std::string name = dir.file("plant.ldr");
    const std::string backup = dir.file("plant_backup_.ldr");
    testing::ScriptedDialogs ui;
    testing::FixedRandom random;
    WorkFileServices services{ui, random};

    ProjectDocument one;
    ProjectDocument two;
    two.edit(BlockSet::of({block::TimerTable}), [](Project& p) { p.TimerTable[0].TA = 2; });
    ASSERT_TRUE(SaveFile(one, name, kFileVersionV24, services));
    ASSERT_TRUE(SaveFile(two, name, kFileVersionV24, services));

    // How long one save takes here, so that the kills spread over several saves.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(saveWithBackup(one, services));
    const auto saveMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<long> delay(0, 4 * std::max<long>(saveMicroseconds, 200));

    int lost = 0, damagedBackups = 0, savesKilled = 0;
    std::size_t mostLeftovers = 0;
    for (int k = 0; k < kills; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                (void)saveWithBackup(i % 2 ? one : two, services);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        savesKilled += WIFSIGNALED(status) ? 1 : 0;

        std::vector<std::uint8_t> bytes;
        if (readWholeFile(name, bytes) || loadsAs(bytes, one.project(), two.project()) == 0) {
            ++lost;
        }
        if (!readWholeFile(backup, bytes) && loadsAs(bytes, one.project(), two.project()) == 0) {
            ++damagedBackups;
        }
        mostLeftovers = std::max(mostLeftovers, leftovers(dir.path()));
    }
    EXPECT_EQ(savesKilled, kills);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(damagedBackups, 0);
    EXPECT_LE(mostLeftovers, 2u); // at most the file and the backup link of the last killed save

    // The next save clears what the last killed one left.
    ASSERT_TRUE(saveWithBackup(one, services));
    EXPECT_EQ(leftovers(dir.path()), 0u) << [&] {
        std::string names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            names += " " + e.path().filename().string();
        }
        return names;
    }();
    std::cout << "kills: " << kills << ", files lost: " << lost << ", damaged backups: " << damagedBackups
              << ", most temporary files at once: " << mostLeftovers << ", one save: " << saveMicroseconds
              << " us\n";
}

} // namespace
} // namespace ladder
