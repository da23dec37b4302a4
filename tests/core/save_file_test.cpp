// Saving: what lands on disk, the backup step, and failed saves that must lose nothing.

#include "model/file_io.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "model/workfile.h"
#include "support/fixed_random.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ladder {
namespace {

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(readWholeFile(path, bytes).has_value()) << path;
    return bytes;
}

class SaveFileTest : public ::testing::Test {
  protected:
    bool save(const std::string& name, std::int32_t version = kFileVersionV24, bool backup = false) {
        WorkFileServices services{ui, random};
        return SaveFile(doc, name, version, services, backup);
    }
    void touch(std::int32_t value) {
        doc.edit(BlockSet::of({block::TimerTable}), [value](Project& p) { p.TimerTable[0].TA = value; });
    }

    testing::TempDir dir;
    testing::ScriptedDialogs ui;
    testing::FixedRandom random;
    ProjectDocument doc;
};

TEST_F(SaveFileTest, SaveAsWritesV24AndMakesTheFileCurrent) {
    touch(42);
    const std::string name = dir.file("plant.ldr");
    ASSERT_TRUE(save(name));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(doc.fileName(), name);
    EXPECT_EQ(doc.project().FileVersion, 516);
    EXPECT_EQ(doc.project().DeviceCode, 256);
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());
    EXPECT_EQ(readAll(name), buildWorkFile(doc.project(), 516, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(SaveFileTest, SaveMovesThePreviousFileToItsBackup) {
    const std::string name = dir.file("plant.ldr");
    const std::string backup = dir.file("plant_backup_.ldr");
    ASSERT_TRUE(save(name));
    const auto first = readAll(name);
    touch(1);
    WorkFileServices services{ui, random};
    ASSERT_TRUE(saveWithBackup(doc, services));
    EXPECT_EQ(readAll(backup), first);
    const auto second = readAll(name);
    touch(2);
    ASSERT_TRUE(saveWithBackup(doc, services));
    EXPECT_EQ(readAll(backup), second); // the older backup is replaced

    // Without a current file there is nothing to move aside, and the old backup stays.
    std::remove(name.c_str());
    touch(3);
    ASSERT_TRUE(saveWithBackup(doc, services));
    EXPECT_EQ(readAll(backup), second);
    EXPECT_TRUE(fileExists(name));
}

TEST_F(SaveFileTest, SavedFileKeepsItsPermissionBits) {
    const std::string name = dir.file("shared.ldr");
    ASSERT_TRUE(save(name));
    ::chmod(name.c_str(), 0640);
    touch(9);
    ASSERT_TRUE(save(name, kFileVersionV24, true));
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SaveFileTest, FailedSavesKeepTheOldFileTheNameAndTheSnapshot) {
    const std::string current = dir.file("current.ldr");
    const std::string backup = dir.file("current_backup_.ldr");
    ASSERT_TRUE(save(current));
    touch(5);
    ASSERT_TRUE(save(current, kFileVersionV24, true));
    const auto currentBytes = readAll(current);
    const auto backupBytes = readAll(backup);
    touch(6); // unsaved work
    const ProjectImage snapshot = doc.SavedSnapshot();

    std::filesystem::create_directory(dir.file("folder.ldr"));
    const std::string readOnly = dir.file("readonly.ldr");
    std::ofstream(readOnly) << "old";
    ::chmod(readOnly.c_str(), 0444);

    struct Case {
        std::string name;
        std::string target;
        std::string error;
    };
    const Case cases[] = {
        {"the name is a folder", dir.file("folder.ldr"), "Is a directory"},
        {"a read-only target", readOnly, "Permission denied"},
        {"a missing folder", dir.file("no/such/folder.ldr"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        EXPECT_FALSE(save(c.target)) << c.name;
        ASSERT_EQ(ui.shown.size(), 1u) << c.name;
        EXPECT_EQ(ui.shown[0].kind, MessageKind::Error) << c.name;
        EXPECT_NE(ui.shown[0].text.en.find(c.error), std::string::npos)
            << c.name << ": " << ui.shown[0].text.en;
        EXPECT_EQ(doc.fileName(), current) << c.name;
        EXPECT_EQ(doc.SavedSnapshot(), snapshot) << c.name;
        EXPECT_TRUE(doc.ProjectDiffersFromSnapshot()) << c.name;
    }
    EXPECT_EQ(readAll(readOnly), (std::vector<std::uint8_t>{'o', 'l', 'd'}));

    // A full disk, as a file-size limit shows it: "Save" must not lose the current file or its backup.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    ui.shown.clear();
    WorkFileServices services{ui, random};
    const bool saved = saveWithBackup(doc, services);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.en.find("File too large"), std::string::npos) << ui.shown[0].text.en;
    EXPECT_EQ(readAll(current), currentBytes);
    EXPECT_EQ(readAll(backup), backupBytes);
    EXPECT_EQ(doc.SavedSnapshot(), snapshot);
    EXPECT_EQ(doc.project().FileVersion, 516);
    // No temporary file is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 4u); // current, backup, folder.ldr, readonly.ldr
}

// A work file shared through a symbolic link stays shared: "Save" replaces the link's target and
// keeps the backup next to it; the link itself stays a link.
TEST_F(SaveFileTest, SaveWritesThroughSymbolicLinks) {
    std::filesystem::create_directories(dir.file("shared"));
    std::filesystem::create_directories(dir.file("work"));
    const std::string target = dir.file("shared/plant.ldr");
    const std::string link = dir.file("work/plant.ldr");
    ASSERT_TRUE(save(target));
    const auto first = readAll(target);
    std::filesystem::create_symlink("../shared/plant.ldr", link);
    doc.recordSaved(516, &link, true);

    touch(11);
    WorkFileServices services{ui, random};
    ASSERT_TRUE(saveWithBackup(doc, services)) << (ui.shown.empty() ? "" : ui.shown[0].text.en);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "../shared/plant.ldr");
    EXPECT_EQ(readAll(target), buildWorkFile(doc.project(), 516, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(readAll(dir.file("shared/plant_backup_.ldr")), first);
    EXPECT_FALSE(fileExists(dir.file("work/plant_backup_.ldr")));
    EXPECT_EQ(doc.fileName(), link); // the user's name for it, not the target's

    // A link to a file that does not exist yet creates that file.
    const std::string dangling = dir.file("work/new.ldr");
    std::filesystem::create_symlink("../shared/new.ldr", dangling);
    ASSERT_TRUE(save(dangling));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(readAll(dir.file("shared/new.ldr")).size(), 121740u);
}

// A pipe or a device under the name is not replaced by a regular file (as root, a save onto
// /dev/full would otherwise replace the device), with or without a link in between.
TEST_F(SaveFileTest, SpecialFilesAreRefused) {
    const std::string pipe = dir.file("pipe.ldr");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string link = dir.file("link.ldr");
    std::filesystem::create_symlink(pipe, link);
    for (const std::string& name : {pipe, link}) {
        ui.shown.clear();
        EXPECT_FALSE(save(name, kFileVersionV24, true)) << name;
        ASSERT_EQ(ui.shown.size(), 1u) << name;
        EXPECT_EQ(ui.shown[0].text.en, "\"" + name + "\": not a regular file");
        EXPECT_TRUE(std::filesystem::is_fifo(pipe)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A killed save leaves its temporary file; the next save of that name removes it, but never the
// temporary file of a save still running (it holds a lock on it).
TEST_F(SaveFileTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
    const std::string name = dir.file("plant.ldr");
    const std::string killed = dir.file(".plant.ldr.Ab3xYz");
    const std::string running = dir.file(".plant.ldr.Qq9Rr0");
    const std::string other = dir.file(".other.ldr.Ab3xYz");
    for (const std::string& f : {killed, running, other}) {
        std::ofstream(f) << "half";
    }
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(save(name, kFileVersionV24, true));
    ::close(held);
    EXPECT_FALSE(fileExists(killed));
    EXPECT_TRUE(fileExists(running));
    EXPECT_TRUE(fileExists(other));

    // Killed between its backup and its rename: the backup is a second name of the file itself,
    // and the next save leaves no temporary name of it behind.
    const std::string backup = dir.file("plant_backup_.ldr");
    std::remove(backup.c_str());
    ASSERT_EQ(::link(name.c_str(), backup.c_str()), 0);
    const auto before = readAll(name);
    touch(3);
    ASSERT_TRUE(save(name, kFileVersionV24, true));
    EXPECT_EQ(readAll(backup), before);
    EXPECT_NE(readAll(name), before);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // (the running save's file went too: its lock was released above)
    EXPECT_EQ(names, (std::vector<std::string>{".other.ldr.Ab3xYz", "plant.ldr", "plant_backup_.ldr"}));
}

TEST_F(SaveFileTest, SaveAsV22WritesTheOldFormatButDoesNotCountAsSaved) {
    const std::string current = dir.file("current.ldr");
    ASSERT_TRUE(save(current));
    touch(8);
    const ProjectImage snapshot = doc.SavedSnapshot();
    const std::string old = dir.file("old.ldr");
    ASSERT_TRUE(checkSaveAsV22(doc.project(), ui));
    ASSERT_TRUE(save(old, kFileVersionV22));
    EXPECT_EQ(readAll(old).size(), 109368u);
    EXPECT_EQ(doc.fileName(), current);
    EXPECT_EQ(doc.SavedSnapshot(), snapshot);
    EXPECT_TRUE(doc.ProjectDiffersFromSnapshot());
}

TEST_F(SaveFileTest, SaveAsV22IsRefusedWithTheListOfNewerFeatures) {
    doc.edit(block::Ladder, [](Project& p) {
        contactCell(p, 1, 1) = {kind::Pswd, 2, 0};
        contactCell(p, 3, 9) = {kind::NetIn, 7, 0};
    });
    EXPECT_FALSE(checkSaveAsV22(doc.project(), ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.shown[0].text.en, Message(244).en + "Pswd, NetIn.");
    EXPECT_EQ(ui.shown[0].text.tr, Message(244).tr + "Pswd, NetIn.");
}

} // namespace
} // namespace ladder
