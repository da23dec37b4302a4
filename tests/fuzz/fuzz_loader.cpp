// libFuzzer target for everything that reads a loaded project (the costly follow-ups of a load:
// dump, texts, device image, a short simulation, the checks, a save and a load again).
//
// The input is not a raw file (almost no mutation would pass the sum): byte 0 picks the format,
// the rest is a list of patches [offset hi, offset lo, length, bytes...] applied to the plain body
// of a new project. The body is then scrambled with a fixed seed and the sum set, so most inputs
// reach the blocks. Whatever loads is dumped, its operand texts formatted, and saved and loaded
// again, which must reproduce every block.

#include "checks/analog_formats.h"
#include "checks/syntax_check.h"
#include "checks/warnings.h"
#include "device/image.h"
#include "editing/cross_reference.h"
#include "editing/grid_hints.h"
#include "editing/ladder_edit.h"
#include "editing/replace_operand.h"
#include "editing/tables.h"
#include "editing/text_search.h"
#include "editing/warning_places.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "model/project_json.h"
#include "model/workfile.h"
#include "sim/alarms.h"
#include "sim/panel.h"
#include "sim/simulator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace ladder;

constexpr Seed kSeed = {0x11, 0x5A, 0xC3, 0x07, 0x99, 0x42, 0xE8, 0x3D, 0x71, 0xB6};

std::vector<std::uint8_t> plainBody(std::uint8_t selector) {
    static const std::unique_ptr<Project> fresh = makeNewProject();
    switch (selector % 5) {
    case 0:
        return {}; // a raw file: the patches are the whole body
    case 1: {      // V1.1: its version word and device code, the rest zero
        std::vector<std::uint8_t> body(kV11FileBytes - kHeaderBytes, 0);
        body[0] = 11;
        body[4] = 1;
        return body;
    }
    default: {
        const std::int32_t version = selector % 5 == 2 ? 514 : selector % 5 == 3 ? 515 : 516;
        std::vector<std::uint8_t> file = buildWorkFile(*fresh, version, kSeed);
        std::vector<std::uint8_t> body(file.begin() + kHeaderBytes, file.end());
        Keystream(kSeed).apply(std::span(body).first(body.size() - 3));
        return body;
    }
    }
}

std::vector<std::uint8_t> makeFile(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> body = plainBody(data[0]);
    const bool raw = body.empty();
    std::size_t i = 1;
    while (i < size) {
        if (raw) {
            body.insert(body.end(), data + i, data + size);
            break;
        }
        if (i + 3 > size) {
            break;
        }
        const std::size_t offset = ((std::size_t{data[i]} << 8 | data[i + 1]) * body.size()) >> 16;
        const std::size_t length = std::min<std::size_t>(data[i + 2], size - (i + 3));
        for (std::size_t k = 0; k < length && offset + k < body.size(); ++k) {
            body[offset + k] = data[i + 3 + k];
        }
        i += 3 + length;
    }
    std::vector<std::uint8_t> file(kHeaderBytes, 0);
    const std::uint32_t magic = kWorkFileMagic;
    std::memcpy(file.data(), &magic, 4);
    std::memcpy(file.data() + 4, kSeed.data(), kSeed.size());
    const std::size_t scrambled = body.size() == kV11FileBytes - kHeaderBytes ? body.size()
                                  : body.size() >= 3                          ? body.size() - 3
                                                                              : body.size();
    Keystream(kSeed).apply(std::span(body).first(scrambled));
    file.insert(file.end(), body.begin(), body.end());
    std::uint32_t sum = 0;
    for (std::size_t k = kHeaderBytes; k < file.size(); ++k) {
        sum += file[k];
    }
    std::memcpy(file.data() + 16, &sum, 4);
    return file;
}

// Takes every message of the image builder and answers like the default button.
class SilentDialogs final : public UserDialogs {
  public:
    bool showMessage(const MessageRequest& request) override {
        return request.defaultButton == DefaultButton::First;
    }
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& initial) override {
        return initial;
    }
};

class FixedClock final : public sim::LocalClock {
  public:
    sim::LocalTime now() override { return {2026, 12, 31, 23, 59, 59}; }
};

// A short simulation run with every kind of input, a few seconds of ticks, and the panel's texts.
std::size_t simulateBriefly(const Project& p) {
    FixedClock clock;
    sim::Simulator s(p, &clock);
    s.startRun();
    std::size_t sink = 0;
    for (int step = 0; step < 16; ++step) {
        switch (step % 8) {
        case 0:
            s.inputMouseDown(sim::InputGroup::DiscreteInput, 1 + step % 28, sim::MouseButton::Left,
                             step % 3 == 0);
            break;
        case 1:
            s.inputMouseUp(sim::InputGroup::DiscreteInput, 1 + (step - 1) % 28, false);
            break;
        case 2:
            s.inputMouseDown(sim::InputGroup::Key, 1 + step % 3, sim::MouseButton::Right, false);
            break;
        case 3:
            s.inputMouseDown(sim::InputGroup::NetworkInput, 1 + step % 48, sim::MouseButton::Left, true);
            break;
        case 4:
            s.HandleSimDQClick(1 + step % 20);
            break;
        case 5:
            s.HandleSimPswdMouseDown(1 + step % 4);
            break;
        case 6:
            s.AnalogTrackBarChange(step % 16 < 8 ? sim::AnalogBar::PTC1 : sim::AnalogBar::AnIn3,
                                   step * 7 - 60);
            break;
        default:
            s.RTCTrackBarChange({2009 + step, 1 + step % 12, 31, step * 37});
            break;
        }
        for (int t = 0; t < 2; ++t) {
            s.SimulationTick();
        }
        sink += s.lcd().rowText(1).size() + s.lcd().rowText(2).size();
    }
    const sim::UsedElements used = sim::UpdateSimulationItems(p);
    sink += used.anyInput() ? 1 : 0;
    for (int n = 1; n <= 32; ++n) {
        sink += sim::timerCaptions(s, n).running.size() + sim::counterCaptions(s, n).value.size();
    }
    sink += sim::stateMachineCaptions(s, 1).timer.size() + sim::analogBarCaption(s, 5).size();
    sink += sim::WeeklyAlarmIsOn(p, 1, 7, 1439) ? 1 : 0;
    sink += sim::YearlyAlarmIsOn(p, 8, 91, 12, 31) ? 1 : 0;
    return sink;
}

void exerciseProject(const Project& p) {
    std::size_t sink = projectToJson(p).dump().size();
    for (int column = 1; column <= kContactColumns; ++column) {
        for (int line = 1; line <= kLadderLines; ++line) {
            const ContactCell& c = contactCell(p, column, line);
            sink += ContactOperandText(c.Kind, c.Number).size();
            sink += ContactLadderComment(p, c.Kind, c.Number).text.size();
            sink += LinkConnectsLeft(linkCell(p, column, line)) ? 1 : 0;
        }
    }
    for (int line = 1; line <= kLadderLines; ++line) {
        const CoilCell& c = coilCell(p, line);
        sink += CoilOperandText(c.Kind, c.Number).size();
        sink += CoilLadderComment(p, c.Kind, c.Number).text.size();
        sink += coilModeName(c.Kind, c.CoilMode).en.size();
        sink += text(commentCell(p, line)).size();
    }
    for (const TimerRecord& t : p.TimerTable) {
        sink += TimerValueText(t, t.TA, false).size() + TimerValueText(t, t.TB, true).size();
    }
    // The grid's tooltips look up every element a cell names.
    for (int line = 1; line <= kLadderLines; ++line) {
        for (int column = 1; column < grid::Columns; ++column) {
            sink += cellHint(p, {column, line}).tr.size();
        }
    }
    for (const auto& level : p.MenuDesignTable) {
        for (const MenuLine& m : level) {
            sink += ParameterPlaceholder(p, ParamTable::Menu, m.ParamKind, m.ParamNo).size();
        }
    }
    for (const auto& screen : p.RunTimeScreenTable) {
        for (const SubScreen& s : screen) {
            sink += ParameterPlaceholder(p, ParamTable::Screen, s.ParamKind, s.ParamNo).size();
        }
    }
    for (const auto& machine : p.StateMachineTable.Lines) {
        for (const StateLine& s : machine) {
            sink +=
                conditionStatusText(s.C1Source, s.C1Status).en.size() + TimerValueText(s.Unit, s.TSet).size();
        }
    }
    // The device image of any loaded project: every stored value packs without reading outside a
    // table, and the fixed signature is always there.
    static DeviceImages images;
    SilentDialogs quiet;
    (void)PrepareDownload(p, images, quiet, {2024, 6, 1});
    // bytes 14995..14998: 0x55, 0xAA, 0x88, 0xE2, across words 7497..7499
    if ((images.ProgramImage[7497] >> 8) != 0x55 || images.ProgramImage[7498] != 0x88AA ||
        (images.ProgramImage[7499] & 0xFF) != 0xE2) {
        std::abort();
    }
    sink += images.ParameterArea[10];
    sink += simulateBriefly(p);
    const SyntaxCheckResult syntax = CheckSyntax(p);
    sink += syntax.text.en.size() + (syntax.cell ? static_cast<std::size_t>(syntax.cell->row) : 0);
    sink += CheckAnCmpLCDFormats(p).any() ? 1 : 0;
    for (Language language : {Language::English, Language::Turkish}) {
        const WarningReport warnings = CheckWarnings(p, language);
        if (warnings.WarningList.size() != static_cast<std::size_t>(warnings.WarningCount) + 2) {
            std::abort(); // the total line and the empty line head every list
        }
        for (const std::string& line : warnings.WarningList) {
            sink += line.size();
        }
        for (const Warning& w : warnings.warnings) {
            sink += static_cast<std::size_t>(warningPlace(p, w).row);
        }
    }
    // The cross reference names only elements in range, and a replace plan of any of them reads
    // only inside the tables.
    for (const Use& u : crossReference(p)) {
        if (!isValid(u.element)) {
            std::abort();
        }
        sink += static_cast<std::size_t>(placeOf(u).row);
    }
    for (const ElementSummary& s : elementList(p)) {
        if (s.used()) {
            ReplaceRequest r{s.element, {s.element.family, 1}};
            r.withParameters = true;
            sink += planReplace(p, r).changes.size();
        }
    }
    sink += searchText(p, "e").size();
    // Every parameter grid as its window shows it, and what each cell would open.
    for (int g = 0; g < kTableGridCount; ++g) {
        const auto grid = static_cast<TableGrid>(g);
        const GridView view = gridView(p, grid, Language::Turkish);
        for (int row = 1; row <= view.rows(); ++row) {
            for (int col = 1; col < view.columns(); ++col) {
                sink += cellEditor(p, grid, row, col, Language::English).items.size();
            }
        }
    }
    for (int n = 1; n <= 32; ++n) {
        sink += counterComparatorEquation(p, n).en.size();
    }
    for (int n = 1; n <= 16; ++n) {
        sink += analogComparatorEquation(p, n).first.tr.size();
    }
    if (sink == 0) {
        std::abort(); // never: the dump alone is thousands of bytes
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::unique_ptr<Project> current = makeNewProject();
    const std::vector<std::uint8_t> file = makeFile(data, size);
    (void)inspectWorkFile(file);
    LoadResult result = parseWorkFile(file, *current);
    if (!result.project) {
        return 0;
    }
    exerciseProject(*result.project);

    // What loads saves and loads again to the same blocks.
    const std::vector<std::uint8_t> again = buildWorkFile(*result.project, kFileVersionV24, kSeed);
    LoadResult reread = parseWorkFile(again, *current);
    if (!reread.project) {
        std::abort();
    }
    for (int index = block::LanguageSelection; index <= kBlockCount; ++index) {
        const auto a = blockBytes(*result.project, index);
        const auto b = blockBytes(*reread.project, index);
        if (std::memcmp(a.data(), b.data(), a.size()) != 0) {
            std::abort();
        }
    }
    return 0;
}
