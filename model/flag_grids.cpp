/*
 * Builds the grid views of two flag tables, the special password flags and the network inputs. A
 * shared helper fills in the title, the column titles and the column widths in the chosen
 * language. Each view function then adds, for each table record, one row of cell texts and one row
 * of red marks. The two rows are pushed together, so row k of red always belongs to row k of cells
 * and holds one flag per column, in the same order as the titles.
 */
#include "model/flag_grids.h"

#include "model/cell_texts.h"
#include "model/text_fields.h"

#include <initializer_list>

namespace ladder {
namespace {

// One grid column: its English title, its Turkish title and its width.
struct Column {
    const char* en;
    const char* tr;
    int width;
};

// Only Language::English picks the English column title; every other language value gets the
// Turkish one. The grid title comes from BiText::in instead.
GridView emptyView(const BiText& title, std::initializer_list<Column> columns, Language language) {
    GridView view;
    view.title = title.in(language);
    for (const Column& c : columns) {
        view.columnTitles.emplace_back(language == Language::English ? c.en : c.tr);
        view.columnWidths.push_back(c.width);
    }
    return view;
}

} // namespace

GridView passwordFlagsGridView(const Project& p, Language language) {
    GridView view = emptyView({"Settings for Special Password Flags", "Özel Şifre Kontakları için Ayarlar"},
                              {{"No", "No", 60},
                               {"Password", "Şifre", 80},
                               {"Ladder Comment (LC)", "Çizim Açıklaması (ÇA)", 200},
                               {"LC", "ÇA", 50},
                               {"Comment", "Notlar", 330}},
                              language);
    // Row names count from 1 in table order, so the first record is "Pswd1", the second "Pswd2".
    int n = 0;
    for (const PasswordFlagRecord& r : p.PasswordFlagTable) {
        const std::string password = text(r.Password);
        view.cells.push_back({"Pswd" + std::to_string(++n), password, text(r.LadderComment),
                              yesNoText(r.ShowLadderComment).in(language), text(r.Comment)});
        // The password cell is red when the password holds any character other than '0'. "0000"
        // and an empty password stay unmarked, "00A0" is red. The LC cell is red only when
        // ShowLadderComment is exactly 1.
        view.red.push_back({false, password.find_first_not_of('0') != std::string::npos, false,
                            r.ShowLadderComment == 1, false});
    }
    return view;
}

GridView networkInputsGridView(const Project& p, Language language) {
    GridView view = emptyView({"MODBUS Settings", "MODBUS Ayarları"},
                              {{"No", "No", 70},
                               {"Ladder Comment (LC)", "Çizim Açıklaması (ÇA)", 200},
                               {"LC", "ÇA", 50},
                               {"Comment", "Notlar", 330}},
                              language);
    // Rows are named "NetIn1", "NetIn2" and so on, in table order.
    int n = 0;
    for (const NetworkInputRecord& r : p.NetworkInputTable) {
        view.cells.push_back({"NetIn" + std::to_string(++n), text(r.LadderComment),
                              yesNoText(r.ShowLadderComment).in(language), text(r.Comment)});
        // Only the LC column can turn red here, and only when ShowLadderComment is 1.
        view.red.push_back({false, false, r.ShowLadderComment == 1, false});
    }
    return view;
}

} // namespace ladder
