/*
 * Builds the run time screens window: a tab for each screen 0 to 32, a grid of its four sub
 * screens, an LCD preview of one sub screen, a picture of the sub screen cycle, and settings boxes
 * that depend on the screen. Screens above 0 show loops, total duration and ladder comment; screen
 * 0 shows the backlight flash times and the backlight of the I/O states screen. Every edit goes
 * through document functions and then calls refresh, which re-reads everything from the project;
 * refresh is also called when the document changes and when the window is shown. The tab index is
 * the screen number, and sub_ (1..4) is the sub screen that is previewed and selected.
 */
#include "ui/RunTimeScreenUnit.h"

#include "editing/lcd_design.h"
#include "editing/lcd_grids.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "ui/document_signals.h"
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

const SubScreen& subScreenOf(const Project& p, int screen, int sub) {
    // screen indexes the table directly, while sub is 1-based: sub 1..4 reads entries 0..3.
    return p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
}

// Sub screen 1 and the run of active sub screens after it, as the total duration counts them.
int cycleLength(const Project& p, int screen) {
    // Sub screen 1 always counts, and counting stops at the first inactive sub screen. Example:
    // with sub 2 active, sub 3 inactive and sub 4 active, the result is 2.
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
    // Values outside 1..4 are clamped, so at least one box is always drawn.
    m_ = std::clamp(subScreens, 1, 4);
    language_ = language;
    update();
}

void TScreenCyclePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool en = language_ == Language::English;
    // The boxes sit boxW + gap = 98 pixels apart. Box i starts at x = 10 + 98 * i, so box 4 starts
    // at x = 304.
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
        // A zero-length line has no direction, so it gets no head and the division below is
        // avoided.
        if (len <= 0) {
            return;
        }
        const QPointF u = d / len;
        const QPointF n(-u.y(), u.x());
        QPolygonF head;
        // The head is a triangle with its tip at the end point, reaching 7 pixels back along the
        // line and 4 pixels to each side along the normal.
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
        // An arrow joins each box to the next; the last box has none.
        if (i + 1 < m_) {
            arrow(QPointF(box.right(), box.center().y()), QPointF(box.right() + gap, box.center().y()));
        }
    }
    // Back from the last sub screen to the first: the cycle repeats "Loops" times.
    const double lastRight = left + (m_ - 1) * (boxW + gap) + boxW;
    const double y0 = top + boxH;
    const double y1 = y0 + 22;
    QPainterPath back;
    // The return path leaves the bottom centre of the last box, drops 22 pixels, runs left under
    // the first box and ends in an arrow up into it. With a single box it goes straight down and
    // back up.
    back.moveTo(lastRight - boxW / 2.0, y0);
    back.lineTo(lastRight - boxW / 2.0, y1);
    back.lineTo(left + boxW / 2.0, y1);
    p.drawPath(back);
    arrow(QPointF(left + boxW / 2.0, y1), QPointF(left + boxW / 2.0, y0));
    // The text rectangle is at least 300 pixels wide, so the note is not clipped when there are
    // only one or two boxes.
    p.drawText(QRectF(left, y1 + 2, std::max(lastRight - left, 300.0), 22), Qt::AlignLeft | Qt::AlignVCenter,
               en ? QStringLiteral("x Number of Loops, then the next screen")
                  : QStringLiteral("x Tekrar Adedi, sonra sıradaki ekran"));
}

// --- The window ---

TRunTimeScreenForm::TRunTimeScreenForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("RunTimeScreenForm"));
    signals_ = new DocumentSignals(doc_, this);
    // Hidden windows skip document-change refreshes; showEvent refreshes anyway when the window
    // opens.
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
    // There are 33 tabs, 0 to 32, so the current index is the screen number used everywhere else.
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
    // Each editable column is mapped to the object name of the editor the grid creates for it.
    SubScreenStringGrid = new TTableGrid(doc_, ui_, DesignerPage{DesignerGrid::SubScreens, 0},
                                         {{screen_column::Line1, QStringLiteral("Line1Edit")},
                                          {screen_column::Line2, QStringLiteral("Line2Edit")},
                                          {screen_column::Parameter, QStringLiteral("ParameterListBox")},
                                          {screen_column::ParamNo, QStringLiteral("ParamNoListBox")},
                                          {screen_column::Row, QStringLiteral("RowListBox")},
                                          {screen_column::Col, QStringLiteral("ColListBox")},
                                          {screen_column::Duration, QStringLiteral("DurationMaskEdit")},
                                          {screen_column::Backlight, QStringLiteral("BacklightListBox")},
                                          {screen_column::Comment, QStringLiteral("CommentEdit")}},
                                         this);
    SubScreenStringGrid->setObjectName(QStringLiteral("SubScreenStringGrid"));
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
    // The width fits five zeros plus padding, which is room for the three-digit loop count.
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
    // The two items are left blank here. refresh gives them their No and Yes text, and each item's
    // index is the stored ShowLadderComment value.
    ShowLadderCommentComboBox->addItems({QString(), QString()});
    LadderCommentEdit = new QLineEdit(LadderCommentGroupBox);
    named(LadderCommentEdit, "LadderCommentEdit");
    // The comment is limited to 20 characters and to what the Cp1254 validator accepts. The
    // minimum width of 21 wide letters keeps a full comment visible.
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
    // The three items take their names from ioScreenBacklightName in refresh; an item's index is
    // the stored IOScreenBacklight value.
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

    // Changing screens rebinds the grid to that screen's page and returns the preview to sub
    // screen 1.
    connect(ScreenTabControl, &QTabBar::currentChanged, this, [this] {
        SubScreenStringGrid->setGrid(DesignerPage{DesignerGrid::SubScreens, screen()});
        sub_ = 1;
        refresh();
    });
    // The sub screen previewed is the one last clicked, chosen or edited.
    const auto showSub = [this](int sub) {
        // Values outside 1..4, and the sub screen already shown, are ignored, so repeated clicks
        // do not refresh again.
        if (sub >= 1 && sub <= 4 && sub != sub_) {
            sub_ = sub;
            refresh();
        }
    };
    // Grid rows are 0-based, so row 0 is sub screen 1.
    connect(SubScreenStringGrid, &QTableWidget::cellClicked, this,
            [showSub](int row, int) { showSub(row + 1); });
    connect(SubScreenStringGrid, &TTableGrid::recordSelected, this, showSub);
    connect(SubScreenStringGrid, &TTableGrid::committed, this, [this] { refresh(); });
    connect(LoopsMaskEdit, &QLineEdit::editingFinished, this, [this] {
        if (screen() > 0) {
            // Screen 0 has no loop count, so the edit is ignored there; the box is hidden anyway.
            enterScreenLoops(doc_, screen(), enteredText(LoopsMaskEdit).toStdString(), ui_);
            refresh(); // shows the stored value, accepted or not
        }
    });
    connect(FlashOnMaskEdit, &QLineEdit::editingFinished, this, [this] {
        // The edit shows whatever text enterFlashTime returns for the typed value; refresh is not
        // called here.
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
    // activated fires only on a user choice. The indexes refresh sets happen under a
    // QSignalBlocker and would not reach this handler anyway.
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
    // refresh fills every caption and value before the window is first shown, for the screen on
    // tab 0.
    resize(1150, 640);
    refresh();
}

int TRunTimeScreenForm::screen() const {
    return ScreenTabControl->currentIndex();
}

// Both texts are UTF-8 literals; any language other than English gets the Turkish text.
QString TRunTimeScreenForm::tr2(const char* en, const char* tr) const {
    return QString::fromUtf8(doc_.language() == Language::English ? en : tr);
}

void TRunTimeScreenForm::takeRequest(int screen) {
    // Stores the screen to open at the next show. A value outside 0..32 clears the request.
    requested_ = screen >= 0 && screen <= 32 ? screen : -1;
}

void TRunTimeScreenForm::showEvent(QShowEvent* event) {
    TChildForm::showEvent(event);
    if (requested_ >= 0) {
        const int s = requested_;
        requested_ = -1; // taken once
        // The request is used only once. Switching the tab fires currentChanged, which rebinds the
        // grid and resets sub_ to 1; if the requested tab is already current, nothing changes and
        // sub_ is kept.
        ScreenTabControl->setCurrentIndex(s);
    }
    refresh();
}

void TRunTimeScreenForm::hideEvent(QHideEvent* event) {
    // An entry still open is stored as leaving it stores it.
    SubScreenStringGrid->commitEntry();
    // Storing comes before dropping, so the typed text is not lost.
    SubScreenStringGrid->dropEntry();
    TChildForm::hideEvent(event);
}

void TRunTimeScreenForm::refresh() {
    // Guards against re-entry through signals that the grid and widget updates below may raise,
    // since several of them are connected back to refresh.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    // LCD column fitting runs before anything is read, so the grid and preview see the adjusted
    // project.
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
    SubScreenStringGrid->refresh();
    // The selection is moved only when its row differs from sub_. The current column is kept, or 0
    // when there is none.
    if (SubScreenStringGrid->currentRow() != sub_ - 1) {
        SubScreenStringGrid->setCurrentCell(sub_ - 1, std::max(SubScreenStringGrid->currentColumn(), 0));
    }
    updatePreview();
    // Example: with sub screens 2 and 3 active and sub screen 4 inactive, the picture shows three
    // boxes.
    CyclePicture->setCycle(cycleLength(p, s), lang);

    // Loops and ladder comment belong to screens 1 to 32; the backlight settings belong only to
    // screen 0.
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
        // A field that has focus is not overwritten, so text the user is still typing survives a
        // refresh caused by another change.
        if (!LoopsMaskEdit->hasFocus()) {
            LoopsMaskEdit->setText(QString::number(first.Loops).rightJustified(3, QLatin1Char('0')));
        }
        TotalDurationLabel->setText(tr2("Total Duration: ", "Toplam Süre: ") +
                                    QString::fromStdString(totalDurationText(ScreenTotalDuration(p, s))) +
                                    tr2(" min:sec", " dak:san"));
        const QSignalBlocker block(ShowLadderCommentComboBox);
        // A stored value other than 0 or 1 leaves the combo box blank instead of picking a wrong
        // item.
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
        // A stored value outside 0..2 leaves the combo box blank; the blocker keeps this from
        // looking like a user choice.
        IOScreenBacklightComboBox->setCurrentIndex(
            set.IOScreenBacklight >= 0 && set.IOScreenBacklight <= 2 ? set.IOScreenBacklight : -1);
    }
    DoneButton->setText(tr2("Done", "Tamam"));
    // Cleared only at the very end, so every signal raised above is ignored by the guard.
    refreshing_ = false;
}

void TRunTimeScreenForm::updatePreview() {
    // The preview follows sub_, the sub screen last clicked, selected or edited, on the current
    // tab.
    ScreenPreview->setView(subScreenPreview(doc_.project(), screen(), sub_));
}

} // namespace ladder
