/*
 * Runs the "check" command of the command-line tool on work files saved from small diagrams and
 * compares its exit code and printed text. Each test builds a diagram with Diagram, writes it with
 * save into the fixture's temporary directory, then calls run, which captures both output streams.
 * The cases are syntax faults with and without a grid cell, the warning list of a passed check,
 * and files or arguments that never load.
 */
#include "cli/cli.h"

#include "checks/diagram.h"
#include "support/temp_dir.h"

#include "model/file_io.h"
#include "model/workfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ladder {
namespace {

using testing::Diagram;

// One command's exit code together with everything it wrote to its output and error streams.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class CheckCommand : public ::testing::Test {
  protected:
    // Writes the project as a version-24 work file built with a fixed list of bytes, under the
    // given name in the fixture's directory, and returns that path for the command line.
    std::string save(const Project& p, const std::string& name) {
        const std::vector<std::uint8_t> bytes =
            buildWorkFile(p, kFileVersionV24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        const std::string path = dir_.file(name);
        // The temporary stream is flushed and closed at the end of this statement, so the whole
        // file is on disk before the path goes back to the caller.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Static because it touches no fixture state; the streams are local to each call, so every
    // call starts with empty output.
    static Outcome run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = cli::run(args, out, err);
        return {code, out.str(), err.str()};
    }

    // Every file a test saves or names lives here; paths are built with dir_.file.
    testing::TempDir dir_;
};

// A lone vertical link fails the check with kExitFailed, and the message carries the grid cell as
// the command numbers it.
TEST_F(CheckCommand, ConnectionFaultNamesItsGridCell) {
    Diagram d;
    d.link(2, 1, testing::link::Vertical);
    const Outcome o = run({"check", save(d.project(), "a.ldr")});
    EXPECT_EQ(o.code, cli::kExitFailed);
    EXPECT_EQ(o.out, "syntax error at column 4 row 1: No upper connection. Wrong Link...\n");
}

// Driving DQ3 as a coil twice fails with the Turkish text chosen by --lang tr, and the message has
// no column and row part.
TEST_F(CheckCommand, CoilUsageFaultHasNoCell) {
    Diagram d;
    d.drive(kind::DQ, 3).drive(kind::DQ, 3, 2);
    const Outcome o = run({"check", save(d.project(), "a.ldr"), "--lang", "tr"});
    EXPECT_EQ(o.code, cli::kExitFailed);
    EXPECT_EQ(o.out,
              "syntax error: DQ3, çıkış kontağı olarak birden fazla defa kullanılamaz. Çıkış kontağının "
              "kullanım kuralları için kullanım kılavuzuna bakınız.\n");
}

// The project asks for language 1, yet the output stays English without --lang. It starts with a
// count line and an empty line, then numbered warnings, and nothing goes to err. An empty diagram
// passes with "0" and the same two header lines.
TEST_F(CheckCommand, PassedCheckPrintsTheWarningList) {
    Diagram d;
    d.drive(kind::DQ, 1).read(kind::DQ, 2).read(kind::RTCWA, 1);
    d->LanguageSelection = 1; // the project's language does not choose the output's
    const std::string file = save(d.project(), "a.ldr");
    const Outcome o = run({"check", file});
    EXPECT_EQ(o.code, cli::kExitOk);
    EXPECT_EQ(o.out,
              "Total 2 Warning(s)...\n"
              "\n"
              "1. Discrete Output (DQ2) is used in \"Contact\" section but not in \"Coil\" section...\n"
              "2. RTCWA and/or RTCYA contacts are used, but ErrRTC is not used...\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(run({"check", save(Diagram().project(), "new.ldr"), "--lang", "tr"}).out,
              "Toplam 0 uyarı...\n\n");
}

// A missing file, a file that is not a work file and a missing file argument all give kExitUsage
// rather than kExitFailed. The missing file writes only to err, while --help exits OK and
// documents the message format.
TEST_F(CheckCommand, FileThatDoesNotLoadIsAUsageFailure) {
    const Outcome missing = run({"check", dir_.file("missing.ldr")});
    EXPECT_EQ(missing.code, cli::kExitUsage);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("error: "), std::string::npos);
    std::ofstream(dir_.file("junk.ldr")) << "not a work file";
    EXPECT_EQ(run({"check", dir_.file("junk.ldr")}).code, cli::kExitUsage);
    EXPECT_EQ(run({"check"}).code, cli::kExitUsage);
    const Outcome help = run({"check", "--help"});
    EXPECT_EQ(help.code, cli::kExitOk);
    EXPECT_NE(help.out.find("syntax error at column C row R: TEXT"), std::string::npos);
}

} // namespace
} // namespace ladder
