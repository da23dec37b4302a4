// ladder-designer-screenshots OUTPUT_FOLDER: pictures of the MODBUS and special password windows
// in both languages.

#include "model/codepage.h"
#include "model/document.h"
#include "ui/NetInUnit.h"
#include "ui/PasswordFlagsUnit.h"
#include "ui/designer_forms.h"
#include "ui/laddermain.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

using namespace ladder;

namespace {

class SilentDialogs final : public UserDialogs {
  public:
    bool showMessage(const MessageRequest&) override { return true; }
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& initial) override {
        return initial;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    ProjectDocument doc;
    SilentDialogs dialogs;
    TMainForm main(doc, &dialogs);
    const DesignerForms forms = createDesignerForms(main);
    doc.edit(BlockSet::all(), [](Project& p) {
        setText(p.NetworkInputTable[0].LadderComment, "Remote start");
        p.NetworkInputTable[0].ShowLadderComment = 1;
        setText(p.NetworkInputTable[0].Comment, "Written by the SCADA master every second");
        setText(p.PasswordFlagTable[1].LadderComment, "Service mode");
        p.PasswordFlagTable[1].ShowLadderComment = 1;
        setText(p.PasswordFlagTable[2].Password, "0000");
        p.ModbusSettings.MasterCanRead = 1;
    });
    main.resize(1280, 800);
    main.show();

    bool ok = true;
    const auto save = [&](QWidget* w, const QString& name) {
        QApplication::processEvents();
        const QString path = folder + QLatin1Char('/') + name;
        if (!w->grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ok = false;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    };
    for (const Language lang : {Language::English, Language::Turkish}) {
        doc.edit(BlockSet::of({block::LanguageSelection}),
                 [&](Project& p) { p.LanguageSelection = lang == Language::English ? 0 : 1; });
        const QString prefix = lang == Language::English ? QStringLiteral("en-") : QStringLiteral("tr-");
        for (const auto& [id, w] :
             {std::pair<ChildForm, QWidget*>{ChildForm::Modbus, forms.netIns},
              std::pair<ChildForm, QWidget*>{ChildForm::PasswordFlags, forms.passwordFlags}}) {
            main.openChildForm(id);
            save(w, prefix + w->objectName() + QStringLiteral(".png"));
            w->close();
        }
    }
    return ok ? 0 : 1;
}
