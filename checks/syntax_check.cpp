#include "checks/syntax_check.h"

#include "checks/analog_formats.h"
#include "checks/ladder_usage.h"
#include "model/operands.h"

#include <array>
#include <string>

namespace ladder {
namespace {

constexpr int kCoilGridColumn = 11;
constexpr int kMsgMissingLink = 2, kMsgNoUpperConnection = 4, kMsgNoLowerConnection = 5;
constexpr int kMsgCoilUsedTwice = 35;
constexpr int kMsgAnalogFormats = 185;

int linkGridColumn(int linkColumn) {
    return 2 * linkColumn;
}
int contactGridColumn(int contactColumn) {
    return 2 * contactColumn - 1;
}

bool contactPresent(const Project& p, int column, int line) {
    return contactCell(p, column, line).Kind != 0;
}

SyntaxCheckResult connectionFault(int step, int message, int gridColumn, int gridRow) {
    SyntaxCheckResult r;
    r.passed = false;
    r.step = step;
    r.message = message;
    r.cell = GridCell{gridColumn, gridRow};
    r.text = Message(message);
    return r;
}

SyntaxCheckResult usageFault(int step, int message, const BiText& text) {
    SyntaxCheckResult r;
    r.passed = false;
    r.step = step;
    r.message = message;
    r.text = text;
    return r;
}

// Step 1: links of the first line cannot reach up, links of the last line cannot reach down.
std::optional<SyntaxCheckResult> checkOuterRows(const Project& p) {
    for (int c = 1; c <= kContactColumns; ++c) {
        if (LinkConnectsUp(linkCell(p, c, 1))) {
            return connectionFault(1, kMsgNoUpperConnection, linkGridColumn(c), 1);
        }
        if (LinkConnectsDown(linkCell(p, c, kLadderLines))) {
            return connectionFault(1, kMsgNoLowerConnection, linkGridColumn(c), kLadderLines);
        }
    }
    return std::nullopt;
}

// Step 2: an arm up needs an arm down above it; the lower cell is reported.
std::optional<SyntaxCheckResult> checkUpwardJoins(const Project& p) {
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 2; r <= kLadderLines; ++r) {
            if (LinkConnectsUp(linkCell(p, c, r)) && !LinkConnectsDown(linkCell(p, c, r - 1))) {
                return connectionFault(2, kMsgMissingLink, linkGridColumn(c), r);
            }
        }
    }
    return std::nullopt;
}

// Step 3: an arm down needs an arm up below it; the upper cell is reported.
std::optional<SyntaxCheckResult> checkDownwardJoins(const Project& p) {
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 1; r < kLadderLines; ++r) {
            if (LinkConnectsDown(linkCell(p, c, r)) && !LinkConnectsUp(linkCell(p, c, r + 1))) {
                return connectionFault(3, kMsgMissingLink, linkGridColumn(c), r);
            }
        }
    }
    return std::nullopt;
}

// Step 4: a contact needs a link arm on each side; column 1 sits on the left rail.
std::optional<SyntaxCheckResult> checkContacts(const Project& p) {
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            if (!contactPresent(p, c, r)) {
                continue;
            }
            if (c > 1 && !LinkConnectsRight(linkCell(p, c - 1, r))) {
                return connectionFault(4, kMsgMissingLink, contactGridColumn(c), r);
            }
            if (!LinkConnectsLeft(linkCell(p, c, r))) {
                return connectionFault(4, kMsgMissingLink, contactGridColumn(c), r);
            }
        }
    }
    return std::nullopt;
}

// Step 5: a link's left and right arms must end at a contact (or, from link column 5, at a coil).
std::optional<SyntaxCheckResult> checkLinkEnds(const Project& p) {
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            const std::int32_t link = linkCell(p, c, r);
            if (LinkConnectsLeft(link) && !contactPresent(p, c, r)) {
                return connectionFault(5, kMsgMissingLink, linkGridColumn(c), r);
            }
            if (LinkConnectsRight(link)) {
                const bool joined =
                    c == kContactColumns ? coilCell(p, r).Kind != 0 : contactPresent(p, c + 1, r);
                if (!joined) {
                    return connectionFault(5, kMsgMissingLink, linkGridColumn(c), r);
                }
            }
        }
    }
    return std::nullopt;
}

// Step 6: a coil needs the last link column to reach it.
std::optional<SyntaxCheckResult> checkCoils(const Project& p) {
    for (int r = 1; r <= kLadderLines; ++r) {
        if (coilCell(p, r).Kind != 0 && !LinkConnectsRight(linkCell(p, kContactColumns, r))) {
            return connectionFault(6, kMsgMissingLink, kCoilGridColumn, r);
        }
    }
    return std::nullopt;
}

// Coils of one output by CoilMode 0..5: level, toggle (screens: timed), SET latch, RESET latch,
// SET pulse, RESET pulse. A level or toggle coil must drive its output alone; an output takes at
// most one SET and one RESET coil. A screen's timed coil may share the screen with RESET coils.
bool outputCoilsClash(const std::array<int, 6>& k, bool screen) {
    for (int count : k) {
        if (count > 1) {
            return true;
        }
    }
    const bool othersThanLevel = k[1] + k[2] + k[3] + k[4] + k[5] > 0;
    if (k[0] == 1 && othersThanLevel) {
        return true;
    }
    if (k[1] == 1 && (screen ? k[2] + k[4] > 0 : k[2] + k[3] + k[4] + k[5] > 0)) {
        return true;
    }
    return (k[2] == 1 && k[4] != 0) || (k[3] == 1 && k[5] != 0);
}

std::array<int, 6> modeCounts(const LadderUsage& usage, std::int32_t kind, int number) {
    std::array<int, 6> k{};
    for (std::size_t m = 0; m < k.size(); ++m) {
        k[m] = usage.coilCount(kind, number, static_cast<std::int64_t>(m));
    }
    return k;
}

BiText coilUsedTwiceText(std::int32_t kind, int number) {
    return BiText::same(CoilOperandText(kind, number)) + Message(kMsgCoilUsedTwice);
}

// Outputs and screens: the coil types of one element must not contradict each other.
std::optional<SyntaxCheckResult> checkOutputCoils(const LadderUsage& usage, int step, std::int32_t kind) {
    const bool screen = elementKind(kind).coil == CoilUse::TimedOutput;
    for (int n = 1; n <= coilNumberMax(kind); ++n) {
        if (outputCoilsClash(modeCounts(usage, kind, n), screen)) {
            return usageFault(step, kMsgCoilUsedTwice, coilUsedTwiceText(kind, n));
        }
    }
    return std::nullopt;
}

// Timers and counters: each input may be driven by one coil.
std::optional<SyntaxCheckResult> checkInputCoils(const LadderUsage& usage, int step, std::int32_t kind,
                                                 int message) {
    const auto inputs = static_cast<int>(elementKind(kind).coilModes.size());
    for (int n = 1; n <= coilNumberMax(kind); ++n) {
        for (int input = 0; input < inputs; ++input) {
            if (usage.coilCount(kind, n, input) > 1) {
                const BiText text = BiText::same(CoilOperandText(kind, n) + ", ") +
                                    coilModeName(kind, input) + Message(message);
                return usageFault(step, message, text);
            }
        }
    }
    return std::nullopt;
}

// State machine inputs and timer ticks take one coil each.
std::optional<SyntaxCheckResult> checkSingleCoils(const LadderUsage& usage, int step, std::int32_t kind) {
    for (int n = 1; n <= coilNumberMax(kind); ++n) {
        if (usage.coilCount(kind, n, 0) > 1) {
            return usageFault(step, kMsgCoilUsedTwice, coilUsedTwiceText(kind, n));
        }
    }
    return std::nullopt;
}

} // namespace

SyntaxCheckResult CheckSyntax(const Project& p) {
    using Step = std::optional<SyntaxCheckResult> (*)(const Project&);
    for (Step step :
         {checkOuterRows, checkUpwardJoins, checkDownwardJoins, checkContacts, checkLinkEnds, checkCoils}) {
        if (auto fault = step(p)) {
            return *fault;
        }
    }

    // Steps 7 to 14: the coils of each coil kind, in the order of their codes.
    const LadderUsage usage(p);
    int step = 7;
    for (const ElementKind& k : elementKinds()) {
        std::optional<SyntaxCheckResult> fault;
        switch (k.coil) {
        case CoilUse::None:
            continue;
        case CoilUse::Output:
        case CoilUse::TimedOutput:
            fault = checkOutputCoils(usage, step, k.code);
            break;
        case CoilUse::Inputs:
            fault = checkInputCoils(usage, step, k.code, k.inputUsedTwiceMessage);
            break;
        case CoilUse::Single:
            fault = checkSingleCoils(usage, step, k.code);
            break;
        }
        if (fault) {
            return *fault;
        }
        ++step;
    }

    if (CheckAnCmpLCDFormats(p).any()) {
        SyntaxCheckResult r = usageFault(15, kMsgAnalogFormats, Message(kMsgAnalogFormats));
        r.boxKind = MessageKind::Warning;
        return r;
    }
    return {};
}

MessageRequest syntaxErrorMessage(const SyntaxCheckResult& result) {
    return {result.text, result.boxKind, buttons::OK, DefaultButton::First};
}

RTCUsage CheckRTCUsage(const Project& p) {
    constexpr std::int32_t kErrRTC = 7;
    RTCUsage usage;
    for (int c = 1; c <= kContactColumns; ++c) {
        for (int r = 1; r <= kLadderLines; ++r) {
            const ContactCell& cell = contactCell(p, c, r);
            usage.weeklyAlarm = usage.weeklyAlarm || cell.Kind == kind::RTCWA;
            usage.yearlyAlarm = usage.yearlyAlarm || cell.Kind == kind::RTCYA;
            usage.errRTC = usage.errRTC || (cell.Kind == kind::Sys && cell.Number == kErrRTC);
        }
    }
    return usage;
}

} // namespace ladder
