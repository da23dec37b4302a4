#include "ui/V21MenuDesigner.h"

#include "editing/lcd_design.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "ui/document_signals.h"
#include "ui/lcd_grid.h"
#include "ui/lcd_preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace ladder {

namespace {
enum LineColumn { SeqNo = 0, Line1Col, Line2Col, ParamCol, ParamNoCol, RowCol, ColCol, CommentCol };
enum PromptColumn { ActiveCol = 0, PLine1, PLine2, PasswordCol, PRow, PCol };

QStringList numbers(int from, int to) {
    QStringList l;
    for (int i = from; i <= to; ++i) {
        l << QString::number(i);
    }
    return l;
}
// The list position of a stored 1-based value, or none when the list cannot name it.
int positionOf(std::int64_t value, int count) {
    return value >= 1 && value <= count ? static_cast<int>(value - 1) : -1;
}
} // namespace

TMenuDesignerForm::TMenuDesignerForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("MenuDesignerForm"));
    signals_ = new DocumentSignals(doc_, this);
    connect(signals_, &DocumentSignals::changed, this, [this] {
        if (isVisible()) {
            refresh();
        }
    });

    auto* layout = new QVBoxLayout(this);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont tf = TitleLabel->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    TitleLabel->setFont(tf);
    layout->addWidget(TitleLabel);

    LevelTabControl = new QTabBar(this);
    LevelTabControl->setObjectName(QStringLiteral("LevelTabControl"));
    for (int i = 0; i < 3; ++i) {
        LevelTabControl->addTab(QString());
    }
    layout->addWidget(LevelTabControl);
    LevelLabel = new QLabel(this);
    LevelLabel->setObjectName(QStringLiteral("LevelLabel"));
    layout->addWidget(LevelLabel);

    MenuStringGrid = new TLcdGrid(QStringLiteral("MenuStringGrid"), this);
    MenuStringGrid->setMinimumHeight(330);
    layout->addWidget(MenuStringGrid, 1);

    auto* lower = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    PasswordStringGrid = new TLcdGrid(QStringLiteral("PasswordStringGrid"), this);
    PasswordStringGrid->setFixedHeight(2 * (PasswordStringGrid->fontMetrics().height() + 8) + 6);
    left->addWidget(PasswordStringGrid);
    DegreeHintLabel = new QLabel(this);
    DegreeHintLabel->setObjectName(QStringLiteral("DegreeHintLabel"));
    PasswordHintLabel = new QLabel(this);
    PasswordHintLabel->setObjectName(QStringLiteral("PasswordHintLabel"));
    ReservedHintLabel = new QLabel(this);
    ReservedHintLabel->setObjectName(QStringLiteral("ReservedHintLabel"));
    ReservedHintLabel->setWordWrap(true);
    for (QLabel* l : {DegreeHintLabel, PasswordHintLabel, ReservedHintLabel}) {
        left->addWidget(l);
    }
    left->addStretch();
    lower->addLayout(left, 1);
    auto* previews = new QVBoxLayout;
    LinePreview = new TLcdPreview(this);
    LinePreview->setObjectName(QStringLiteral("LinePreview"));
    PromptPreview = new TLcdPreview(this);
    PromptPreview->setObjectName(QStringLiteral("PromptPreview"));
    previews->addWidget(LinePreview);
    previews->addWidget(PromptPreview);
    lower->addLayout(previews);
    layout->addLayout(lower);

    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(DoneButton);
    layout->addLayout(buttons);
    // Enter ends an entry; it must not also press Done.
    DoneButton->setAutoDefault(false);
    connect(DoneButton, &QPushButton::clicked, this, &QDialog::close);

    connect(LevelTabControl, &QTabBar::currentChanged, this, [this] {
        MenuStringGrid->closeEditor();
        PasswordStringGrid->closeEditor();
        refresh();
    });
    connect(MenuStringGrid, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 1) {
            line_ = row;
            updatePreviews();
        }
    });
    connect(MenuStringGrid, &QTableWidget::cellDoubleClicked, this,
            &TMenuDesignerForm::lineCellDoubleClicked);
    connect(PasswordStringGrid, &QTableWidget::cellDoubleClicked, this,
            &TMenuDesignerForm::promptCellDoubleClicked);
    resize(1100, 720);
    refresh();
}

int TMenuDesignerForm::level() const {
    return LevelTabControl->currentIndex() + 1;
}

QString TMenuDesignerForm::tr2(const char* en, const char* tr) const {
    return QString::fromUtf8(doc_.language() == Language::English ? en : tr);
}

void TMenuDesignerForm::showEvent(QShowEvent* event) {
    TChildForm::showEvent(event);
    refresh();
}

void TMenuDesignerForm::refresh() {
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    // A row-2 parameter that would run past column 16 moves left: the device could not show it.
    fitLcdColumns(doc_);
    const Language lang = doc_.language();
    setWindowTitle(tr2("Menu Design", "Menü Tasarımı"));
    TitleLabel->setText(windowTitle());
    for (int i = 0; i < 3; ++i) {
        LevelTabControl->setTabText(i, QString::fromStdString(menuLevelCaption(i + 1).in(lang)));
    }
    LevelLabel->setText(LevelTabControl->tabText(LevelTabControl->currentIndex()));
    DegreeHintLabel->setText(
        tr2("Enter [ \" ] to display ( ° ) degree symbol.", "Derece işareti ( ° ) için [ \" ] giriniz."));
    PasswordHintLabel->setText(tr2("Note: You can use 0...9,A,B,C,D,E,F characters in a password.",
                                   "Not: Şifrede 0...9,A,B,C,D,E,F rakam ve harfleri kullanabilirsiniz."));
    ReservedHintLabel->setText(tr2(
        "Level 3 Reserved Passwords; EEE0: Displays Device Firmware/Revision Info, EEE1: Date/Time Entry, "
        "EEE8: RTCWA Entry, EEE9: RTCYA Entry.",
        "Seviye 3 Özel Şifreleri; EEE0: Cihaz Sürüm/Revisyon bilgisi, EEE1: Tarih/Saat giriş, EEE8: RTCWA "
        "giriş, EEE9: RTCYA giriş."));
    ReservedHintLabel->setVisible(level() == 3);
    DoneButton->setText(tr2("Done", "Tamam"));
    MenuStringGrid->showView(menuGridView(doc_.project(), level(), lang));
    PasswordStringGrid->showView(promptGridView(doc_.project(), level(), lang));
    updatePreviews();
    refreshing_ = false;
}

void TMenuDesignerForm::updatePreviews() {
    LinePreview->setView(menuLinePreview(doc_.project(), level(), line_));
    PromptPreview->setView(levelPromptPreview(doc_.project(), level()));
}

void TMenuDesignerForm::lineCellDoubleClicked(int row, int column) {
    if (row < 1 || row > 32) {
        return;
    }
    const int L = level();
    const int n = row;
    line_ = n;
    updatePreviews();
    const MenuLine& m =
        doc_.project().MenuDesignTable[static_cast<std::size_t>(L - 1)][static_cast<std::size_t>(n - 1)];
    TLcdGrid* g = MenuStringGrid;
    switch (column) {
    case SeqNo: {
        const QStringList commands = {tr2("Insert Line", "Satır Ekle"), tr2("Delete Line", "Satır Sil"),
                                      tr2("Move Line", "Satır Kaydır"),
                                      tr2("Mark as Last Line", "Son Satır; İşaretle"),
                                      tr2("Erase Last Line Mark", "Son Satır Değil")};
        g->openList(row, column, QStringLiteral("CommandListBox"), commands, -1,
                    [this, g, L, n, row, column](int c) {
                        switch (c) {
                        case 0:
                            insertMenuLine(doc_, L, n, ui_);
                            break;
                        case 1:
                            deleteMenuLine(doc_, L, n, ui_);
                            break;
                        case 2:
                            g->openList(row, column, QStringLiteral("MoveLineListBox"), numbers(1, 32), n - 1,
                                        [this, L, n](int t) { moveMenuLine(doc_, L, n, t + 1); });
                            return;
                        case 3:
                            markAsLastLine(doc_, L, n);
                            break;
                        case 4:
                            eraseLastLineMark(doc_, L, n);
                            break;
                        default:
                            break;
                        }
                        refresh();
                    });
        break;
    }
    case Line1Col:
    case Line2Col: {
        const int r = column == Line1Col ? 1 : 2;
        const QString current = QString::fromStdString(text(r == 1 ? m.Line1 : m.Line2));
        auto store = [this, L, n, r](const QString& t) {
            setMenuLineText(doc_, L, n, r, t.toStdString(), ui_);
            updatePreviews();
        };
        g->openEntry(row, column, r == 1 ? QStringLiteral("Line1Edit") : QStringLiteral("Line2Edit"), current,
                     16, QString(), store, [this](const QString&) { refresh(); });
        break;
    }
    case ParamCol: {
        QStringList kinds;
        for (int k = 0; k < 12; ++k) {
            kinds << QString::fromStdString(std::string(menuParamKindName(k).in(doc_.language())));
        }
        g->openList(row, column, QStringLiteral("ParameterListBox"), kinds,
                    m.ParamKind >= 0 && m.ParamKind < 12 ? m.ParamKind : -1, [this, L, n](int k) {
                        setMenuParamKind(doc_, L, n, k);
                        refresh();
                    });
        break;
    }
    case ParamNoCol: {
        const int count = menuParamNumberCount(m.ParamKind);
        if (count <= 0) {
            return;
        }
        QStringList items;
        for (int i = 1; i <= count; ++i) {
            items << QString::fromStdString(menuParamNoText(m.ParamKind, i));
        }
        g->openList(row, column, QStringLiteral("ParamNoListBox"), items, positionOf(m.ParamNo, count),
                    [this, L, n](int i) {
                        setMenuParamNo(doc_, L, n, i + 1);
                        refresh();
                    });
        break;
    }
    case RowCol:
        g->openList(row, column, QStringLiteral("RowListBox"), numbers(1, 2), positionOf(m.Row, 2),
                    [this, L, n](int i) {
                        setMenuParamRow(doc_, L, n, i + 1);
                        refresh();
                    });
        break;
    case ColCol:
        g->openList(row, column, QStringLiteral("ColListBox"), numbers(1, 16), positionOf(m.Col, 16),
                    [this, L, n](int i) {
                        setMenuParamCol(doc_, L, n, i + 1);
                        refresh();
                    });
        break;
    case CommentCol:
        g->openEntry(row, column, QStringLiteral("CommentEdit"), QString::fromStdString(text(m.Comment)), 45,
                     QString(), {}, [this, L, n](const QString& t) {
                         setMenuComment(doc_, L, n, t.toStdString(), ui_);
                         refresh();
                     });
        break;
    default:
        break;
    }
}

void TMenuDesignerForm::promptCellDoubleClicked(int row, int column) {
    if (row != 1) {
        return;
    }
    const int L = level();
    const MenuLevel& l = doc_.project().MenuLevelTable[static_cast<std::size_t>(L - 1)];
    TLcdGrid* g = PasswordStringGrid;
    if (column == ActiveCol) {
        toggleLevelPassword(doc_, L);
        refresh();
        return;
    }
    if (l.PasswordActive == 0) {
        return;
    }
    switch (column) {
    case PLine1:
    case PLine2: {
        const int r = column == PLine1 ? 1 : 2;
        g->openEntry(
            row, column, r == 1 ? QStringLiteral("PromptLine1Edit") : QStringLiteral("PromptLine2Edit"),
            QString::fromStdString(text(r == 1 ? l.Line1 : l.Line2)), 16, QString(),
            [this, L, r](const QString& t) {
                setLevelPromptText(doc_, L, r, t.toStdString(), ui_);
                updatePreviews();
            },
            [this](const QString&) { refresh(); });
        break;
    }
    case PasswordCol:
        // Checked once, when the entry is left: a half-typed code is never stored.
        g->openEntry(row, column, QStringLiteral("PasswordMaskEdit"),
                     QString::fromStdString(text(l.Password)), 4, QString(), {}, [this, L](const QString& t) {
                         enterLevelPassword(doc_, L, t.toStdString(), ui_);
                         refresh();
                     });
        break;
    case PRow:
        g->openList(row, column, QStringLiteral("RowListBox"), numbers(1, 2), positionOf(l.Row, 2),
                    [this, L](int i) {
                        setLevelPromptRow(doc_, L, i + 1);
                        refresh();
                    });
        break;
    case PCol:
        g->openList(row, column, QStringLiteral("ColListBox"), numbers(1, 16), positionOf(l.Col, 16),
                    [this, L](int i) {
                        setLevelPromptCol(doc_, L, i + 1);
                        refresh();
                    });
        break;
    default:
        break;
    }
}

} // namespace ladder
