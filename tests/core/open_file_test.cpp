// Opening files from disk: every refusal leaves the open project and its snapshot as they were.

#include "model/codepage.h"
#include "model/file_io.h"
#include "model/new_project.h"
#include "model/workfile.h"
#include "support/fixed_random.h"
#include "support/independent_file.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace ladder {
namespace {

// The stream is a temporary, so it is closed and flushed at the end of this statement, before the
// caller opens the file; binary mode keeps every byte as given, and any earlier file of the same
// name is replaced.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test starts from a document saved once and then edited, with images of its project and
// saved snapshot taken after the edit, so expectUnchanged can tell whether a failed open touched
// either.
class OpenFile : public ::testing::Test {
  protected:
    // An open project with unsaved work, in English, saved once as "current.ldr".
    void SetUp() override {
        testing::FixedRandom random;
        // The setup save gets its own dialogs, so whatever it shows never lands in ui.shown, which
        // the tests expect to hold just the messages of their own opens.
        testing::ScriptedDialogs quiet;
        WorkFileServices services{quiet, random};
        // Saving before the edit puts the snapshot at the saved state; the edit that follows is
        // what makes the project differ from it.
        ASSERT_TRUE(SaveFile(doc, dir.file("current.ldr"), kFileVersionV24, services));
        doc.edit(BlockSet::all(), [](Project& p) {
            p.LanguageSelection = 0;
            contactCell(p, 1, 1) = {2, 1, 0};
        });
        // Without a real difference here, the last check of expectUnchanged would prove nothing.
        ASSERT_TRUE(doc.ProjectDiffersFromSnapshot());
        TakeProjectSnapshot(doc.project(), before);
        snapshotBefore = doc.SavedSnapshot();
    }

    // Checks the project, the saved snapshot, the file name and the unsaved state; a loader that
    // replaced the project or retook the snapshot before giving up would fail one of these.
    void expectUnchanged(const std::string& what) {
        EXPECT_FALSE(projectDiffersFromImage(doc.project(), before)) << what;
        EXPECT_EQ(doc.SavedSnapshot(), snapshotBefore) << what;
        EXPECT_EQ(doc.fileName(), dir.file("current.ldr")) << what;
        EXPECT_TRUE(doc.ProjectDiffersFromSnapshot()) << what << ": the unsaved work still counts as unsaved";
    }

    testing::TempDir dir;
    ProjectDocument doc;
    ProjectImage before;
    ProjectImage snapshotBefore;
    testing::ScriptedDialogs ui;
};

TEST_F(OpenFile, RefusalsLeaveTheProjectAndItsSnapshot) {
    const auto fresh = makeNewProject();
    const Seed seed = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    // Builds a 121740-byte file with the version at byte offset 20 and the device code at 24,
    // finished with the fixed seed, so each case changes only these two fields.
    auto versionFile = [&](std::int32_t version, std::int32_t device) {
        testing::IndependentFile f(121740);
        f.putInt32(20, version);
        f.putInt32(24, device);
        return f.finish(seed, 3);
    };
    auto damagedV11 = testing::IndependentFile(25760);
    damagedV11.putInt32(20, 11);
    damagedV11.putInt32(24, 2); // wrong device code
    // A work file built for version 516 with the top bit of byte 30000 flipped; it must fail with
    // the same message as a three-byte file.
    auto corrupt = buildWorkFile(*fresh, 516, seed);
    corrupt[30000] ^= 0x80;

    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        LoadOutcome outcome;
        std::string message;
    };
    // Refused goes with the two files whose only change is the version or device field; damaged or
    // short content gives Failed, each with the error text it must show.
    const std::vector<Case> cases = {
        {"corrupt.ldr", corrupt, LoadOutcome::Failed, Message(47).en},
        {"tiny.ldr", {1, 2, 3}, LoadOutcome::Failed, Message(47).en},
        {"v25.ldr", versionFile(517, 256), LoadOutcome::Refused,
         "The version of the file that you want to load is V2.5. This editor does not support this version."},
        {"device.ldr", versionFile(516, 1), LoadOutcome::Refused, Message(58).en},
        {"old.ldr", damagedV11.finish(seed, 0), LoadOutcome::Failed, Message(66).en},
    };
    for (const Case& c : cases) {
        writeBytes(dir.file(c.name), c.bytes);
        // ui lives across the loop, so its messages are cleared before each open; the ASSERT on
        // the size stops the case before shown[0] is read from an empty list.
        ui.shown.clear();
        EXPECT_EQ(OpenLadderFile(doc, dir.file(c.name), ui), c.outcome) << c.name;
        ASSERT_EQ(ui.shown.size(), 1u) << c.name;
        EXPECT_EQ(ui.shown[0].kind, MessageKind::Error) << c.name;
        EXPECT_EQ(ui.shown[0].text.en, c.message) << c.name;
        // Since nothing changes, each case starts from the same document the fixture built.
        expectUnchanged(c.name);
    }
}

TEST_F(OpenFile, MissingReadOnlyAndUnreadableFiles) {
    const std::string missing = dir.file("missing.ldr");
    EXPECT_EQ(OpenLadderFile(doc, missing, ui), LoadOutcome::Failed);
    ASSERT_EQ(ui.shown.size(), 1u);
    // One string carries both languages, so the Turkish and English texts are the same.
    EXPECT_EQ(ui.shown[0].text.en, "\"" + missing + "\" dosyası bulunamadı... / file does not exist...");
    EXPECT_EQ(ui.shown[0].text.tr, ui.shown[0].text.en);
    expectUnchanged("missing");

    const std::string readOnly = dir.file("locked.ldr");
    // The content is a valid work file, so the refusal comes from the 0444 mode alone, which gives
    // no one write permission.
    writeBytes(readOnly, buildWorkFile(*makeNewProject(), 516, {}));
    ::chmod(readOnly.c_str(), 0444);
    ui.shown.clear();
    EXPECT_EQ(OpenLadderFile(doc, readOnly, ui), LoadOutcome::Failed);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.en, "\"" + readOnly + "\"" + Message(197).en);
    expectUnchanged("read-only");

    ui.shown.clear();
    // The temp directory itself is passed; only the system's error text for a directory is
    // checked, as the rest of the message holds the path.
    EXPECT_EQ(OpenLadderFile(doc, dir.path(), ui), LoadOutcome::Failed);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Error);
    EXPECT_NE(ui.shown[0].text.en.find("Is a directory"), std::string::npos);
    expectUnchanged("a folder");
}

// Nothing but a regular file of at most a V2.4 file's size is read: a device never ends, a pipe
// waits for a writer, a huge file would be read whole before its size gave it away.
TEST_F(OpenFile, WhatCannotBeAWorkFileIsRefusedUnread) {
    const std::string pipe = dir.file("pipe.ldr");
    // Nothing writes to the pipe, so a loader that opened it for reading would block and hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string huge = dir.file("huge.ldr");
    std::ofstream{huge}.close();
    // 1 << 30 is 1,073,741,824 bytes; the file is sparse, so it takes almost no disk.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30); // a sparse gigabyte
    const std::string oneByteMore = dir.file("longer.ldr");
    std::vector<std::uint8_t> longer = buildWorkFile(*makeNewProject(), 516, {});
    // One zero byte past a valid file is enough for refusal, so the size limit is exact.
    longer.push_back(0);
    writeBytes(oneByteMore, longer);
    for (const std::string& name : {std::string("/dev/zero"), pipe, huge, oneByteMore}) {
        ui.shown.clear();
        EXPECT_EQ(OpenLadderFile(doc, name, ui), LoadOutcome::Failed) << name;
        ASSERT_EQ(ui.shown.size(), 1u) << name;
        // All four are refused with the message that corrupt content gets.
        EXPECT_EQ(ui.shown[0].text.en, Message(47).en) << name;
        EXPECT_EQ(ui.shown[0].kind, MessageKind::Error) << name;
        expectUnchanged(name);
    }
}

TEST_F(OpenFile, SuccessfulLoadReplacesTheProjectTakesTheSnapshotAndSpeaksItsLanguage) {
    auto other = makeNewProject();
    // LanguageSelection 1 is what the last check expects to see as Turkish, and TA 77 differs from
    // the new-project value, so the check on it shows the project was replaced.
    other->LanguageSelection = 1;
    other->TimerTable[0].TA = 77;
    const std::string name = dir.file("older.ldr");
    writeBytes(name, buildWorkFile(*other, 515, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(OpenLadderFile(doc, name, ui), LoadOutcome::Loaded);
    EXPECT_EQ(doc.project().TimerTable[0].TA, 77);
    // The file keeps version 515 as read; the load does not change it.
    EXPECT_EQ(doc.project().FileVersion, 515);
    EXPECT_EQ(doc.fileName(), name);
    // A successful load retakes the snapshot, so nothing counts as unsaved.
    EXPECT_FALSE(doc.ProjectDiffersFromSnapshot());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, Message(254));
    EXPECT_EQ(doc.language(), Language::Turkish); // the box is shown after the load, in its language
}

} // namespace
} // namespace ladder
