/*
 * Edits the project's MODBUS slave settings and the network inputs' comments in one child window.
 * The grid edits the comments. The radio groups and check boxes send each click straight to the
 * document through applyCellEdit on row 1 of the ModbusSettings table. The two number entries
 * remember which one was typed into, and that entry is committed on Enter, on losing focus, or
 * when the window closes. refreshSettings reloads the controls from the stored record, and
 * UpdateLanguage, run at construction and on each show, refreshes the captions, the grid and the
 * settings.
 */
#include "ui/NetInUnit.h"

#include "editing/designers.h"
#include "editing/tables.h"
#include "ui/table_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ladder {
namespace {

// Builds a group box of radio buttons numbered from 0 in the order given, so each button's id
// equals its position, which is the stored index sent on a click. Each button is named after the
// box plus its id, for example BaudRateRadioGroup1 for 19200.
QGroupBox* radioGroup(QWidget* parent, const QString& name, QButtonGroup*& group,
                      std::initializer_list<const char*> items) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    int id = 0;
    for (const char* text : items) {
        auto* b = new QRadioButton(QString::fromUtf8(text), box);
        b->setObjectName(name + QString::number(id));
        group->addButton(b, id++);
        layout->addWidget(b);
    }
    return box;
}

// A damaged file may hold any index: then no item is checked.
void checkIndex(QButtonGroup* group, std::int32_t index) {
    // Exclusivity is off while the buttons are set, because an exclusive group will not uncheck
    // its last checked button; this lets an out-of-range index leave every button unchecked.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        b->setChecked(group->id(b) == index);
    }
    group->setExclusive(true);
}

} // namespace

TNetInsForm::TNetInsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("NetInsForm"));
    auto* top = new QVBoxLayout(this);
    NetInLabel = new QLabel(this);
    NetInLabel->setObjectName(QStringLiteral("NetInLabel"));
    NetInLabel->setAlignment(Qt::AlignCenter);
    QFont heading = NetInLabel->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    NetInLabel->setFont(heading);
    top->addWidget(NetInLabel);

    NetInStringGrid = new TTableGrid(
        doc_, ui_, TableGrid::NetworkInputs,
        {{1, QStringLiteral("NetInLadderCommentMaskEdit")}, {3, QStringLiteral("NetInCommentMaskEdit")}},
        this);
    NetInStringGrid->setObjectName(QStringLiteral("NetInStringGrid"));
    NetInStringGrid->setGreyLook();
    NetInStringGrid->horizontalHeader()->setStretchLastSection(true);
    NetInStringGrid->setMinimumWidth(760);
    top->addWidget(NetInStringGrid, 1);
    NetInLadderCommentMaskEdit = NetInStringGrid->lineEdit(QStringLiteral("NetInLadderCommentMaskEdit"));
    NetInCommentMaskEdit = NetInStringGrid->lineEdit(QStringLiteral("NetInCommentMaskEdit"));

    auto* bottom = new QHBoxLayout;
    top->addLayout(bottom);
    BaudRateRadioGroup =
        radioGroup(this, QStringLiteral("BaudRateRadioGroup"), baud_, {"9600", "19200", "38400"});
    StopBitParityRadioGroup = radioGroup(this, QStringLiteral("StopBitParityRadioGroup"), stopBits_,
                                         {"1 Stop Bit, Even Parity", "1 Stop Bit, Odd Parity",
                                          "1 Stop Bit, No Parity", "2 Stop Bits, No Parity"});
    bottom->addWidget(BaudRateRadioGroup, 0, Qt::AlignTop);
    bottom->addWidget(StopBitParityRadioGroup, 0, Qt::AlignTop);
    // The clicked id is sent as its decimal text; for example, clicking 38400 sends "2" for the
    // BaudRate column.
    connect(baud_, &QButtonGroup::idClicked, this,
            [this](int id) { chooseSetting(modbus_column::BaudRate, std::to_string(id)); });
    connect(stopBits_, &QButtonGroup::idClicked, this,
            [this](int id) { chooseSetting(modbus_column::StopBitParity, std::to_string(id)); });

    auto* column = new QVBoxLayout;
    bottom->addLayout(column);
    MasterCanWriteCheckBox = new QCheckBox(this);
    MasterCanWriteCheckBox->setObjectName(QStringLiteral("MasterCanWriteCheckBox"));
    MasterCanReadCheckBox = new QCheckBox(this);
    MasterCanReadCheckBox->setObjectName(QStringLiteral("MasterCanReadCheckBox"));
    // A check box shows the flag as it is stored, so a click is the flag's switch.
    connect(MasterCanWriteCheckBox, &QCheckBox::clicked, this,
            [this] { chooseSetting(modbus_column::MasterCanWrite, "toggle"); });
    connect(MasterCanReadCheckBox, &QCheckBox::clicked, this,
            [this] { chooseSetting(modbus_column::MasterCanRead, "toggle"); });
    column->addWidget(MasterCanWriteCheckBox);
    column->addWidget(MasterCanReadCheckBox);

    auto numberEntry = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // Both entries use the input mask of the slave address cell. It is asked in English
        // because only the mask is used.
        e->setInputMask(qtInputMask(cellEditor(doc_.project(), TableGrid::ModbusSettings, 1,
                                               modbus_column::SlaveAddress, Language::English)
                                        .mask));
        e->setFixedWidth(50);
        // This window filters the entries' events so that eventFilter sees them lose focus.
        e->installEventFilter(this);
        // Only a user edit marks the entry, since setText does not emit textEdited; a reload from
        // refreshSettings never looks typed.
        connect(e, &QLineEdit::textEdited, this, [this, e] { typedInto_ = e; });
        connect(e, &QLineEdit::returnPressed, this, [this, e] { commitNumber(e); });
        return e;
    };
    auto* slaveRow = new QHBoxLayout;
    SlaveAddressLabel = new QLabel(this);
    SlaveAddressLabel->setObjectName(QStringLiteral("SlaveAddressLabel"));
    SlaveAddressMaskEdit = numberEntry(QStringLiteral("SlaveAddressMaskEdit"));
    slaveRow->addWidget(SlaveAddressLabel);
    slaveRow->addWidget(SlaveAddressMaskEdit);
    slaveRow->addStretch();
    column->addLayout(slaveRow);
    auto* delayRow = new QHBoxLayout;
    ResponseToMasterDelayLabel = new QLabel(this);
    ResponseToMasterDelayLabel->setObjectName(QStringLiteral("ResponseToMasterDelayLabel"));
    ResponseToMasterDelayMaskEdit = numberEntry(QStringLiteral("ResponseToMasterDelayMaskEdit"));
    delayRow->addWidget(ResponseToMasterDelayLabel);
    delayRow->addWidget(ResponseToMasterDelayMaskEdit);
    delayRow->addStretch();
    column->addLayout(delayRow);
    ResponseInfoLabel = new QLabel(this);
    ResponseInfoLabel->setObjectName(QStringLiteral("ResponseInfoLabel"));
    column->addWidget(ResponseInfoLabel);
    column->addStretch();

    bottom->addStretch();
    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    connect(DoneButton, &QPushButton::clicked, this, [this] { close(); });
    bottom->addWidget(DoneButton, 0, Qt::AlignBottom);

    // Fixed starting size; the grid alone asks for at least 760 pixels of width.
    resize(820, 720);
    UpdateLanguage();
}

void TNetInsForm::UpdateLanguage() {
    const Language lang = doc_.language();
    const QString title = qtext({"MODBUS Settings", "MODBUS Ayarları"}, lang);
    setWindowTitle(title);
    NetInLabel->setText(title);
    DoneButton->setText(qtext({"Done", "Tamam"}, lang));
    BaudRateRadioGroup->setTitle(qtext({" Baud Rate ", " Haberleşme Hızı "}, lang));
    StopBitParityRadioGroup->setTitle(QStringLiteral(" Stop Bit / Parity "));
    MasterCanWriteCheckBox->setText(
        qtext({"Allow Master to write into", "İstemcinin/\"Master\"ın yazmasına izin ver"}, lang));
    MasterCanReadCheckBox->setText(
        qtext({"Allow Master to read from", "İstemcinin/\"Master\"ın okumasına izin ver"}, lang));
    SlaveAddressLabel->setText(qtext({"Slave Address:", "Sunucu/\"Slave\" Adresi:"}, lang));
    ResponseToMasterDelayLabel->setText(
        qtext({"Minimum delay before response to Master (milliseconds):",
               "\"Master\"a yanıttan önceki minimum bekleme süresi (milisaniye):"},
              lang));
    ResponseInfoLabel->setText(
        qtext({"Enter \"0\" for fastest response", "En hızlı cevap için \"0\" girin"}, lang));
    NetInStringGrid->refresh();
    refreshSettings();
}

void TNetInsForm::refreshSettings() {
    const ModbusSettingsRecord& m = doc_.project().ModbusSettings;
    checkIndex(baud_, m.BaudRate);
    checkIndex(stopBits_, m.StopBitParity);
    MasterCanWriteCheckBox->setChecked(m.MasterCanWrite != 0);
    MasterCanReadCheckBox->setChecked(m.MasterCanRead != 0);
    // Each entry shows the cell editor's start text in the current language, the same text the
    // cell editing would open with.
    const auto shown = [this](int column) {
        return QString::fromStdString(
            cellEditor(doc_.project(), TableGrid::ModbusSettings, 1, column, doc_.language()).startText);
    };
    SlaveAddressMaskEdit->setText(shown(modbus_column::SlaveAddress));
    ResponseToMasterDelayMaskEdit->setText(shown(modbus_column::ResponseDelay));
    // Cleared after reloading, because both entries now show stored values and have nothing to
    // commit.
    typedInto_ = nullptr;
}

void TNetInsForm::NetInStringGridDblClick(int row, int column) {
    NetInStringGrid->openEditor(row, column);
}

void TNetInsForm::commitNumber(QLineEdit* entry) {
    // Only the entry last typed into commits. A second call for the same edit, after Enter and
    // then a focus loss, finds typedInto_ cleared and does nothing, so one edit is stored once.
    if (typedInto_ != entry) {
        return;
    }
    // Cleared before storing, so a focus change during the store finds nothing pending.
    typedInto_ = nullptr;
    const std::string typed = enteredText(entry).toStdString();
    // Any entry other than the slave address is taken to be the response delay entry; the returned
    // text replaces what was typed.
    const std::string shown = entry == SlaveAddressMaskEdit ? enterSlaveAddress(doc_, typed, ui_)
                                                            : enterResponseDelay(doc_, typed, ui_);
    entry->setText(QString::fromStdString(shown));
}

void TNetInsForm::chooseSetting(int column, const std::string& input) {
    // The control already shows what is stored; a number typed beside it stays as typed.
    showEditResult(ui_, applyCellEdit(doc_, TableGrid::ModbusSettings, 1, column, input));
}

void TNetInsForm::commitEntries() {
    // The grid's open entry is committed before any pending number.
    NetInStringGrid->commitEntry();
    if (typedInto_ != nullptr) {
        commitNumber(typedInto_);
    }
}

bool TNetInsForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == SlaveAddressMaskEdit || watched == ResponseToMasterDelayMaskEdit) &&
        event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup leaves the entry pending. Any other focus
        // loss, such as tabbing or clicking another control, commits it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            commitNumber(static_cast<QLineEdit*>(watched));
        }
    }
    // Every event still passes on to the base filter, so nothing is swallowed here.
    return TChildForm::eventFilter(watched, event);
}

void TNetInsForm::showEvent(QShowEvent* event) {
    // Reloaded on each show, so the window shows changes made to the project while it was hidden.
    UpdateLanguage();
    TChildForm::showEvent(event);
}

void TNetInsForm::closeEvent(QCloseEvent* event) {
    // Pending entries are stored before the window closes, whether it was closed by Done or by the
    // window frame.
    commitEntries();
    TChildForm::closeEvent(event);
}

void TNetInsForm::reject() {
    // The reject path commits as well, so leaving that way loses no typing.
    commitEntries();
    TChildForm::reject();
}

} // namespace ladder
