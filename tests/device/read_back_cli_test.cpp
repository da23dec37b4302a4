// "ladder-cli upload" and "ladder-cli compare": in-process against the in-memory device, and end
// to end against "ladder-cli device-sim" on a pseudo-terminal.

#include "cli/cli.h"
#include "cli/command.h"
#include "device/device_double.h"
#include "device/image.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/operands.h"
#include "model/project_diff.h"
#include "model/workfile.h"

#include "support/fixed_random.h"
#include "support/random_project.h"
#include "support/scripted_dialogs.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

namespace ladder {
namespace {

// Holds the exit code and everything the command wrote to its output and error streams.
struct CliRun {
    int code;
    std::string out, err;
};

// Runs the command-line entry point in this process, with string streams in place of stdout and
// stderr.
CliRun cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = cli::run(args, out, err);
    return {code, out.str(), err.str()};
}

// Saves a copy of the project as a V24 work file. ASSERT_TRUE in a void helper ends only this
// helper, so the calling test goes on after a failed save.
void save(const Project& p, const std::string& name) {
    ProjectDocument doc;
    doc.replaceWithLoaded(std::make_unique<Project>(p), std::string());
    testing::ScriptedDialogs ui;
    testing::FixedRandom random;
    WorkFileServices services{ui, random};
    ASSERT_TRUE(SaveFile(doc, name, kFileVersionV24, services));
}

// Uses EXPECT_EQ rather than ASSERT_EQ because gtest's ASSERT macros need a void function; a
// failed load still returns the document's project.
std::unique_ptr<Project> load(const std::string& name) {
    ProjectDocument doc;
    testing::ScriptedDialogs ui;
    EXPECT_EQ(OpenLadderFile(doc, name, ui), LoadOutcome::Loaded);
    return std::make_unique<Project>(doc.project());
}

// Adds the image header, so the result matches what a device holds after a download.
std::unique_ptr<DeviceImages> imagesOf(const Project& p) {
    auto images = std::make_unique<DeviceImages>();
    testing::ScriptedDialogs quiet;
    EXPECT_TRUE(PrepareDownload(p, *images, quiet, {2024, 6, 15}));
    buildImageHeader(images->ProgramImage);
    return images;
}

// Each test gets its own temporary directory, with the project from seed 21 saved as p.ldr in
// SetUp.
struct ReadBackCli : ::testing::Test {
    testing::TempDir dir;
    std::string file = dir.file("p.ldr");
    std::string uploaded = dir.file("up.ldr");
    std::unique_ptr<Project> p = testing::RandomProject(21).make();
    ManualClock clock;
    DeviceDouble device;
    InMemoryPort port{&device, clock};
    BorrowedPortFactory ports{port};

    void SetUp() override {
        save(*p, file);
        // Routes the CLI's port opening to the in-memory line; TearDown removes it again so no
        // later test reaches this fixture's port.
        cli::setPortFactoryForTests(&ports);
    }
    void TearDown() override { cli::setPortFactoryForTests(nullptr); }
    // Loads the device as a download would leave it. Parameter words 0..4 keep the device's own
    // values, since a download does not send them.
    void hold(const Project& project) {
        const auto images = imagesOf(project);
        device.image() = images->ProgramImage;
        std::copy(images->ParameterArea.begin() + 5, images->ParameterArea.end(),
                  device.parameters().begin() + 5);
    }
};

TEST_F(ReadBackCli, UploadSavesTheDevicesProgramAndCompareAgreesWithIt) {
    hold(*p);
    for (const char* speed : {"fast", "normal"}) {
        // Both speeds must produce the same three summary lines and no warnings. They must also
        // report that comments are not held by a device.
        const CliRun r = cli({"upload", "-o", uploaded, "--speed", speed, "--port", "/dev/fake"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "device: HBQ-R1410-Gy-x\nfirmware: 2.4\nresult: 0\n");
        EXPECT_EQ(r.err.find("warning:"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("information: not held by a device: comments"), std::string::npos) << r.err;

        // The work file written has the device's image and the diagram drawn.
        const auto back = load(uploaded);
        const auto a = imagesOf(*p);
        const auto b = imagesOf(*back);
        EXPECT_EQ(a->ProgramImage, b->ProgramImage);
        // Any difference between the saved and the uploaded project must lie outside the ladder
        // diagram, as comments do.
        for (const ProjectDifference& d : diffProjects(*p, *back)) {
            EXPECT_EQ(d.path.find("Ladder"), std::string::npos) << d.where.en;
        }
    }
    // Compares the original file and then the uploaded one. Both must be identical to the device,
    // in plain text and in the JSON form.
    CliRun r = cli({"compare", file, "--port", "/dev/fake"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "device: HBQ-R1410-Gy-x\nfirmware: 2.4\nresult: 0\n"
                     "identical: the device holds the program of this project\n");
    r = cli({"compare", uploaded, "--port", "/dev/fake", "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["identical"], true);
}

TEST_F(ReadBackCli, CompareListsDifferencesAndFailsWithoutAProgram) {
    auto changed = std::make_unique<Project>(*p);
    // The ternary always picks a value different from the original, so exactly one difference
    // exists. Index 6 is reported as "Cnt7".
    changed->CounterTable[6].Preset = p->CounterTable[6].Preset == 1 ? 2 : 1;
    hold(*changed);
    // With --lang tr, the difference line and the count are printed in Turkish, and exit code 1
    // means differences were found.
    CliRun r = cli({"compare", file, "--port", "/dev/fake", "--lang", "tr"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("Cnt7 Preset: cihaz " + std::to_string(changed->CounterTable[6].Preset) +
                         ", proje " + std::to_string(p->CounterTable[6].Preset) + "\nfarklar: 1\n"),
              std::string::npos)
        << r.out;
    r = cli({"compare", file, "--port", "/dev/fake", "--json"});
    EXPECT_EQ(r.code, 1);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["schema"], 1);
    EXPECT_EQ(j["identical"], false);
    ASSERT_EQ(j["differences"].size(), 1U);
    EXPECT_EQ(j["differences"][0]["path"], "CounterTable[6].Preset");

    // A fresh double has an erased header. Compare then exits with 2, while upload exits with 1,
    // prints result 7 and writes no file.
    device = DeviceDouble(); // erased header
    r = cli({"compare", file, "--port", "/dev/fake"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("program header is erased"), std::string::npos) << r.err;
    r = cli({"upload", "-o", uploaded, "--port", "/dev/fake"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "device: HBQ-R1410-Gy-x\nfirmware: 2.4\nresult: 7\n");
    EXPECT_FALSE(fileExists(uploaded)) << "a failed read saves nothing";

    // Usage errors exit with 2: upload without -o, an unknown speed, and a work file that does not
    // exist.
    EXPECT_EQ(cli({"upload", "--port", "/dev/fake"}).code, 2);
    EXPECT_EQ(cli({"upload", "-o", uploaded, "--speed", "slow"}).code, 2);
    EXPECT_EQ(cli({"compare", dir.file("missing.ldr"), "--port", "/dev/fake"}).code, 2);
}

TEST(ReadBackEndToEnd, UploadAndCompareOverAPseudoTerminal) {
    testing::TempDir dir;
    const std::string file = dir.file("p.ldr");
    const std::string memory = dir.file("device.mem");
    const std::string uploaded = dir.file("up.ldr");
    const auto p = testing::RandomProject(33).make();
    save(*p, file);
    const auto images = imagesOf(*p);
    std::vector<std::uint8_t> bytes;
    // Writes each word low byte first, the program image followed by the parameter area, as the
    // simulator's memory file.
    for (const std::uint16_t w : images->ProgramImage) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    for (const std::uint16_t w : images->ParameterArea) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    ASSERT_FALSE(writeFileAtomically(memory, bytes).has_value());

    testing::SimProcess sim({"device-sim", "--memory", memory});
    const std::string first = sim.line();
    // rfind with position 0 only matches at the start, so this checks the line begins with "port:
    // "; substr(6) then removes those six characters.
    ASSERT_EQ(first.rfind("port: ", 0), 0u) << first;
    const std::string path = first.substr(6);
    CliRun r = cli({"upload", "-o", uploaded, "--port", path});
    ASSERT_EQ(r.code, 0) << r.err;
    r = cli({"compare", uploaded, "--port", path});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    r = cli({"compare", file, "--port", path});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // After a clean stop, the simulator must report that the header it holds is still valid.
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_EQ(sim.line(), "header: valid");

    // The device's memory is as it was: reading never writes.
    std::vector<std::uint8_t> after;
    ASSERT_FALSE(readWholeFile(memory, after).has_value());
    EXPECT_EQ(after, bytes);
}

} // namespace
} // namespace ladder
