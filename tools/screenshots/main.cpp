// ladder-screenshots FAMILY OUTPUT_FOLDER [INPUTS]: takes one family of pictures of the editor's
// windows (or all those of docs/screenshots/) into a folder. Exit 0 when every picture was written,
// 1 when one was not, 2 for a call it does not understand.

#include "tools/screenshots/families.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace ladder::shots;

namespace {

using Inputs = std::vector<std::string>;

// One row of the command table. name is matched against argv[1]; fewest and most bound how many
// INPUTS may follow OUTPUT_FOLDER; take is called only after that count has been checked.
struct Family {
    const char* name;
    const char* inputs; // what follows OUTPUT_FOLDER, for the usage text
    std::size_t fewest;
    std::size_t most;
    const char* about;
    void (*take)(PictureFolder& out, const Inputs& inputs);
};

// Every family but the guide's into the folders of docs/screenshots/.
void takeAll(PictureFolder& out, const Inputs& inputs) {
    takeEditorPictures(out);
    takeServicePictures(out);
    // Each subfolder has its own ok flag that the pictures saved into it never touch in out, so
    // the expect at the end is what turns their failures into exit code 1.
    PictureFolder tables = out.subfolder(QStringLiteral("tables"));
    takeTablePictures(tables);
    takeSimulationPanelPictures(out);
    PictureFolder lcd = out.subfolder(QStringLiteral("lcd"));
    takeLcdPictures(lcd);
    PictureFolder designers = out.subfolder(QStringLiteral("designers"));
    takeDesignerPictures(designers);
    // The state machine pictures share the designers folder with the MODBUS, password and alarm
    // windows.
    takeStateMachinePictures(designers);
    PictureFolder printing = out.subfolder(QStringLiteral("printing"));
    // With no inputs, the print family uses the build's LADDER_DEFAULT_PRINT_PROJECT path;
    // otherwise it uses the first input.
    takePrintPictures(printing, inputs.empty() ? std::string(LADDER_DEFAULT_PRINT_PROJECT) : inputs[0]);
    out.expect(tables.ok() && lcd.ok() && designers.ok() && printing.ok());
}

// Lambdas that capture nothing convert to the plain function pointer that take needs. The table
// order is the order of the usage text, and the names differ, so the lookup finds at most one row.
const Family kFamilies[] = {
    {"editor", "", 0, 0, "the main window in both symbol modes, zoomed, simulating; About, welcome",
     [](PictureFolder& out, const Inputs&) { takeEditorPictures(out); }},
    {"service", "", 0, 0, "the 4..20 mA calculator and the calibration window",
     [](PictureFolder& out, const Inputs&) { takeServicePictures(out); }},
    {"tables", "", 0, 0, "every parameter table window in both languages, the timer modes",
     [](PictureFolder& out, const Inputs&) { takeTablePictures(out); }},
    {"simpanel", "", 0, 0, "the simulation panel running a program that uses all of it",
     [](PictureFolder& out, const Inputs&) { takeSimulationPanelPictures(out); }},
    {"lcd", "", 0, 0, "the menu designer and the run-time screens editor",
     [](PictureFolder& out, const Inputs&) { takeLcdPictures(out); }},
    {"designers", "", 0, 0, "the MODBUS, special password and alarm windows",
     [](PictureFolder& out, const Inputs&) { takeDesignerPictures(out); }},
    {"statemachine", "", 0, 0, "the state machine designer's tabs",
     [](PictureFolder& out, const Inputs&) { takeStateMachinePictures(out); }},
    {"print", " PROJECT.json", 1, 1, "the printing window and printed pages of the project",
     [](PictureFolder& out, const Inputs& in) { takePrintPictures(out, in[0]); }},
    {"guide", " EXAMPLES_FOLDER [SCRIPTS_FOLDER]", 1, 2,
     "the user's guide's pictures from the built examples (NAME.ldr) and their\n"
     "      scripts (NAME.sim, in EXAMPLES_FOLDER unless SCRIPTS_FOLDER is given)",
     [](PictureFolder& out, const Inputs& in) {
         // With one input, the scripts are looked for in the examples folder: "guide out ex" calls
         // takeGuidePictures(out, "ex", "ex").
         takeGuidePictures(out, in[0], in.size() > 1 ? in[1] : in[0]);
     }},
    {"all", " [PROJECT.json]", 0, 1,
     "all but the guide's, laid out as docs/screenshots/ holds them: tables/, lcd/,\n"
     "      designers/ and printing/ (of PROJECT.json, by default the source tree's\n"
     "      examples/greenhouse.json) in folders of their own",
     takeAll},
};

void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: ladder-screenshots FAMILY OUTPUT_FOLDER [INPUTS]\n"
                 "Takes pictures of the editor's windows into OUTPUT_FOLDER (made when missing); needs a\n"
                 "display (xvfb-run, or QT_QPA_PLATFORM=offscreen). Exit 0 when every picture was\n"
                 "written, 1 when one was not, 2 for a wrong call. Families:\n");
    for (const Family& f : kFamilies) {
        // f.inputs is empty or starts with a space, giving lines such as "  print OUTPUT_FOLDER
        // PROJECT.json".
        std::fprintf(to, "  %s OUTPUT_FOLDER%s\n      %s\n", f.name, f.inputs, f.about);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the sole argument; "--help out" is looked up as a family, found
    // nowhere, and exits with 2.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    const Family* family = nullptr;
    for (const Family& f : kFamilies) {
        if (argc > 1 && std::strcmp(argv[1], f.name) == 0) {
            family = &f;
        }
    }
    // INPUTS are the arguments after OUTPUT_FOLDER. min(argc, 3) keeps the range start inside
    // argv: with argc 2 the range runs from argv+2 to argv+2 and is empty.
    const Inputs inputs(argv + std::min(argc, 3), argv + argc);
    // For example, "print out" has 0 inputs, fewer than fewest 1, so the usage goes to stderr and
    // the exit code is 2, all before any Qt object is made.
    if (family == nullptr || argc < 3 || inputs.size() < family->fewest || inputs.size() > family->most) {
        printUsage(stderr);
        return 2;
    }
    // The application is created only once the call is understood, and before the first widget,
    // which every family needs.
    QApplication app(argc, argv);
    PictureFolder out(QString::fromLocal8Bit(argv[2]));
    family->take(out, inputs);
    return out.ok() ? 0 : 1;
}
