#include "editing/flag_grids.h"

#include "model/cell_texts.h"
#include "editing/text_fields.h"

namespace ladder {
namespace {

struct Column {
    const char* en;
    const char* tr;
    int width;
};

constexpr Column kPasswordColumns[] = {{"No", "No", 60},
                                       {"Password", "Şifre", 80},
                                       {"Ladder Comment (LC)", "Çizim Açıklaması (ÇA)", 200},
                                       {"LC", "ÇA", 50},
                                       {"Comment", "Notlar", 330}};

constexpr Column kNetworkInputColumns[] = {{"No", "No", 70},
                                           {"Ladder Comment (LC)", "Çizim Açıklaması (ÇA)", 200},
                                           {"LC", "ÇA", 50},
                                           {"Comment", "Notlar", 330}};

} // namespace

GridView passwordFlagsGridView(const Project& p, Language language) {
    GridView view =
        emptyGridView({"Settings for Special Password Flags", "Özel Şifre Kontakları için Ayarlar"},
                      kPasswordColumns, language);
    int n = 0;
    for (const PasswordFlagRecord& r : p.PasswordFlagTable) {
        const std::string password = text(r.Password);
        view.cells.push_back({"Pswd" + std::to_string(++n), password, text(r.LadderComment),
                              yesNoText(r.ShowLadderComment).in(language), text(r.Comment)});
        view.red.push_back({false, password.find_first_not_of('0') != std::string::npos, false,
                            r.ShowLadderComment == 1, false});
    }
    return view;
}

GridView networkInputsGridView(const Project& p, Language language) {
    GridView view = emptyGridView({"MODBUS Settings", "MODBUS Ayarları"}, kNetworkInputColumns, language);
    int n = 0;
    for (const NetworkInputRecord& r : p.NetworkInputTable) {
        view.cells.push_back({"NetIn" + std::to_string(++n), text(r.LadderComment),
                              yesNoText(r.ShowLadderComment).in(language), text(r.Comment)});
        view.red.push_back({false, false, r.ShowLadderComment == 1, false});
    }
    return view;
}

} // namespace ladder
