#include "model/operands.h"

#include "model/codepage.h"

#include <array>

namespace ladder {
namespace {

struct KindInfo {
    std::string_view prefix;
    int contactMax; // 0: not a contact kind with numbers
    int coilMax;    // 0: not a coil kind
};

// Indexed by OperandKind 0..23.
constexpr std::array<KindInfo, 24> kKinds = {{
    {"", 0, 0},         // 0 empty
    {"", 0, 0},         // 1 wire
    {"DIn", 28, 0},     // 2
    {"DQ", 20, 20},     // 3
    {"Aux", 48, 48},    // 4
    {"Tmr", 32, 32},    // 5
    {"Cnt", 32, 32},    // 6
    {"", 0, 0},         // 7 inverter
    {"DInFlt", 28, 0},  // 8
    {"Scr", 0, 32},     // 9
    {"SmAQ", 16, 20},   // 10
    {"SmBQ", 16, 20},   // 11
    {"Key", 3, 0},      // 12
    {"KeyFlt", 3, 0},   // 13
    {"CntCmp", 32, 0},  // 14
    {"FstCnt", 2, 0},   // 15
    {"", 8, 0},         // 16 system flags show their names
    {"TmrTick", 0, 2},  // 17
    {"AnCmp", 16, 0},   // 18
    {"Pswd", 4, 0},     // 19
    {"CfgFlg", 4, 0},   // 20
    {"RTCWA", 8, 0},    // 21
    {"RTCYA", 8, 0},    // 22
    {"NetIn", 48, 0},   // 23
}};

constexpr std::array<std::string_view, 8> kSystemFlags = {"PowerONRst", "ErrRetention", "ErrPTC1", "ErrPTC2",
                                                          "ErrCommAny", "ErrCommG1",    "ErrRTC",  "ErrCommMBus"};

const KindInfo* kindInfo(std::int32_t kind) {
    return isKnownKind(kind) ? &kKinds[static_cast<std::size_t>(kind)] : nullptr;
}

bool inRange(std::int32_t number, int max) { return number >= 1 && number <= max; }

template <typename Record> LadderCommentView fromRecord(const Record* r) {
    if (r == nullptr) {
        return {};
    }
    return {text(r->LadderComment), r->ShowLadderComment != 0};
}

template <typename Notes> LadderCommentView fromNotes(const Notes& notes, std::int32_t number) {
    const auto* flag = recordAt(notes.ShowLadderComment, number);
    const auto* comment = recordAt(notes.LadderComment, number);
    if (flag == nullptr || comment == nullptr) {
        return {};
    }
    return {text(*comment), *flag != 0};
}

// The ladder comment of the kinds that contacts and coils share (DQ, Aux, Tmr, Cnt).
LadderCommentView sharedLadderComment(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case kind::DQ: return fromRecord(recordAt(p.DiscreteOutputTable, number));
    case kind::Aux: return fromRecord(recordAt(p.AuxiliaryTable, number));
    case kind::Tmr: return fromRecord(recordAt(p.TimerTable, number));
    case kind::Cnt: return fromRecord(recordAt(p.CounterTable, number));
    default: return {};
    }
}

} // namespace

bool isKnownKind(std::int32_t kind) { return kind >= 0 && kind <= kind::Last; }

int contactNumberMax(std::int32_t kind) {
    const KindInfo* k = kindInfo(kind);
    return k ? k->contactMax : 0;
}

int coilNumberMax(std::int32_t kind) {
    const KindInfo* k = kindInfo(kind);
    return k ? k->coilMax : 0;
}

std::string_view contactPrefix(std::int32_t kind) {
    const KindInfo* k = kindInfo(kind);
    return k ? k->prefix : std::string_view{};
}

std::string_view systemFlagName(std::int32_t number) {
    return inRange(number, 8) ? kSystemFlags[static_cast<std::size_t>(number - 1)] : std::string_view{"?"};
}

std::string ContactOperandText(std::int32_t kind, std::int32_t number) {
    const std::string digits = std::to_string(number);
    if (!isKnownKind(kind)) {
        return "?" + digits;
    }
    switch (kind) {
    case kind::Inverter: return {};
    case kind::Empty:
    case kind::Wire: return digits;
    case kind::Sys: return inRange(number, 8) ? std::string(systemFlagName(number)) : "Sys" + digits;
    default: return std::string(contactPrefix(kind)) + digits;
    }
}

std::string CoilOperandText(std::int32_t kind, std::int32_t number) {
    const std::string digits = std::to_string(number);
    switch (kind) {
    case kind::DQ: return "DQ" + digits;
    case kind::Aux: return "Aux" + digits;
    case kind::Tmr: return "Tmr" + digits;
    case kind::Cnt: return "Cnt" + digits;
    case kind::Scr: return "Scr" + digits;
    case kind::TmrTick: return "TmrTick" + digits;
    case kind::SmA:
    case kind::SmB: {
        const std::string machine = kind == kind::SmA ? "SmA" : "SmB";
        switch (number) {
        case sm_coil::Reset: return machine + "Rst";
        case sm_coil::Jump: return machine + "Jmp";
        case sm_coil::Interrupt: return machine + "Int";
        case sm_coil::Enable: return machine + "En";
        default:
            if (number >= sm_coil::FirstInput && number <= 20) {
                return machine + "In" + std::to_string(number - 4);
            }
            return machine + digits; // out of range: the machine and the stored number
        }
    }
    default: return {};
    }
}

LadderCommentView ContactLadderComment(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case kind::DIn:
    case kind::DInFlt: return fromRecord(recordAt(p.DiscreteInputTable, number));
    case kind::DQ:
    case kind::Aux:
    case kind::Tmr:
    case kind::Cnt: return sharedLadderComment(p, kind, number);
    case kind::Key:
    case kind::KeyFlt: return fromRecord(recordAt(p.KeyTable, number));
    case kind::CntCmp: return fromRecord(recordAt(p.CounterComparatorTable, number));
    case kind::FstCnt: return fromRecord(recordAt(p.FastCounterTable, number));
    case kind::Sys: return inRange(number, 8) ? fromRecord(recordAt(p.SystemFlagTable, number)) : LadderCommentView{};
    case kind::AnCmp: return fromRecord(recordAt(p.AnalogComparatorTable, number));
    case kind::Pswd: return fromRecord(recordAt(p.PasswordFlagTable, number));
    case kind::CfgFlg: return fromRecord(recordAt(p.ConfigurationFlagTable, number));
    case kind::RTCWA: {
        const auto* alarm = recordAt(p.WeeklyAlarmTable, number);
        return alarm ? fromRecord(&(*alarm)[0]) : LadderCommentView{};
    }
    case kind::RTCYA: {
        const auto* alarm = recordAt(p.YearlyAlarmTable, number);
        return alarm ? fromRecord(&(*alarm)[0]) : LadderCommentView{};
    }
    case kind::NetIn: return fromRecord(recordAt(p.NetworkInputTable, number));
    case kind::SmA: return fromNotes(p.StateMachineTable.outputNotes(0), number);
    case kind::SmB: return fromNotes(p.StateMachineTable.outputNotes(1), number);
    default: return {};
    }
}

LadderCommentView CoilLadderComment(const Project& p, std::int32_t kind, std::int32_t number) {
    switch (kind) {
    case kind::DQ:
    case kind::Aux:
    case kind::Tmr:
    case kind::Cnt: return sharedLadderComment(p, kind, number);
    case kind::SmA: return fromNotes(p.StateMachineTable.inputNotes(0), number);
    case kind::SmB: return fromNotes(p.StateMachineTable.inputNotes(1), number);
    case kind::Scr:
        // Screen coils are Scr1..Scr32; their comments live in sub screen 1 of the screen.
        if (inRange(number, 32)) {
            return fromRecord(&p.RunTimeScreenTable[static_cast<std::size_t>(number)][0]);
        }
        return {};
    case kind::TmrTick: return fromRecord(recordAt(p.TimerTickTable, number));
    default: return {};
    }
}

BiText kindMenuName(std::int32_t kind, bool inCoilMenu) {
    if (inCoilMenu) {
        switch (kind) {
        case kind::Aux: return {"Aux - Auxiliary Relay", "Aux - Yardımcı Röle"};
        case kind::SmA: return {"SmAIn - State Machine A", "SmAIn - Durum Makinesi A"};
        case kind::SmB: return {"SmBIn - State Machine B", "SmBIn - Durum Makinesi B"};
        case kind::Scr: return {"Scr - Run Time Screen", "Scr - Güncel Ekran"};
        case kind::TmrTick: return {"TmrTick - Timer Tick", "TmrTick - Zaman Rölesi Tiki"};
        default: break;
        }
    }
    switch (kind) {
    case kind::DIn: return {"DIn - Discrete Input", "DIn - Sayısal Giriş"};
    case kind::DInFlt: return {"DInFlt - Filtered Discrete Input", "DInFlt - Filtreli Sayısal Giriş"};
    case kind::DQ: return {"DQ  - Discrete Output", "DQ  - Sayısal Çıkış"};
    case kind::Aux: return {"Aux - Auxiliary Coil", "Aux - Yardımcı Röle"};
    case kind::Tmr: return {"Tmr - Timer", "Tmr - Zaman Rölesi"};
    case kind::Cnt: return {"Cnt - Counter", "Cnt - Sayıcı"};
    case kind::CntCmp: return {"CntCmp - Counter Comparator", "CntCmp - Sayıcı Karşılaştırıcısı"};
    case kind::FstCnt: return {"FstCnt - Fast Counter", "FstCnt - Hızlı Sayıcı"};
    case kind::SmA: return {"SmAQ - State Machine A", "SmAQ - Durum Makinesi A"};
    case kind::SmB: return {"SmBQ - State Machine B", "SmBQ - Durum Makinesi B"};
    case kind::Key: return {"Key - Front Panel F Key", "Key - Ön Panel F Tuşu"};
    case kind::KeyFlt: return {"KeyFlt - Filtered Front Panel F Key", "KeyFlt - Filtreli Ön Panel F Tuşu"};
    case kind::AnCmp: return {"AnCmp - Analog Comparator", "AnCmp - Analog Karşılaştırıcı"};
    case kind::Pswd: return {"Pswd - Special Password Flags", "Pswd - Özel Şifre Kontakları"};
    case kind::CfgFlg: return {"CfgFlg - Configuration Flags", "CfgFlg - Konfigürasyon Kontakları"};
    case kind::RTCWA: return {"RTCWA - Weekly Alarms", "RTCWA - Haftalık Alarmlar"};
    case kind::RTCYA: return {"RTCYA - Yearly Alarms", "RTCYA - Yıllık Alarmlar"};
    case kind::NetIn: return {"NetIn - MODBUS Network Input", "NetIn - MODBUS Ağ Kontağı"};
    case kind::Sys: return {"Sys - System Flags", "Sys - Sistem Kontakları"};
    case kind::Inverter: return {"Inverter", "Değil - İnvertör"};
    case kind::Wire: return {"Link", "Bağlantı"};
    default: return {};
    }
}

namespace {
// Arms of link codes 0..11: left, right, up, down.
constexpr std::array<std::array<bool, 4>, 12> kLinkArms = {{
    {false, false, false, false}, // 0
    {true, true, false, false},   // 1
    {true, true, false, true},    // 2
    {true, true, true, false},    // 3
    {false, true, true, true},    // 4
    {true, false, true, true},    // 5
    {false, false, true, true},   // 6
    {true, true, true, true},     // 7
    {true, false, false, true},   // 8
    {false, true, false, true},   // 9
    {true, false, true, false},   // 10
    {false, true, true, false},   // 11
}};
bool linkArm(std::int32_t code, std::size_t arm) {
    return code >= 1 && code <= 11 && kLinkArms[static_cast<std::size_t>(code)][arm];
}
} // namespace

bool LinkConnectsLeft(std::int32_t code) { return linkArm(code, 0); }
bool LinkConnectsRight(std::int32_t code) { return linkArm(code, 1); }
bool LinkConnectsUp(std::int32_t code) { return linkArm(code, 2); }
bool LinkConnectsDown(std::int32_t code) { return linkArm(code, 3); }

BiText coilModeName(std::int32_t kind, std::int32_t coilMode) {
    switch (kind) {
    case kind::DQ:
    case kind::Aux:
    case kind::Scr:
        switch (coilMode) {
        case 0: return {"Coil Type", "Bobin, seviye"};
        case 1:
            return kind == kind::Scr ? BiText{"Timed - with Ris.Edge", "Süre Ayarlı-Yük.Ken.ile"}
                                     : BiText{"Toggle, pulse", "Evirme, tetik"};
        case 2: return {"SET, latch", "SET, seviye"};
        case 3: return {"RESET, latch", "RESET, seviye"};
        case 4: return {"SET, pulse", "SET, tetik"};
        case 5: return {"RESET, pulse", "RESET, tetik"};
        default: return {};
        }
    case kind::Tmr:
        switch (coilMode) {
        case 0: return {"START", "Başlat - START"};
        case 1: return {"RESET", "Sıfırla - RESET"};
        case 2: return {"GATE", "Dondur - GATE"};
        default: return {};
        }
    case kind::Cnt:
        switch (coilMode) {
        case 0: return {"Count IN", "Sayma Girişi"};
        case 1: return {"Reset IN", "RESET Girişi"};
        case 2: return {"Direction IN", "Yön Girişi"};
        default: return {};
        }
    default: return {};
    }
}

} // namespace ladder
