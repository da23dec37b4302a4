// Saving: what lands on disk, the backup step, and failed saves that must lose nothing.

#include "model/file_io.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "model/workfile.h"
#include "support/fixed_random.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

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
    ASSERT_TRUE(SaveWithBackup(doc, services));
    EXPECT_EQ(readAll(backup), first);
    const auto second = readAll(name);
    touch(2);
    ASSERT_TRUE(SaveWithBackup(doc, services));
    EXPECT_EQ(readAll(backup), second); // the older backup is replaced

    // Without a current file there is nothing to move aside, and the old backup stays.
    std::remove(name.c_str());
    touch(3);
    ASSERT_TRUE(SaveWithBackup(doc, services));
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
        EXPECT_NE(ui.shown[0].text.en.find(c.error), std::string::npos) << c.name << ": " << ui.shown[0].text.en;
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
    const bool saved = SaveWithBackup(doc, services);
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

TEST_F(SaveFileTest, SaveAsV22WritesTheOldFormatButDoesNotCountAsSaved) {
    const std::string current = dir.file("current.ldr");
    ASSERT_TRUE(save(current));
    touch(8);
    const ProjectImage snapshot = doc.SavedSnapshot();
    const std::string old = dir.file("old.ldr");
    ASSERT_TRUE(CheckSaveAsV22(doc.project(), ui));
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
    EXPECT_FALSE(CheckSaveAsV22(doc.project(), ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.shown[0].text.en, Message(244).en + "Pswd, NetIn.");
    EXPECT_EQ(ui.shown[0].text.tr, Message(244).tr + "Pswd, NetIn.");
}

} // namespace
} // namespace ladder
