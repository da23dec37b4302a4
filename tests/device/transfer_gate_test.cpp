// The questions before a download and an erase, as both front ends ask them.

#include "device/transfer_gate.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ladder {
namespace {

using testing::ScriptedDialogs;

// Each case fixes the syntax result, whether a warning step exists and what it returns, and the
// scripted answers. It then checks the outcome, every presence value handed to the warning panel,
// and the English texts of the dialogs shown, in order.
TEST(DownloadGate, AsksInOrderAndStopsAtTheFirstRefusal) {
    const std::string review = Message(NamedMessage::ReviewWarningsBeforeDownload).en;
    struct Case {
        const char* name;
        bool syntax;
        std::optional<bool> warnings; // nullopt: no warning step
        std::vector<bool> answers;
        GateOutcome outcome;
        std::vector<bool> panel; // what the warning panel was told
        std::vector<std::string> shown;
    };
    // With no syntax pass, nothing is asked and the panel hears nothing. "review by default"
    // scripts no answer and still expects ReviewWarnings, the same outcome as answering yes.
    const Case cases[] = {
        {"syntax fails", false, true, {}, GateOutcome::SyntaxFailed, {}, {}},
        {"review chosen", true, true, {true}, GateOutcome::ReviewWarnings, {true}, {review}},
        {"review declined", true, true, {false}, GateOutcome::Proceed, {true}, {review}},
        {"review by default", true, true, {}, GateOutcome::ReviewWarnings, {true}, {review}},
        {"no warnings", true, false, {}, GateOutcome::Proceed, {false}, {}},
        {"no warning step", true, std::nullopt, {}, GateOutcome::Proceed, {}, {}},
    };
    for (const Case& c : cases) {
        ScriptedDialogs ui;
        // The scripted answers are consumed in order, one per question.
        ui.answers.assign(c.answers.begin(), c.answers.end());
        int warningRuns = 0;
        std::vector<bool> panel;
        DownloadGateSteps steps;
        steps.syntax = [&] { return c.syntax; };
        // For the nullopt case, steps.warnings stays an empty function, so the gate has to skip
        // the warning step and the panel rather than call it.
        if (c.warnings) {
            steps.warnings = [&] {
                ++warningRuns;
                return *c.warnings;
            };
        }
        // The panel callback records each presence value, so the expected vector shows both how
        // often the panel was told and what it was told.
        steps.warningPanel = [&](bool present) { panel.push_back(present); };
        EXPECT_EQ(downloadGate(ui, steps), c.outcome) << c.name;
        EXPECT_EQ(panel, c.panel) << c.name;
        EXPECT_EQ(ui.englishTexts(), c.shown) << c.name;
        // c.warnings is an optional, so it tests true whenever the step exists, even if it returns
        // false. In the "no warnings" case, syntax true plus a present step that returns false
        // expects exactly one run; a syntax failure expects none.
        EXPECT_EQ(warningRuns, c.syntax && c.warnings ? 1 : 0) << c.name;
        if (!c.shown.empty()) {
            // The review question defaults to its first button.
            EXPECT_EQ(ui.shown[0].defaultButton, DefaultButton::First) << c.name;
        }
    }
}

// Default-constructed steps have no syntax check, no warning step and no panel. The gate then
// proceeds without showing anything.
TEST(DownloadGate, EmptyStepsLetTheDownloadGo) {
    ScriptedDialogs ui;
    EXPECT_EQ(downloadGate(ui, {}), GateOutcome::Proceed);
    EXPECT_TRUE(ui.shown.empty());
}

// With no scripted answer, the erase question ends Declined, matching its default on the second
// button. An explicit yes lets the erase proceed.
TEST(EraseGate, AsksWithNoAsTheDefault) {
    ScriptedDialogs ui;
    EXPECT_EQ(eraseGate(ui), GateOutcome::Declined);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.en, Message(64).en);
    EXPECT_EQ(ui.shown[0].defaultButton, DefaultButton::Second);
    ui.answers = {true};
    EXPECT_EQ(eraseGate(ui), GateOutcome::Proceed);
}

} // namespace
} // namespace ladder
