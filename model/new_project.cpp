/*
 * Builds the contents of a new project in place. resetTablesToNewProjectValues zero-fills every
 * listed block except six header and setting blocks, then one helper per area writes the starting
 * values; fields a helper leaves alone stay zero. resetToNewProject then sets four of the kept
 * settings, and makeNewProject also clears FileVersion and DeviceCode, which both resets keep.
 */
#include "model/new_project.h"

#include "model/brand.h"
#include "model/codepage.h"

#include <cstring>
#include <string>

namespace ladder {
namespace {

// Blocks that InitializeLadder leaves as they are (Initialize_All sets some of them itself).
bool keptByInitializeLadder(int index) {
    // DaylightSavingSelection and TimeZoneSelection are not kept here: they are zeroed with the
    // rest and set again at the end of resetTablesToNewProjectValues.
    return index == block::FileVersion || index == block::DeviceCode || index == block::LanguageSelection ||
           index == block::ComPortSelection || index == block::SymbolMode ||
           index == block::CommSpeedSelection;
}

// The number follows the text directly, so any separator must be in the text: numbered("Parameter
// ", 3) gives "Parameter 3", and numbered("L", 2) gives "L2".
std::string numbered(std::string_view text, int n) {
    return std::string(text) + std::to_string(n);
}

void resetTimersAndCounters(Project& p) {
    for (TimerRecord& t : p.TimerTable) {
        t.Unit = 1;
        t.TA = 10;
        t.TAMax = 9999;
        t.TBMax = 9999;
    }
    for (CounterRecord& c : p.CounterTable) {
        c.Preset = 10;
        c.MaxSet = 65535;
    }
    for (CounterComparatorRecord& c : p.CounterComparatorTable) {
        c.ParamANo = 1;
        c.ParamBNo = 1;
        c.Preset = 10;
        c.MaxSet = 65535;
    }
    for (FastCounterRecord& f : p.FastCounterTable) {
        f.Preset = 15;
    }
}

void resetLegacyBlocks(Project& p) {
    // Records are named from 1, so record n sits at index n - 1; the loops use the fixed counts 32
    // and 8, not the table sizes.
    for (int n = 1; n <= 32; ++n) {
        LegacyParameterRecord& r = p.LegacyParameterTable[static_cast<std::size_t>(n - 1)];
        r.Code = -1;
        setText(r.NameTr, numbered("Parametre ", n));
        setText(r.NameEn, numbered("Parameter ", n));
    }
    for (int n = 1; n <= 8; ++n) {
        LegacyParameterRecord& r = p.LegacyInfoNoteTable[static_cast<std::size_t>(n - 1)];
        r.Level = -1;
        setText(r.NameTr, numbered("Bilgi Notu:", n));
        setText(r.NameEn, numbered("Info Note: ", n));
    }
    setText(p.LegacyLevel1Password, "7A3C");
    setText(p.LegacyLevel2Password, "7A3C");
    setText(p.LegacyPasswordPromptTr, "     Şifre:");
    setText(p.LegacyPasswordPromptEn, "    Password:");
}

void resetScreensAndMenus(Project& p) {
    const BrandProfile& brand = activeBrandProfile();
    // Screens run 0 through 32, so there are 33 rows of four sub screens each, and only sub screen
    // 1 starts active.
    for (int screen = 0; screen <= 32; ++screen) {
        for (int sub = 1; sub <= 4; ++sub) {
            SubScreen& s =
                p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
            s.Active = sub == 1 ? 1 : 0;
            s.Col = 12;
            s.Row = 1;
            s.Duration = 3;
            s.Backlight = 1;
            s.ParamNo = 1;
            s.Loops = 10;
        }
        // Only sub screen 1 gets text: screen 0 shows the active brand profile's welcome lines,
        // and screen n shows, for example, "5. Ekran" over "5. Screen".
        SubScreen& first = p.RunTimeScreenTable[static_cast<std::size_t>(screen)][0];
        if (screen == 0) {
            setText(first.Line1, brand.welcomeScreenName);
            setText(first.Line2, brand.welcomeScreenWebLine);
        } else {
            setText(first.Line1, numbered("", screen) + ". Ekran");
            setText(first.Line2, numbered("", screen) + ". Screen");
        }
    }
    p.ScreenSettings = {5, 5, 1};

    for (int level = 1; level <= 3; ++level) {
        for (int line = 1; line <= 32; ++line) {
            MenuLine& m =
                p.MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)];
            m.EndMark = 1;
            setText(m.Line1, numbered("  Parameter ", line));
            setText(m.Line2, numbered("L", level));
            m.Col = 6;
            m.Row = 2;
            m.ParamNo = 1;
        }
        MenuLevel& l = p.MenuLevelTable[static_cast<std::size_t>(level - 1)];
        setText(l.Line1, "Şifre / Password");
        setText(l.Line2, numbered("L", level) + ":");
        l.Col = 7;
        l.Row = 2;
        l.PasswordActive = level == 3 ? 1 : 0;
        setText(l.Password, "7A3C");
    }
}

void resetStateMachines(Project& p) {
    for (auto& machine : p.StateMachineTable.Lines) {
        for (int line = 1; line <= static_cast<int>(kStateLines); ++line) {
            StateLine& s = machine[static_cast<std::size_t>(line - 1)];
            const int next = line == static_cast<int>(kStateLines) ? 1 : line + 1;
            s.C1Next = next;
            s.C2Next = next;
            s.TSet = 10;
            s.Unit = 1;
            s.TMax = 9999;
        }
    }
}

void resetAnalog(Project& p) {
    for (AnalogInputRecord& a : p.AnalogInputTable) {
        a.TenVoltValue = 1000;
        a.Samples = 3;
    }
    for (AnalogComparatorRecord& c : p.AnalogComparatorTable) {
        c.ParamANo = 1;
        c.ParamBNo = 1;
        c.HysteresisNo = 1;
        c.Preset = 100;
        c.MaxSet = 1000;
        c.Hysteresis = 10;
        c.HysteresisMinSet = 1;
        c.HysteresisMaxSet = 250;
    }
}

void resetPasswordsAndModbus(Project& p) {
    constexpr std::array<std::string_view, 4> kPasswords = {"5B1E", "6C2D", "8D4A", "9E5B"};
    for (std::size_t i = 0; i < kPasswords.size(); ++i) {
        setText(p.PasswordFlagTable[i].Password, kPasswords[i]);
    }
    p.ModbusSettings = {10, 0, 0, 0, 0, 0};
}

} // namespace

// The zero-fill must come first, because the helpers set only some fields; without it, everything
// else from the previous project would remain.
void resetTablesToNewProjectValues(Project& p) {
    for (const BlockInfo& b : blockIndex()) {
        if (!keptByInitializeLadder(b.index)) {
            auto bytes = blockBytes(p, b.index);
            std::memset(bytes.data(), 0, bytes.size());
        }
    }
    resetTimersAndCounters(p);
    resetLegacyBlocks(p);
    resetScreensAndMenus(p);
    resetStateMachines(p);
    resetAnalog(p);
    resetPasswordsAndModbus(p);
    p.DaylightSavingSelection = 1;
    p.TimeZoneSelection = 2;
}

// The kept settings are written after the tables are reset, since the reset leaves them untouched;
// LanguageSelection is 0 for English and 1 for any other language.
void resetToNewProject(Project& p, Language language) {
    resetTablesToNewProjectValues(p);
    p.ComPortSelection = 1;
    p.CommSpeedSelection = 1;
    p.LanguageSelection = language == Language::English ? 0 : 1;
    p.SymbolMode = 0;
}

std::unique_ptr<Project> makeNewProject() {
    // FileVersion and DeviceCode are cleared here because resetToNewProject keeps them; the
    // default language leaves LanguageSelection at 1.
    auto p = makeProject();
    p->FileVersion = 0;
    p->DeviceCode = 0;
    resetToNewProject(*p);
    return p;
}

} // namespace ladder
