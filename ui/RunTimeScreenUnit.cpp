#include "ui/RunTimeScreenUnit.h"

#include "editing/lcd_design.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "ui/document_signals.h"
#include "ui/lcd_grid.h"
#include "ui/lcd_preview.h"
#include "ui/table_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace ladder {

namespace {
enum Column {
    SubNo = 0,
    ActiveCol,
    Line1Col,
    Line2Col,
    ParamCol,
    ParamNoCol,
    RowCol,
    ColCol,
    DurationCol,
    LightCol,
    CommentCol
};

QStringList numbers(int from, int to) {
    QStringList l;
    for (int i = from; i <= to; ++i) {
        l << QString::number(i);
    }
    return l;
}
int positionOf(std::int64_t value, int count) {
    return value >= 1 && value <= count ? static_cast<int>(value - 1) : -1;
}

const SubScreen& subScreenOf(const Project& p, int screen, int sub) {
    return p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
}

// Sub screen 1 and the run of active sub screens after it, as the total duration counts them.
int cycleLength(const Project& p, int screen) {
    int m = 1;
    while (m < 4 && subScreenOf(p, screen, m + 1).Active != 0) {
        ++m;
    }
    return m;
}
} // namespace

// --- The cycle picture ---

TScreenCyclePicture::TScreenCyclePicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(sizeHint());
}

void TScreenCyclePicture::setCycle(int subScreens, Language language) {
    m_ = std::clamp(subScreens, 1, 4);
    language_ = language;
    update();
}

void TScreenCyclePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool en = language_ == Language::English;
    const int boxW = 70;
    const int boxH = 34;
    const int gap = 28;
    const int top = 14;
    const int left = 10;
    QFont f = font();
    p.setFont(f);
    auto arrow = [&p](QPointF from, QPointF to) {
        p.drawLine(from, to);
        const QPointF d = to - from;
        const double len = std::hypot(d.x(), d.y());
        if (len <= 0) {
            return;
        }
        const QPointF u = d / len;
        const QPointF n(-u.y(), u.x());
        QPolygonF head;
        head << to << to - 7 * u + 4 * n << to - 7 * u - 4 * n;
        p.setBrush(p.pen().color());
        p.drawPolygon(head);
        p.setBrush(Qt::NoBrush);
    };
    p.setPen(QPen(palette().windowText().color(), 1.5));
    for (int i = 0; i < m_; ++i) {
        const QRectF box(left + i * (boxW + gap), top, boxW, boxH);
        p.fillRect(box, TLcdPreview::litColor());
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter,
                   QString::number(i + 1) + (en ? QStringLiteral(". Sub") : QStringLiteral(". Alt")));
        if (i + 1 < m_) {
            arrow(QPointF(box.right(), box.center().y()), QPointF(box.right() + gap, box.center().y()));
        }
    }
    // Back from the last sub screen to the first: the cycle repeats "Loops" times.
    const double lastRight = left + (m_ - 1) * (boxW + gap) + boxW;
    const double y0 = top + boxH;
    const double y1 = y0 + 22;
    QPainterPath back;
    back.moveTo(lastRight - boxW / 2.0, y0);
    back.lineTo(lastRight - boxW / 2.0, y1);
    back.lineTo(left + boxW / 2.0, y1);
    p.drawPath(back);
    arrow(QPointF(left + boxW / 2.0, y1), QPointF(left + boxW / 2.0, y0));
    p.drawText(QRectF(left, y1 + 2, std::max(lastRight - left, 300.0), 22), Qt::AlignLeft | Qt::AlignVCenter,
               en ? QStringLiteral("x Number of Loops, then the next screen")
                  : QStringLiteral("x Tekrar Adedi, sonra sıradaki ekran"));
}

// --- The window ---

TRunTimeScreenForm::TRunTimeScreenForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("RunTimeScreenForm"));
    signals_ = new DocumentSignals(doc_, this);
    connect(signals_, &DocumentSignals::changed, this, [this] {
        if (isVisible()) {
            refresh();
        }
    });
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto* layout = new QVBoxLayout(this);
    TitleLabel = new QLabel(this);
    named(TitleLabel, "TitleLabel");
    QFont tf = TitleLabel->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    TitleLabel->setFont(tf);
    layout->addWidget(TitleLabel);
    ScreenTabControl = new QTabBar(this);
    named(ScreenTabControl, "ScreenTabControl");
    ScreenTabControl->setExpanding(false);
    ScreenTabControl->setUsesScrollButtons(true);
    for (int s = 0; s <= 32; ++s) {
        ScreenTabControl->addTab(QString::number(s));
    }
    layout->addWidget(ScreenTabControl);
    ScreenLabel = new QLabel(this);
    named(ScreenLabel, "ScreenLabel");
    SubScreenLabel = new QLabel(this);
    named(SubScreenLabel, "SubScreenLabel");
    PriorityLabel = new QLabel(this);
    named(PriorityLabel, "PriorityLabel");
    DegreeHintLabel = new QLabel(this);
    named(DegreeHintLabel, "DegreeHintLabel");
    for (QLabel* l : {ScreenLabel, SubScreenLabel, PriorityLabel}) {
        layout->addWidget(l);
    }
    SubScreenStringGrid = new TLcdGrid(QStringLiteral("SubScreenStringGrid"), this);
    SubScreenStringGrid->setFixedHeight(5 * (SubScreenStringGrid->fontMetrics().height() + 8) + 8);
    layout->addWidget(SubScreenStringGrid);
    layout->addWidget(DegreeHintLabel);

    auto* middle = new QHBoxLayout;
    ScreenPreview = new TLcdPreview(this);
    named(ScreenPreview, "ScreenPreview");
    middle->addWidget(ScreenPreview, 0, Qt::AlignTop);
    CyclePicture = new TScreenCyclePicture(this);
    named(CyclePicture, "CyclePicture");
    middle->addWidget(CyclePicture, 1);
    layout->addLayout(middle);

    auto* groups = new QHBoxLayout;
    LoopsGroupBox = new QGroupBox(this);
    named(LoopsGroupBox, "LoopsGroupBox");
    auto* lg = new QGridLayout(LoopsGroupBox);
    LoopsMaskEdit = new QLineEdit(LoopsGroupBox);
    named(LoopsMaskEdit, "LoopsMaskEdit");
    LoopsMaskEdit->setInputMask(qtInputMask("!999;0;0"));
    LoopsMaskEdit->setFixedWidth(LoopsMaskEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                                 12);
    LoopsUnitLabel = new QLabel(LoopsGroupBox);
    named(LoopsUnitLabel, "LoopsUnitLabel");
    TotalDurationLabel = new QLabel(LoopsGroupBox);
    named(TotalDurationLabel, "TotalDurationLabel");
    lg->addWidget(LoopsMaskEdit, 0, 0);
    lg->addWidget(LoopsUnitLabel, 0, 1);
    lg->addWidget(TotalDurationLabel, 1, 0, 1, 2);
    groups->addWidget(LoopsGroupBox);

    LadderCommentGroupBox = new QGroupBox(this);
    named(LadderCommentGroupBox, "LadderCommentGroupBox");
    auto* cg = new QHBoxLayout(LadderCommentGroupBox);
    ShowLadderCommentComboBox = new QComboBox(LadderCommentGroupBox);
    named(ShowLadderCommentComboBox, "ShowLadderCommentComboBox");
    ShowLadderCommentComboBox->addItems({QString(), QString()});
    LadderCommentEdit = new QLineEdit(LadderCommentGroupBox);
    named(LadderCommentEdit, "LadderCommentEdit");
    LadderCommentEdit->setMaxLength(20);
    setCp1254Validator(LadderCommentEdit);
    LadderCommentEdit->setMinimumWidth(
        LadderCommentEdit->fontMetrics().horizontalAdvance(QString(21, QLatin1Char('W'))));
    cg->addWidget(ShowLadderCommentComboBox);
    cg->addWidget(LadderCommentEdit);
    groups->addWidget(LadderCommentGroupBox);

    BacklightGroupBox = new QGroupBox(this);
    named(BacklightGroupBox, "BacklightGroupBox");
    auto* bg = new QGridLayout(BacklightGroupBox);
    FlashOnLabel = new QLabel(BacklightGroupBox);
    named(FlashOnLabel, "FlashOnLabel");
    FlashOffLabel = new QLabel(BacklightGroupBox);
    named(FlashOffLabel, "FlashOffLabel");
    FlashOnMaskEdit = new QLineEdit(BacklightGroupBox);
    named(FlashOnMaskEdit, "FlashOnMaskEdit");
    FlashOffMaskEdit = new QLineEdit(BacklightGroupBox);
    named(FlashOffMaskEdit, "FlashOffMaskEdit");
    FlashOnNoteLabel = new QLabel(BacklightGroupBox);
    named(FlashOnNoteLabel, "FlashOnNoteLabel");
    FlashOffNoteLabel = new QLabel(BacklightGroupBox);
    named(FlashOffNoteLabel, "FlashOffNoteLabel");
    for (QLineEdit* e : {FlashOnMaskEdit, FlashOffMaskEdit}) {
        e->setInputMask(qtInputMask("!9.9;0;0"));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    }
    IOBacklightLabel = new QLabel(BacklightGroupBox);
    named(IOBacklightLabel, "IOBacklightLabel");
    IOScreenBacklightComboBox = new QComboBox(BacklightGroupBox);
    named(IOScreenBacklightComboBox, "IOScreenBacklightComboBox");
    IOScreenBacklightComboBox->addItems({QString(), QString(), QString()});
    bg->addWidget(FlashOnLabel, 0, 0);
    bg->addWidget(FlashOnMaskEdit, 0, 1);
    bg->addWidget(FlashOnNoteLabel, 0, 2);
    bg->addWidget(FlashOffLabel, 1, 0);
    bg->addWidget(FlashOffMaskEdit, 1, 1);
    bg->addWidget(FlashOffNoteLabel, 1, 2);
    bg->addWidget(IOBacklightLabel, 2, 0);
    bg->addWidget(IOScreenBacklightComboBox, 2, 1, 1, 2);
    groups->addWidget(BacklightGroupBox);
    groups->addStretch();
    layout->addLayout(groups);

    DoneButton = new QPushButton(this);
    named(DoneButton, "DoneButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(DoneButton);
    layout->addLayout(buttons);
    // Enter ends an entry; it must not also press Done.
    DoneButton->setAutoDefault(false);
    connect(DoneButton, &QPushButton::clicked, this, &QDialog::close);

    connect(ScreenTabControl, &QTabBar::currentChanged, this, [this] {
        SubScreenStringGrid->closeEditor();
        sub_ = 1;
        refresh();
    });
    connect(SubScreenStringGrid, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 1 && row <= 4) {
            sub_ = row;
            refresh();
        }
    });
    connect(SubScreenStringGrid, &QTableWidget::cellDoubleClicked, this,
            &TRunTimeScreenForm::cellDoubleClicked);
    connect(LoopsMaskEdit, &QLineEdit::editingFinished, this, [this] {
        if (screen() > 0) {
            enterScreenLoops(doc_, screen(), enteredText(LoopsMaskEdit).toStdString(), ui_);
            refresh(); // shows the stored value, accepted or not
        }
    });
    connect(FlashOnMaskEdit, &QLineEdit::editingFinished, this, [this] {
        FlashOnMaskEdit->setText(QString::fromStdString(
            enterFlashTime(doc_, true, enteredText(FlashOnMaskEdit).toStdString(), ui_)));
    });
    connect(FlashOffMaskEdit, &QLineEdit::editingFinished, this, [this] {
        FlashOffMaskEdit->setText(QString::fromStdString(
            enterFlashTime(doc_, false, enteredText(FlashOffMaskEdit).toStdString(), ui_)));
    });
    connect(LadderCommentEdit, &QLineEdit::editingFinished, this, [this] {
        if (screen() > 0) {
            storeScreenLadderComment(doc_, screen(), LadderCommentEdit->text().toStdString(), ui_);
            refresh();
        }
    });
    connect(ShowLadderCommentComboBox, &QComboBox::activated, this, [this](int i) {
        if (screen() > 0) {
            setScreenShowLadderComment(doc_, screen(), i);
            refresh();
        }
    });
    connect(IOScreenBacklightComboBox, &QComboBox::activated, this, [this](int i) {
        setIOScreenBacklight(doc_, i);
        refresh();
    });
    resize(1150, 640);
    refresh();
}

int TRunTimeScreenForm::screen() const {
    return ScreenTabControl->currentIndex();
}

QString TRunTimeScreenForm::tr2(const char* en, const char* tr) const {
    return QString::fromUtf8(doc_.language() == Language::English ? en : tr);
}

void TRunTimeScreenForm::takeRequest(int screen) {
    requested_ = screen >= 0 && screen <= 32 ? screen : -1;
}

void TRunTimeScreenForm::showEvent(QShowEvent* event) {
    TChildForm::showEvent(event);
    if (requested_ >= 0) {
        const int s = requested_;
        requested_ = -1; // taken once
        ScreenTabControl->setCurrentIndex(s);
    }
    refresh();
}

void TRunTimeScreenForm::refresh() {
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    fitLcdColumns(doc_);
    const Project& p = doc_.project();
    const Language lang = doc_.language();
    const int s = screen();
    setWindowTitle(tr2("Run Time Screens", "Güncel Ekranlar"));
    TitleLabel->setText(windowTitle());
    const QString screenText = qtext(screenCaption(s), lang);
    ScreenLabel->setText(screenText);
    SubScreenLabel->setText(screenText + QStringLiteral("    -    ") + QString::number(sub_) +
                            tr2(". Sub Screen", ". Alt Ekran"));
    PriorityLabel->setText(tr2("Priority increases; 32.Screen is the most prior screen.",
                               "Öncelik sırası artar; 32.Ekran en öncelikli ekrandır."));
    DegreeHintLabel->setText(
        tr2("Enter [ \" ] to display ( ° ) degree symbol.", "Derece işareti ( ° ) için [ \" ] giriniz."));
    SubScreenStringGrid->showView(screenGridView(p, s, lang));
    SubScreenStringGrid->setCurrentCell(sub_, 0);
    updatePreview();
    CyclePicture->setCycle(cycleLength(p, s), lang);

    LoopsGroupBox->setVisible(s > 0);
    LadderCommentGroupBox->setVisible(s > 0);
    BacklightGroupBox->setVisible(s == 0);
    LoopsGroupBox->setTitle(tr2("Number of Loops", "Tekrar Adedi"));
    LoopsUnitLabel->setText(tr2("loop(s)", "tekrar"));
    LadderCommentGroupBox->setTitle(tr2("Ladder Comment", "Çizim Açıklaması"));
    ShowLadderCommentComboBox->setItemText(0, tr2("No", "Yok"));
    ShowLadderCommentComboBox->setItemText(1, tr2("Yes", "Var"));
    if (s > 0) {
        const SubScreen& first = subScreenOf(p, s, 1);
        if (!LoopsMaskEdit->hasFocus()) {
            LoopsMaskEdit->setText(QString::number(first.Loops).rightJustified(3, QLatin1Char('0')));
        }
        TotalDurationLabel->setText(tr2("Total Duration: ", "Toplam Süre: ") +
                                    QString::fromStdString(totalDurationText(ScreenTotalDuration(p, s))) +
                                    tr2(" min:sec", " dak:san"));
        const QSignalBlocker block(ShowLadderCommentComboBox);
        ShowLadderCommentComboBox->setCurrentIndex(
            first.ShowLadderComment == 0 || first.ShowLadderComment == 1 ? first.ShowLadderComment : -1);
        if (!LadderCommentEdit->hasFocus()) {
            LadderCommentEdit->setText(QString::fromStdString(text(first.LadderComment)));
        }
    }
    BacklightGroupBox->setTitle(tr2("LCD Backlight:", "LCD Arka Aydınlatma:"));
    FlashOnLabel->setText(tr2("Flashing ON time:", "Flaşör ON süresi:"));
    FlashOffLabel->setText(tr2("Flashing OFF time:", "Flaşör OFF süresi:"));
    FlashOnNoteLabel->setText(tr2("0.2 .. 2.0 seconds", "0.2 .. 2.0 saniye"));
    FlashOffNoteLabel->setText(FlashOnNoteLabel->text());
    IOBacklightLabel->setText(tr2("I/O States Screen Backlight", "Durum Ekranı Arka Aydınlatma"));
    for (int i = 0; i < 3; ++i) {
        IOScreenBacklightComboBox->setItemText(i, QString::fromStdString(ioScreenBacklightName(i).in(lang)));
    }
    const ScreenSettingsRecord& set = p.ScreenSettings;
    if (!FlashOnMaskEdit->hasFocus()) {
        FlashOnMaskEdit->setText(QString::fromStdString(flashTimeText(set.FlashOnTime)));
    }
    if (!FlashOffMaskEdit->hasFocus()) {
        FlashOffMaskEdit->setText(QString::fromStdString(flashTimeText(set.FlashOffTime)));
    }
    {
        const QSignalBlocker block(IOScreenBacklightComboBox);
        IOScreenBacklightComboBox->setCurrentIndex(
            set.IOScreenBacklight >= 0 && set.IOScreenBacklight <= 2 ? set.IOScreenBacklight : -1);
    }
    DoneButton->setText(tr2("Done", "Tamam"));
    refreshing_ = false;
}

void TRunTimeScreenForm::updatePreview() {
    ScreenPreview->setView(subScreenPreview(doc_.project(), screen(), sub_));
}

void TRunTimeScreenForm::cellDoubleClicked(int row, int column) {
    if (row < 1 || row > 4) {
        return;
    }
    const int s = screen();
    const int k = row;
    sub_ = k;
    const SubScreen& sc = subScreenOf(doc_.project(), s, k);
    TLcdGrid* g = SubScreenStringGrid;
    auto done = [this] { refresh(); };
    switch (column) {
    case ActiveCol:
        toggleSubScreenActive(doc_, s, k);
        refresh();
        break;
    case Line1Col:
    case Line2Col: {
        const int r = column == Line1Col ? 1 : 2;
        g->openEntry(
            row, column, r == 1 ? QStringLiteral("Line1Edit") : QStringLiteral("Line2Edit"),
            QString::fromStdString(text(r == 1 ? sc.Line1 : sc.Line2)), 16, QString(),
            [this, s, k, r](const QString& t) {
                setSubScreenText(doc_, s, k, r, t.toStdString(), ui_);
                updatePreview();
            },
            [done](const QString&) { done(); });
        break;
    }
    case ParamCol: {
        if (s == 0) {
            return;
        }
        QStringList kinds;
        for (int i = 0; i < 21; ++i) {
            kinds << QString::fromStdString(screenParamKindName(i).in(doc_.language()));
        }
        g->openList(row, column, QStringLiteral("ParameterListBox"), kinds,
                    sc.ParamKind >= 0 && sc.ParamKind < 21 ? sc.ParamKind : -1, [this, s, k, done](int i) {
                        setScreenParamKind(doc_, s, k, i);
                        done();
                    });
        break;
    }
    case ParamNoCol: {
        const int count = screenParamNumberCount(sc.ParamKind);
        if (s == 0 || count <= 0) {
            return;
        }
        g->openList(row, column, QStringLiteral("ParamNoListBox"), numbers(1, count),
                    positionOf(sc.ParamNo, count), [this, s, k, done](int i) {
                        setScreenParamNo(doc_, s, k, i + 1);
                        done();
                    });
        break;
    }
    case RowCol:
    case ColCol: {
        if (s == 0 || sc.ParamKind == 0) {
            return;
        }
        const bool isRow = column == RowCol;
        const int count = isRow ? 2 : 16;
        g->openList(row, column, isRow ? QStringLiteral("RowListBox") : QStringLiteral("ColListBox"),
                    numbers(1, count), positionOf(isRow ? sc.Row : sc.Col, count),
                    [this, s, k, isRow, done](int i) {
                        if (isRow) {
                            setScreenParamRow(doc_, s, k, i + 1);
                        } else {
                            setScreenParamCol(doc_, s, k, i + 1);
                        }
                        done();
                    });
        break;
    }
    case DurationCol:
        g->openEntry(row, column, QStringLiteral("DurationMaskEdit"),
                     QString::number(sc.Duration).rightJustified(3, QLatin1Char('0')), 3,
                     qtInputMask("!999;0;0"), {}, [this, s, k, done](const QString& t) {
                         enterSubScreenDuration(doc_, s, k, t.toStdString(), ui_);
                         done();
                     });
        break;
    case LightCol: {
        if (s == 0) {
            return;
        }
        QStringList names;
        for (int i = 0; i < 4; ++i) {
            names << QString::fromStdString(backlightName(i).in(doc_.language()));
        }
        g->openList(row, column, QStringLiteral("BacklightListBox"), names,
                    sc.Backlight >= 0 && sc.Backlight < 4 ? sc.Backlight : -1, [this, s, k, done](int i) {
                        setScreenBacklight(doc_, s, k, i);
                        done();
                    });
        break;
    }
    case CommentCol:
        g->openEntry(row, column, QStringLiteral("CommentEdit"), QString::fromStdString(text(sc.Comment)), 45,
                     QString(), {}, [this, s, k, done](const QString& t) {
                         setSubScreenComment(doc_, s, k, t.toStdString(), ui_);
                         done();
                     });
        break;
    default:
        break;
    }
    updatePreview();
}

} // namespace ladder
