/*
 * Builds the list of warnings for a project. One WarningRules pass reads the project through a
 * single LadderUsage snapshot and the project tables, and adds each finding to a WarningReport as
 * a warning kind, an element number and, for some timer warnings, a timer mode. The report turns
 * each warning into numbered text in its language straight away, by filling the '|' and '~'
 * placeholders of a two-language template. CheckWarnings then puts a total line at the top. The
 * rule groups run in a fixed order, which sets the order of the list and lets later groups read
 * flags that earlier groups set. The report also cycles through the four words of the warning
 * panel caption.
 */
#include "checks/warnings.h"

#include "checks/ladder_usage.h"
#include "checks/syntax_check.h"
#include "model/operands.h"

#include <array>

namespace ladder {
namespace {

// Indexed by warning kind - 1.
const std::array<BiText, kWarningKinds>& warningTexts() {
    // The entry at index k - 1 is the template for warning kind k. In each template, warningText
    // replaces '|' with the warning's number and '~' with the timer mode letter; everything else
    // is shown as written.
    static const std::array<BiText, kWarningKinds> texts = {{
        {R"(Discrete Output (DQ|) is used in "Contact" section but not in "Coil" section...)",
         R"(Sayısal Çıkış (DQ|), "kontak" kısmında var, "çıkış" kısmında yok...)"}, // 1
        {R"(Discrete Output (DQ|) has SET input but no RESET input...)",
         R"(Sayısal Çıkış (DQ|) için SET girişi var, RESET girişi yok...)"}, // 2
        {R"(Discrete Output (DQ|) has RESET input but no SET input...)",
         R"(Sayısal Çıkış (DQ|) için RESET girişi var, SET girişi yok...)"}, // 3
        {R"(Auxiliary Relay (Aux|) is used in "Contact" section but not in "Coil" section...)",
         R"(Yardımcı Röle (Aux|), "kontak" kısmında var, "çıkış" kısmında yok...)"}, // 4
        {R"(Auxiliary Relay (Aux|) is used in "Coil" section but not in "Contact" section...)",
         R"(Yardımcı Röle (Aux|), "çıkış" kısmında var, "kontak" kısmında yok...)"}, // 5
        {R"(Auxiliary Relay (Aux|) has SET input but no RESET input...)",
         R"(Yardımcı Röle (Aux|) için SET girişi var, RESET girişi yok...)"}, // 6
        {R"(Auxiliary Relay (Aux|) has RESET input but no SET input...)",
         R"(Yardımcı Röle (Aux|) için RESET girişi var, SET girişi yok...)"}, // 7
        {R"(Timer (Tmr|) is used in "Contact" section but not in "Coil" section...)",
         R"(Zaman Rölesi (Tmr|), "kontak" kısmında var, "çıkış" kısmında yok...)"}, // 8
        {R"(Timer (Tmr|) is used in "Coil" section but not in "Contact" section...)",
         R"(Zaman Rölesi (Tmr|), "çıkış" kısmında var, "kontak" kısmında yok...)"}, // 9
        {R"(Timer (Tmr|) (Function ~) START input is not used...)",
         R"(Zaman Rölesi (Tmr|) (Fonksiyon ~), START girişi kullanılmamış...)"}, // 10
        {R"(Timer (Tmr|) (Function ~) START & RESET inputs are not used...)",
         R"(Zaman Rölesi (Tmr|) (Fonksiyon ~), START ve RESET girişleri kullanılmamış...)"}, // 11
        {R"(Timer (Tmr|) (Function ~) START input is not used...)",
         R"(Zaman Rölesi (Tmr|) (Fonksiyon ~), START girişi kullanılmamış...)"}, // 12
        {R"(Timer (Tmr|) (Function ~) RESET input is not used...)",
         R"(Zaman Rölesi (Tmr|) (Fonksiyon ~), RESET girişi kullanılmamış...)"}, // 13
        {R"(Timer (Tmr|), START input is not defined for Function (E)...)",
         R"(Zaman Rölesi (Tmr|), Fonksiyon (E) için START girişi tanımsızdır...)"}, // 14
        {R"(Timer (Tmr|), RESET input is not defined for Function (E)...)",
         R"(Zaman Rölesi (Tmr|), Fonksiyon (E) için RESET girişi tanımsızdır...)"}, // 15
        {R"(Counter (Cnt|) is used in "Contact" section but not in "Coil" section...)",
         R"(Sayıcı (Cnt|), "kontak" kısmında var, "çıkış" kısmında yok...)"}, // 16
        {R"(Counter (Cnt|) is used in "Coil" section but not in "Contact" section...)",
         R"(Sayıcı (Cnt|), "çıkış" kısmında var, "kontak" kısmında yok...)"}, // 17
        {R"(Counter (Cnt|) COUNT & RESET inputs are not used...)",
         R"(Sayıcı (Cnt|) SAYMA ve RESET girişleri kullanılmamış...)"}, // 18
        {R"(Counter (Cnt|) COUNT input is not used...)",
         R"(Sayıcı (Cnt|) SAYMA girişi kullanılmamış...)"}, // 19
        {R"(Counter (Cnt|) RESET input is not used...)",
         R"(Sayıcı (Cnt|) RESET girişi kullanılmamış...)"}, // 20
        {R"(Run Time Screen Coil (Scr|) has SET input but no RESET input...)",
         R"(Güncel Ekran (Scr|) için SET girişi var, RESET girişi yok...)"}, // 21
        {R"(Run Time Screen Coil (Scr|) has RESET input but no SET input...)",
         R"(Güncel Ekran (Scr|) için RESET girişi var, SET girişi yok...)"}, // 22
        {R"(State Machine A; |.State points itself as next state for C1...)",
         R"(Durum Makinesi A; |.Durum, C1 için sonraki durum olarak kendisini gösteriyor...)"}, // 23
        {R"(State Machine A; |.State points itself as next state for C2...)",
         R"(Durum Makinesi A; |.Durum, C2 için sonraki durum olarak kendisini gösteriyor...)"}, // 24
        {R"(State Machine B; |.State points itself as next state for C1...)",
         R"(Durum Makinesi B; |.Durum, C1 için sonraki durum olarak kendisini gösteriyor...)"}, // 25
        {R"(State Machine B; |.State points itself as next state for C2...)",
         R"(Durum Makinesi B; |.Durum, C2 için sonraki durum olarak kendisini gösteriyor...)"}, // 26
        {R"(State Machine A; |.State does not point any next state...)",
         R"(Durum Makinesi A; |.Durum, başka bir duruma atlamıyor...)"}, // 27
        {R"(State Machine B; |.State does not point any next state...)",
         R"(Durum Makinesi B; |.Durum, başka bir duruma atlamıyor...)"}, // 28
        {R"(State Machine A; |.State, C1 input is not used at ladder diagram as a coil...)",
         R"(Durum Makinesi A; |.Durum, C1 Girişi diagramda Çıkış kontağı olarak kullanılmamış...)"}, // 29
        {R"(State Machine A; |.State, C2 input is not used at ladder diagram as a coil...)",
         R"(Durum Makinesi A; |.Durum, C2 Girişi diagramda Çıkış kontağı olarak kullanılmamış...)"}, // 30
        {R"(State Machine B; |.State, C1 input is not used at ladder diagram as a coil...)",
         R"(Durum Makinesi B; |.Durum, C1 Girişi diagramda Çıkış kontağı olarak kullanılmamış...)"}, // 31
        {R"(State Machine B; |.State, C2 input is not used at ladder diagram as a coil...)",
         R"(Durum Makinesi B; |.Durum, C2 Girişi diagramda Çıkış kontağı olarak kullanılmamış...)"}, // 32
        {R"(State Machine A; 1.State does not point any next state...)",
         R"(Durum Makinesi A; 1.Durum, başka bir duruma atlamıyor...)"}, // 33
        {R"(State Machine B; 1.State does not point any next state...)",
         R"(Durum Makinesi B; 1.Durum, başka bir duruma atlamıyor...)"}, // 34
        {R"(State Machine A; SmAEn (enable) input is not used...)",
         R"(Durum Makinesi A; SmAEn (etkinleştir-enable) girişi kullanılmamış...)"}, // 35
        {R"(State Machine B; SmBEn (enable) input is not used...)",
         R"(Durum Makinesi B; SmBEn (etkinleştir-enable) girişi kullanılmamış...)"}, // 36
        {R"(TmrTick| is used in tables but NOT used at ladder diagram as a coil...)",
         R"(TmrTick|, tablolarda işaretlenmiş fakat diagramda Çıkış kontağı olarak kullanılmamış...)"}, // 37
        {R"(PTC1 is used as a parameter of Analog Comparator |, but ErrPTC1 is not used in diagram, please handle PTC sensor reading error or failure cases...)",
         R"(PTC1, |.Analog Karşılaştırıcının bir parametresi olarak kullanılmış fakat ErrPTC1 diagramda kullanılmamış, lütfen sensör hatası durumlarını dikkate alın...)"}, // 38
        {R"(PTC2 is used as a parameter of Analog Comparator |, but ErrPTC2 is not used in diagram, please handle PTC sensor reading error or failure cases...)",
         R"(PTC2, |.Analog Karşılaştırıcının bir parametresi olarak kullanılmış fakat ErrPTC2 diagramda kullanılmamış, lütfen sensör hatası durumlarını dikkate alın...)"}, // 39
        {R"("Retention" is active. Please consider all possible conditions for your application after a power failure and/or during power recovery. Consult to User Manual for details of "Retention"...)",
         R"("Rezerve" özelliği aktif. Uygulamanızın enerji kesilmelerinden nasıl etkileneceğini detaylarıyla gözden geçirin. Bu konuda Kullanıcı Kılavuzunda belirtilen detayları dikkate alın...)"}, // 40
        {R"("Retention" is active, but ErrRetention is not used in diagram. Please consider all possible conditions for your application after a power failure and/or during power recovery. Consult to User Manual for details of "Retention"...)",
         R"("Rezerve" özelliği aktif, ancak ErrRetention diagramda kullanılmamış. Uygulamanızın enerji kesilmelerinden nasıl etkileneceğini detaylarıyla gözden geçirin. Bu konuda Kullanıcı Kılavuzunda belirtilen detayları dikkate alın...)"}, // 41
        {R"(I/O (AnIn3, AnIn4, PTC2, I15..I28 or DQ11..DQ20) in the extension module is used, but system flag ErrCommG1 is not used in diagram. Please consider extension module or RS-485 failure cases.)",
         R"(Genişleme modülüne ait G/Ç (AnIn3, AnIn4, PTC2, I15..I28 veya DQ11..DQ20) kullanılmış, ancak sistem kontağı ErrCommG1 diagramda kullanılmamış. Genişleme modülü donanım arızası veya RS-485 haberleşme hataları durumunu göz önünde bulundurunuz...)"}, // 42
        {R"(RTCWA and/or RTCYA contacts are used, but ErrRTC is not used...)",
         R"(RTCWA ve/veya RTCYA kontakları kullanılmış, ErrRTC kullanılmamış...)"}, // 43
        {R"(Timer|'s selected function (mode) may not be suitable for retentive operation. Please recheck use of Timer|'s retentive operation...)",
         R"(Timer| için seçilmiş olan çalışma modu (fonksiyonu) "Rezerv" için uygun olmayabilir. Lütfen Timer| için "Rezerv" kullanımını tekrar gözden geçirin...)"}, // 44
    }};
    // The table is a function-local static, so it is built once, on the first call, and every
    // caller shares it.
    return texts;
}

// The next search starts after the text just inserted, so a replacement that contains the
// placeholder is not replaced again. Example: "Tmr| and Tmr|" with "3" becomes "Tmr3 and Tmr3"
// after two replacements.
void replaceAll(std::string& s, char placeholder, const std::string& with) {
    for (std::size_t at = s.find(placeholder); at != std::string::npos;
         at = s.find(placeholder, at + with.size())) {
        s.replace(at, 1, with);
    }
}

// System flag contacts (kind Sys) by number.
namespace flag {
// These are numbers of contacts of kind Sys; sysFlag counts a flag as handled when any contact
// cell reads it.
constexpr std::int32_t ErrRetention = 2, ErrPTC1 = 3, ErrPTC2 = 4, ErrCommG1 = 6;
}

// Discrete inputs and outputs of the expansion module.
constexpr int kFirstExpansionInput = 15, kLastExpansionInput = 28;
// Outputs from DQ11 up to the DQ coil maximum count as expansion outputs, whether they are read as
// a contact or driven as a coil.
constexpr int kFirstExpansionOutput = 11;

// Coil modes of outputs, auxiliaries and screens, as listed in the syntax check: 0 level, 1 toggle
// (timed on screens), 2 SET latch, 3 RESET latch, 4 SET pulse, 5 RESET pulse.
constexpr std::int32_t kModeSetLatch = 2, kModeResetLatch = 3, kModeSetPulse = 4, kModeResetPulse = 5;
constexpr std::int32_t kModeToggle = 1;
// Coil modes of timers and counters give the input a coil drives; the three inputs of each take
// modes 0 to 2.
constexpr std::int32_t kTimerStart = 0, kTimerReset = 1, kTimerGate = 2;
constexpr std::int32_t kCounterCount = 0, kCounterReset = 1, kCounterDirection = 2;
// Mode numbers count from A = 0, as timerModeLetter does, so mode 4 is E.
constexpr std::int32_t kTimerModeE = 4;
constexpr std::int32_t kBacklightAux48 = 3, kIOScreenBacklightAux48 = 2;

// Timer modes A, C, D, F, G, H, I, K and L need a START coil once anything drives the timer;
// modes B and J need START and RESET; mode E takes neither.
bool needsStartOnly(std::int32_t mode) {
    // Example: mode 3 (D) with a RESET coil but no START coil gives warning 10.
    switch (mode) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}
// Modes 1 (B) and 9 (J) are checked by the separate rules that give warnings 11 to 13.
bool needsStartAndReset(std::int32_t mode) {
    return mode == 1 || mode == 9;
}

// Modes B, C, D, F, G, H, J, K, L keep a meaningful value across a power failure.
bool retentiveCapable(std::int32_t mode) {
    // Only retentiveTimerModes uses this; a retentive timer whose mode is not listed here gives
    // warning 44.
    switch (mode) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}

// Source 0 means the condition is not used; 1 to 17 are live conditions.
bool hasCondition(std::int32_t source) {
    return source >= 1 && source <= 17;
}
// Sources 2 to 17 read one of the machine's coil inputs; source 1 is a live condition without one,
// so the input check leaves it out.
bool isInputSource(std::int32_t source) {
    return source >= 2 && source <= 17;
}
// Keeps the entered[] index inside 1..kStateLines when a next-state value is out of range.
bool isStateLine(std::int64_t line) {
    return line >= 1 && line <= static_cast<std::int64_t>(kStateLines);
}

// Holds, for one machine, the warning kinds to report, so one stateMachine routine serves both A
// and B.
struct MachineKinds {
    std::int32_t operand; // kind of its coils and output contacts
    int noEnable, lineOneStuck, selfC1, selfC2, notEntered, inputC1, inputC2;
};
// Machine A uses kinds 23 to 35 from the table; B uses the matching kinds 24 to 36.
constexpr MachineKinds kMachineA{kind::SmA, 35, 33, 23, 24, 27, 29, 30};
constexpr MachineKinds kMachineB{kind::SmB, 36, 34, 25, 26, 28, 31, 32};

// Runs every warning rule on one project and adds its findings to the report it was given.
class WarningRules {
  public:
    // The usage snapshot is built once here, and every rule reads it. The report is held by
    // reference, so it must outlive this object.
    WarningRules(const Project& p, WarningReport& report) : p_(p), usage_(p), out_(report) {}

    // The order matters. discreteOutputs and analogComparators set expansionIOUsed_ before
    // expansionModule reads it. timers and stateMachine set tickInTable_ before timerTicks reads
    // it. The call order is also the order of the warnings in the list.
    void run() {
        discreteOutputs();
        auxiliaryRelays();
        timers();
        counters();
        screens();
        stateMachine(0, kMachineA);
        stateMachine(1, kMachineB);
        timerTicks();
        analogComparators();
        realTimeClock();
        retention();
        expansionModule();
        retentiveTimerModes();
    }

  private:
    // A system flag counts as handled only when some contact cell reads it; coils do not count.
    bool sysFlag(std::int32_t number) const { return usage_.contact(kind::Sys, number); }
    // Either a latch or a pulse SET coil counts as a SET input.
    bool setCoil(std::int32_t k, int n) const {
        return usage_.coilWithMode(k, n, kModeSetLatch) || usage_.coilWithMode(k, n, kModeSetPulse);
    }
    // Either a latch or a pulse RESET coil counts as a RESET input.
    bool resetCoil(std::int32_t k, int n) const {
        return usage_.coilWithMode(k, n, kModeResetLatch) || usage_.coilWithMode(k, n, kModeResetPulse);
    }
    // Only ORs flags in, so one timer or state line that uses unit 7 or 8 is enough to require
    // that TmrTick coil.
    void tickFromUnit(std::int32_t unit) {
        tickInTable_[0] = tickInTable_[0] || unit == 7;
        tickInTable_[1] = tickInTable_[1] || unit == 8;
    }

    // Besides checking outputs, marks expansion I/O as used if any DIn15..DIn28 contact or any
    // expansion DQ is referenced.
    void discreteOutputs() {
        for (int n = kFirstExpansionInput; n <= kLastExpansionInput; ++n) {
            expansionIOUsed_ = expansionIOUsed_ || usage_.contact(kind::DIn, n);
        }
        for (int n = 1; n <= coilNumberMax(kind::DQ); ++n) {
            if (n >= kFirstExpansionOutput) {
                expansionIOUsed_ =
                    expansionIOUsed_ || usage_.contact(kind::DQ, n) || usage_.coil(kind::DQ, n);
            }
            // Warning 1: the output is read as a contact but no coil drives it.
            if (usage_.contact(kind::DQ, n) && !usage_.coil(kind::DQ, n)) {
                out_.AddWarning(n, 1);
            }
            // A SET without any RESET, or the reverse, gives one of warnings 2 and 3; having both,
            // or neither, gives none.
            if (setCoil(kind::DQ, n) && !resetCoil(kind::DQ, n)) {
                out_.AddWarning(n, 2);
            }
            if (resetCoil(kind::DQ, n) && !setCoil(kind::DQ, n)) {
                out_.AddWarning(n, 3);
            }
        }
    }

    // Aux48 may drive the backlight of a sub screen or of the I/O screen instead of a contact.
    bool aux48Referenced() const {
        // Scans every sub screen of every run-time screen, then the I/O screen setting.
        for (const auto& screen : p_.RunTimeScreenTable) {
            for (const SubScreen& sub : screen) {
                if (sub.Backlight == kBacklightAux48) {
                    return true;
                }
            }
        }
        // Reached only when no sub screen uses the Aux48 backlight option.
        return p_.ScreenSettings.IOScreenBacklight == kIOScreenBacklightAux48;
    }

    void auxiliaryRelays() {
        // The highest Aux number is the one the backlight setting refers to.
        const int last = coilNumberMax(kind::Aux);
        const bool aux48Used = aux48Referenced();
        for (int n = 1; n <= last; ++n) {
            const bool contact = usage_.contact(kind::Aux, n);
            const bool coil = usage_.coil(kind::Aux, n);
            if (contact && !coil) {
                out_.AddWarning(n, 4);
            }
            // A coil on the last Aux with no contact is not reported when a backlight setting
            // reads it. Example: Aux48 driven as a coil and chosen as a sub screen backlight gives
            // no warning 5.
            if (coil && !contact && !(n == last && aux48Used)) {
                out_.AddWarning(n, 5);
            }
            if (setCoil(kind::Aux, n) && !resetCoil(kind::Aux, n)) {
                out_.AddWarning(n, 6);
            }
            if (resetCoil(kind::Aux, n) && !setCoil(kind::Aux, n)) {
                out_.AddWarning(n, 7);
            }
        }
    }

    void timers() {
        // Tick units are taken from every timer record, whether or not the diagram uses that
        // timer.
        for (const TimerRecord& t : p_.TimerTable) {
            tickFromUnit(t.Unit);
        }
        for (int n = 1; n <= coilNumberMax(kind::Tmr); ++n) {
            // The table is indexed by n - 1, so it must hold a record for every timer number up to
            // the coil maximum.
            const TimerRecord& t = p_.TimerTable[static_cast<std::size_t>(n - 1)];
            const bool contact = usage_.contact(kind::Tmr, n);
            const bool coil = usage_.coil(kind::Tmr, n);
            const bool start = usage_.coilWithMode(kind::Tmr, n, kTimerStart);
            const bool reset = usage_.coilWithMode(kind::Tmr, n, kTimerReset);
            const bool gate = usage_.coilWithMode(kind::Tmr, n, kTimerGate);
            if (contact && !coil) {
                out_.AddWarning(n, 8);
            }
            // Mode E timers are left out of warning 9, so driving one without reading its contact
            // is not reported.
            if (coil && !contact && t.Mode != kTimerModeE) {
                out_.AddWarning(n, 9);
            }
            // Modes that need START only: a GATE or RESET coil without a START coil gives warning
            // 10; a timer with no coils gives nothing.
            if (needsStartOnly(t.Mode)) {
                if ((gate || reset) && !start) {
                    out_.AddTimerWarning(n, t.Mode, 10);
                }
            } else if (needsStartAndReset(t.Mode)) {
                // Warning 11 is reported only when GATE is the only input driven; 12 and 13 cover
                // one of START and RESET driven without the other.
                if (gate && !start && !reset) {
                    out_.AddTimerWarning(n, t.Mode, 11);
                }
                if (reset && !start) {
                    out_.AddTimerWarning(n, t.Mode, 12);
                }
                if (start && !reset) {
                    out_.AddTimerWarning(n, t.Mode, 13);
                }
            } else if (t.Mode == kTimerModeE) {
                // Mode E has no START or RESET input, so any coil on either gives warnings 14 and
                // 15.
                if (start) {
                    out_.AddWarning(n, 14);
                }
                if (reset) {
                    out_.AddWarning(n, 15);
                }
            }
        }
    }

    void counters() {
        for (int n = 1; n <= coilNumberMax(kind::Cnt); ++n) {
            const bool contact = usage_.contact(kind::Cnt, n);
            const bool coil = usage_.coil(kind::Cnt, n);
            const bool count = usage_.coilWithMode(kind::Cnt, n, kCounterCount);
            const bool reset = usage_.coilWithMode(kind::Cnt, n, kCounterReset);
            const bool direction = usage_.coilWithMode(kind::Cnt, n, kCounterDirection);
            if (contact && !coil) {
                out_.AddWarning(n, 16);
            }
            if (coil && !contact) {
                out_.AddWarning(n, 17);
            }
            // A DIRECTION coil alone gives warning 18. Once COUNT or RESET is driven, warnings 19
            // and 20 cover the missing partner.
            if (direction && !count && !reset) {
                out_.AddWarning(n, 18);
            }
            if (reset && !count) {
                out_.AddWarning(n, 19);
            }
            if (count && !reset) {
                out_.AddWarning(n, 20);
            }
        }
    }

    void screens() {
        for (int n = 1; n <= coilNumberMax(kind::Scr); ++n) {
            // Screens use the same SET and RESET coil modes as outputs.
            const bool set = setCoil(kind::Scr, n);
            const bool reset = resetCoil(kind::Scr, n);
            if (set && !reset) {
                out_.AddWarning(n, 21);
            }
            // A timed coil ends the screen by itself, so a RESET beside it needs no SET.
            if (reset && !set && !usage_.coilWithMode(kind::Scr, n, kModeToggle)) {
                // Example: Scr2 with a RESET latch and a timed coil but no SET gives no warning
                // 22.
                out_.AddWarning(n, 22);
            }
        }
    }

    void stateMachine(std::size_t machine, const MachineKinds& k) {
        // A machine the diagram neither drives nor reads is skipped whole, including its tick
        // units.
        if (!usage_.anyCoilOfKind(k.operand) && !usage_.anyContactOfKind(k.operand)) {
            return;
        }
        const auto& lines = p_.StateMachineTable.Lines[machine];
        // Warning kinds 35 and 36 are reported with number 1, because their text has no
        // placeholder.
        if (!usage_.coil(k.operand, sm_coil::Enable)) {
            out_.AddWarning(1, k.noEnable);
        }
        if (lines[0].C1Source == 0 && lines[0].C2Source == 0) {
            out_.AddWarning(1, k.lineOneStuck);
        }
        for (const StateLine& s : lines) {
            // A machine that is in use adds the tick units of all its lines, whether or not each
            // line is reachable.
            tickFromUnit(s.Unit);
        }
        // One more slot than there are lines, so that a line number 1..kStateLines indexes it
        // directly; slot 0 stays false.
        std::array<bool, kStateLines + 1> entered{};
        for (std::size_t i = 0; i < kStateLines; ++i) {
            const StateLine& s = lines[i];
            const auto line = static_cast<std::int64_t>(i + 1);
            // A live condition that points back to its own line gives the self warning for C1 or
            // C2.
            if (hasCondition(s.C1Source) && s.C1Next == line) {
                out_.AddWarning(line, k.selfC1);
            }
            if (hasCondition(s.C2Source) && s.C2Next == line) {
                out_.AddWarning(line, k.selfC2);
            }
            // Records each line that some live condition can switch to, including a line pointing
            // to itself.
            if (hasCondition(s.C1Source) && isStateLine(s.C1Next)) {
                entered[static_cast<std::size_t>(s.C1Next)] = true;
            }
            if (hasCondition(s.C2Source) && isStateLine(s.C2Next)) {
                entered[static_cast<std::size_t>(s.C2Next)] = true;
            }
        }
        for (std::size_t i = 0; i < kStateLines; ++i) {
            const StateLine& s = lines[i];
            if (entered[i + 1] && s.C1Source == 0 && s.C2Source == 0) {
                out_.AddWarning(static_cast<std::int64_t>(i + 1), k.notEntered);
            }
        }
        // Input In(k) of a condition (source k + 1) is the machine's coil number k + 4.
        for (std::size_t i = 0; i < kStateLines; ++i) {
            const StateLine& s = lines[i];
            const auto line = static_cast<std::int64_t>(i + 1);
            // Source s reads coil s + 3. Example: source 2 is In1, which must be driven by coil 5
            // of the machine's kind.
            if (isInputSource(s.C1Source) && !usage_.coil(k.operand, s.C1Source + 3)) {
                out_.AddWarning(line, k.inputC1);
            }
            if (isInputSource(s.C2Source) && !usage_.coil(k.operand, s.C2Source + 3)) {
                out_.AddWarning(line, k.inputC2);
            }
        }
    }

    // Checks each of the two tick coils that some unit setting selected.
    void timerTicks() {
        for (int n = 1; n <= 2; ++n) {
            if (tickInTable_[static_cast<std::size_t>(n - 1)] && !usage_.coil(kind::TmrTick, n)) {
                out_.AddWarning(n, 37);
            }
        }
    }

    // Only comparators whose contact the diagram reads are checked; the others cannot affect the
    // program.
    void analogComparators() {
        constexpr std::int32_t kPTC = 0, kAnIn = 1;
        for (int n = 1; n <= static_cast<int>(p_.AnalogComparatorTable.size()); ++n) {
            if (!usage_.contact(kind::AnCmp, n)) {
                continue;
            }
            const AnalogComparatorRecord& c = p_.AnalogComparatorTable[static_cast<std::size_t>(n - 1)];
            // True when either Parameter A or Parameter B is that source kind and number.
            const auto reads = [&c](std::int32_t kind, std::int32_t number) {
                return (c.ParamAKind == kind && c.ParamANo == number) ||
                       (c.ParamBKind == kind && c.ParamBNo == number);
            };
            const bool ptc2 = reads(kPTC, 2);
            if (reads(kPTC, 1) && !sysFlag(flag::ErrPTC1)) {
                out_.AddWarning(n, 38);
            }
            if (ptc2 && !sysFlag(flag::ErrPTC2)) {
                out_.AddWarning(n, 39);
            }
            // Reading PTC2, AnIn3 or AnIn4 marks the expansion module as used, in addition to what
            // discreteOutputs found.
            expansionIOUsed_ = expansionIOUsed_ || ptc2 || reads(kAnIn, 3) || reads(kAnIn, 4);
        }
    }

    void realTimeClock() {
        const RTCUsage rtc = CheckRTCUsage(p_);
        // Either alarm contact without an ErrRTC contact gives one warning 43, with number 0
        // because its text has no placeholder.
        if ((rtc.weeklyAlarm || rtc.yearlyAlarm) && !rtc.errRTC) {
            out_.AddWarning(0, 43);
        }
    }

    void retention() {
        // Any retentive flag in the state machines, timers, counters or auxiliaries turns
        // retention on.
        bool active = p_.StateMachineTable.Retentive[0] != 0 || p_.StateMachineTable.Retentive[1] != 0;
        for (const TimerRecord& t : p_.TimerTable) {
            active = active || t.Retentive != 0;
        }
        for (const CounterRecord& c : p_.CounterTable) {
            active = active || c.Retentive != 0;
        }
        for (const AuxiliaryRecord& a : p_.AuxiliaryTable) {
            active = active || a.Retentive != 0;
        }
        if (active) {
            // A single warning either way: 40 when ErrRetention is read, 41 when it is not.
            out_.AddWarning(1, sysFlag(flag::ErrRetention) ? 40 : 41);
        }
    }

    void expansionModule() {
        // Must run after discreteOutputs and analogComparators, which are the only places that set
        // expansionIOUsed_.
        if (expansionIOUsed_ && !sysFlag(flag::ErrCommG1)) {
            out_.AddWarning(0, 42);
        }
    }

    void retentiveTimerModes() {
        for (int n = 1; n <= static_cast<int>(p_.TimerTable.size()); ++n) {
            const TimerRecord& t = p_.TimerTable[static_cast<std::size_t>(n - 1)];
            // Looks at every timer record, used in the diagram or not.
            if (t.Retentive != 0 && !retentiveCapable(t.Mode)) {
                out_.AddWarning(n, 44);
            }
        }
    }

    const Project& p_;
    // Built once in the constructor from p_. It is a snapshot, so it does not follow later edits
    // to the project.
    const LadderUsage usage_;
    WarningReport& out_;
    // Set by discreteOutputs and analogComparators; read by expansionModule.
    bool expansionIOUsed_ = false;
    std::array<bool, 2> tickInTable_{}; // TmrTick1, TmrTick2 chosen as a unit somewhere
};

} // namespace

const BiText& WarningText(int kind) {
    // Kinds outside 1..kWarningKinds get the "?" text instead of indexing the table.
    static const BiText unknown = BiText::same("?");
    return kind >= 1 && kind <= kWarningKinds ? warningTexts()[static_cast<std::size_t>(kind - 1)] : unknown;
}

// Example: mode 4 gives "E". Modes below 0 or above 11 give "?".
std::string timerModeLetter(std::int64_t mode) {
    constexpr std::string_view kLetters = "ABCDEFGHIJKL";
    return mode >= 0 && mode < static_cast<std::int64_t>(kLetters.size())
               ? std::string(1, kLetters[static_cast<std::size_t>(mode)])
               : std::string("?");
}

// Takes the template in the given language and fills its placeholders. A mode of -1, which
// AddWarning passes, leaves any '~' in the text as it is.
std::string warningText(const Warning& w, Language language) {
    std::string s = WarningText(w.kind).in(language);
    replaceAll(s, '|', std::to_string(w.number));
    if (w.mode >= 0) {
        replaceAll(s, '~', timerModeLetter(w.mode));
    }
    return s;
}

void WarningReport::AddWarning(std::int64_t number, int kind) {
    // Passes -1 as the mode so that warningText leaves '~' alone.
    AddTimerWarning(number, -1, kind);
}

// The text is rendered now, in the report's current language, and numbered by the running count,
// for example "3. Timer (Tmr5) ...". The language must therefore be set before any warning is
// added.
void WarningReport::AddTimerWarning(std::int64_t number, std::int64_t mode, int kind) {
    const Warning w{kind, number, mode};
    warnings.push_back(w);
    ++WarningCount;
    WarningsPresent = true;
    WarningList.push_back(std::to_string(WarningCount) + ". " + warningText(w, language));
}

// Puts the total line and an empty line at the front of the list. The count is taken at the time
// of the call, so it should be called after all warnings are in.
void WarningReport::WriteWarningTotal() {
    const std::string total = language == Language::English
                                  ? "Total " + std::to_string(WarningCount) + " Warning(s)..."
                                  : "Toplam " + std::to_string(WarningCount) + " uyarı...";
    WarningList.insert(WarningList.begin(), {total, std::string()});
}

const std::string& WarningReport::panelCaption() const {
    return warningPanelWord(WarningWordIndex).in(language);
}

// Steps the caption word 1 → 2 → 3 → 4 → 1. Any value outside 1..3, including 0, goes to 1.
void WarningReport::Timer2Timer() {
    WarningWordIndex = WarningWordIndex >= 4 || WarningWordIndex < 1 ? 1 : WarningWordIndex + 1;
}

// Sets the language first so each added warning is rendered in it, then runs the rules and adds
// the total line, and starts the caption at word 1.
WarningReport CheckWarnings(const Project& p, Language language) {
    WarningReport report;
    report.language = language;
    WarningRules(p, report).run();
    report.WriteWarningTotal();
    report.WarningWordIndex = 1;
    return report;
}

WarningReport CheckWarnings(const Project& p) {
    // Uses the project's own language.
    return CheckWarnings(p, p.language());
}

const BiText& warningPanelWord(std::int64_t index) {
    static const std::array<BiText, 4> words = {{
        {"Press", "Uyarıları"},
        {"to", "görmek"},
        {"view", "için"},
        {"Warnings!", "tıklayın!"},
    }};
    static const BiText unknown = BiText::same("?");
    // Indices outside 1..4 get the "?" text.
    return index >= 1 && index <= 4 ? words[static_cast<std::size_t>(index - 1)] : unknown;
}

bool askToReviewWarnings(UserDialogs& ui) {
    // Returns what ShowMessageBox answers for a Yes/No warning box whose first button is the
    // default.
    return ShowMessageBox(ui, Message(NamedMessage::ReviewWarningsBeforeDownload), MessageKind::Warning,
                          buttons::YesNo, DefaultButton::First);
}

} // namespace ladder
