/*
 * Implements the cross reference window, the replace-operand dialog and the menu commands that
 * link them to the main window. The window's first tab lists the elements of elementList with
 * their contact, coil and other reference counts, filtered by text and by a used-only box. The
 * second tab lists the uses of one chosen element, or the whole crossReference when none is
 * chosen. CrossReferenceActions owns one window and passes its place requests to the host's goTo.
 * It opens the modal replace dialog on request and refreshes the window after an accepted replace.
 * It also keeps the text search that F3 continues.
 */
#include "ui/CrossReferenceUnit.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ladder {
namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
// Picks the BiText's text for the given language.
QString qs(const BiText& t, Language l) {
    return QString::fromStdString(t.in(l));
}

// An item that sorts by its key (the element's place in the list, a count) rather than its text.
class KeyedItem : public QTableWidgetItem {
  public:
    // The sort key lives under Qt::UserRole, and the "used" flag is stored one role higher on
    // column 0.
    KeyedItem(const QString& text, qlonglong key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
    // Sorting compares keys only, never text. Kind and Element columns carry the list index, so
    // sorting on them restores list order. Count columns sort numerically: 9 comes before 10,
    // where text order would put "10" first.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(Qt::UserRole).toLongLong() < other.data(Qt::UserRole).toLongLong();
    }
};

// Read-only item that sorts by its text; used for the comment and notes columns.
QTableWidgetItem* item(const QString& text) {
    auto* i = new QTableWidgetItem(text);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QTableWidgetItem* keyed(const QString& text, qlonglong key) {
    auto* i = new KeyedItem(text, key);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// Grid shared by both tabs: whole-row single selection, no editing, no row header, and the last
// column fills the remaining width. Sorting stays off here, which UseGrid relies on (see
// fillUses).
QTableWidget* makeGrid(QWidget* parent, const char* name) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(QLatin1String(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Sets the column count from the captions. This runs on every caption update, so the headers
// follow a language change.
void setHeaders(QTableWidget* g, const std::vector<BiText>& captions, Language l) {
    g->setColumnCount(static_cast<int>(captions.size()));
    QStringList labels;
    for (const BiText& c : captions) {
        labels << qs(c, l);
    }
    g->setHorizontalHeaderLabels(labels);
}

const BiText kTitle{"Cross Reference", "Çapraz Referans"};
const BiText kReplaceTitle{"Replace Operand", "Operand Değiştir"};

} // namespace

// --- The window ---

TCrossReferenceForm::TCrossReferenceForm(ProjectDocument& doc, QWidget* parent)
    : TChildForm(parent), doc_(doc) {
    setObjectName(QStringLiteral("CrossReferenceForm"));
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("CrossReferenceTabs"));

    auto* listPage = new QWidget(Tabs);
    FilterEdit = new QLineEdit(listPage);
    FilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    FilterEdit->setClearButtonEnabled(true);
    UsedOnlyCheckBox = new QCheckBox(listPage);
    UsedOnlyCheckBox->setObjectName(QStringLiteral("UsedOnlyCheckBox"));
    // Checked by default, so unused elements stay hidden until the box is cleared.
    UsedOnlyCheckBox->setChecked(true);
    ElementGrid = makeGrid(listPage, "ElementGrid");
    // Column 1 carries the list index as its key, so the initial ascending sort on it is the
    // element list's own order.
    ElementGrid->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder); // the list's own order
    ElementGrid->setSortingEnabled(true);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(FilterEdit, 1);
    filterRow->addWidget(UsedOnlyCheckBox);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addLayout(filterRow);
    listLayout->addWidget(ElementGrid);
    Tabs->addTab(listPage, QString());

    auto* usePage = new QWidget(Tabs);
    ElementLabel = new QLabel(usePage);
    ElementEdit = new QLineEdit(usePage);
    ElementEdit->setObjectName(QStringLiteral("ElementEdit"));
    ElementEdit->setClearButtonEnabled(true);
    ReplaceButton = new QPushButton(usePage);
    ReplaceButton->setObjectName(QStringLiteral("ReplaceButton"));
    UseGrid = makeGrid(usePage, "UseGrid");
    auto* elementRow = new QHBoxLayout;
    elementRow->addWidget(ElementLabel);
    elementRow->addWidget(ElementEdit, 1);
    elementRow->addWidget(ReplaceButton);
    auto* useLayout = new QVBoxLayout(usePage);
    useLayout->addLayout(elementRow);
    useLayout->addWidget(UseGrid);
    Tabs->addTab(usePage, QString());

    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs);
    layout->addWidget(DoneButton, 0, Qt::AlignRight);
    resize(760, 520);
    // Captions are set once here and again in each showEvent, so a language change while the
    // window is hidden still applies.
    updateCaptions();

    connect(DoneButton, &QPushButton::clicked, this, &QDialog::close);
    connect(FilterEdit, &QLineEdit::textChanged, this, &TCrossReferenceForm::applyFilter);
    connect(UsedOnlyCheckBox, &QCheckBox::toggled, this, &TCrossReferenceForm::applyFilter);
    // The name is re-read from column 1 and parsed again. showElement turns a name that fails
    // parsing or isValid into nullopt, which falls back to the element list tab.
    connect(ElementGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const QTableWidgetItem* name = ElementGrid->item(row, 1);
        if (name != nullptr) {
            showElement(parseElement(name->text().toStdString()));
        }
    });
    // Enter in the element field: text that does not parse to a valid element clears the choice,
    // so the uses tab lists every use and Replace is disabled.
    connect(ElementEdit, &QLineEdit::returnPressed, this, [this] {
        const std::string text = ElementEdit->text().trimmed().toStdString();
        const std::optional<Element> e = parseElement(text);
        element_ = e && isValid(*e) ? e : std::nullopt;
        fillUses();
    });
    connect(UseGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { activateUse(row); });
    // Only emits when an element is chosen; fillUses also keeps the button disabled otherwise.
    connect(ReplaceButton, &QPushButton::clicked, this, [this] {
        if (element_) {
            emit replaceRequested(*element_);
        }
    });
}

// Every show rebuilds captions and both grids from the project, so edits made while the window was
// hidden appear.
void TCrossReferenceForm::showEvent(QShowEvent* event) {
    updateCaptions();
    refresh();
    TChildForm::showEvent(event);
}

void TCrossReferenceForm::updateCaptions() {
    const Language l = language();
    setWindowTitle(qs(kTitle, l));
    Tabs->setTabText(0, qs(BiText{"Elements", "Elemanlar"}, l));
    Tabs->setTabText(1, qs(BiText{"Uses", "Kullanımlar"}, l));
    FilterEdit->setPlaceholderText(
        qs(BiText{"Filter: kind, name or ladder comment", "Süz: tür, ad veya açıklama"}, l));
    UsedOnlyCheckBox->setText(qs(BiText{"Used only", "Yalnız kullanılanlar"}, l));
    ElementLabel->setText(qs(BiText{"Element:", "Eleman:"}, l));
    ElementEdit->setPlaceholderText(
        qs(BiText{"Tmr3, DIn12, SmAIn2 ... (empty: all)", "Tmr3, DIn12, SmAIn2 ... (boş: hepsi)"}, l));
    ReplaceButton->setText(qs(BiText{"Replace...", "Değiştir..."}, l));
    DoneButton->setText(qs(BiText{"Done", "Tamam"}, l));
    setHeaders(ElementGrid,
               {{"Kind", "Tür"},
                {"Element", "Eleman"},
                {"Ladder Comment", "Diagram Açıklaması"},
                {"Contacts", "Kontak"},
                {"Coils", "Çıkış"},
                {"Other", "Diğer"},
                {"Notes", "Notlar"}},
               l);
    setHeaders(UseGrid, {{"Element", "Eleman"}, {"Place", "Yer"}, {"Ladder Comment", "Diagram Açıklaması"}},
               l);
}

void TCrossReferenceForm::refresh() {
    const Language l = language();
    const std::vector<ElementSummary> list = elementList(doc_.project());
    // With sorting on, QTableWidget re-sorts after each setItem and rows would move under the loop
    // index. So sorting is off while filling and switched back on at the end, which re-sorts by
    // the current header indicator.
    ElementGrid->setSortingEnabled(false);
    ElementGrid->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < static_cast<int>(list.size()); ++row) {
        const ElementSummary& s = list[static_cast<std::size_t>(row)];
        QStringList notes;
        if (s.noCoil) {
            notes << qs(noCoilText(), l);
        }
        if (s.neverRead) {
            notes << qs(neverReadText(), l);
        }
        // Kind and Element both take the list position as key, so either column sorts back to list
        // order.
        ElementGrid->setItem(row, 0, keyed(qs(familyInfo(s.element.family).caption, l), row));
        ElementGrid->setItem(row, 1, keyed(qs(elementName(s.element)), row));
        ElementGrid->setItem(row, 2, item(qs(s.ladderComment.text)));
        ElementGrid->setItem(row, 3, keyed(QString::number(s.contacts), s.contacts));
        ElementGrid->setItem(row, 4, keyed(QString::number(s.coils), s.coils));
        ElementGrid->setItem(row, 5, keyed(QString::number(s.references), s.references));
        ElementGrid->setItem(row, 6, item(notes.join(QStringLiteral(", "))));
        // The used flag is kept on column 0's item for applyFilter. UserRole is taken by the sort
        // key, so the flag uses the next role.
        ElementGrid->item(row, 0)->setData(Qt::UserRole + 1, s.used());
    }
    ElementGrid->setSortingEnabled(true);
    ElementGrid->resizeColumnsToContents();
    // Rows were recreated, so their hidden state must be set again. The uses tab is refilled for
    // the same chosen element.
    applyFilter();
    fillUses();
}

// A row is shown when it passes the used-only box and, for a non-empty filter, when kind, name,
// ladder comment or notes contain the filter text in any case. For example, "tmr" shows Tmr3.
// Count columns 3 to 5 are not searched.
void TCrossReferenceForm::applyFilter() {
    const QString filter = FilterEdit->text().trimmed();
    const bool usedOnly = UsedOnlyCheckBox->isChecked();
    for (int row = 0; row < ElementGrid->rowCount(); ++row) {
        bool shown = !usedOnly || ElementGrid->item(row, 0)->data(Qt::UserRole + 1).toBool();
        if (shown && !filter.isEmpty()) {
            shown = false;
            for (int column : {0, 1, 2, 6}) {
                shown = shown || ElementGrid->item(row, column)->text().contains(filter, Qt::CaseInsensitive);
            }
        }
        ElementGrid->setRowHidden(row, !shown);
    }
}

// An invalid or absent element becomes nullopt and selects the list tab. Otherwise the uses tab is
// selected. The uses grid is filled now only when visible; a hidden window gets it from refresh in
// showEvent.
void TCrossReferenceForm::showElement(std::optional<Element> e) {
    element_ = e && isValid(*e) ? e : std::nullopt;
    if (isVisible()) {
        fillUses();
    }
    Tabs->setCurrentIndex(element_ ? 1 : 0);
}

void TCrossReferenceForm::fillUses() {
    const Language l = language();
    const Project& p = doc_.project();
    // Writes the chosen element back in elementName form, or clears the field when none is chosen.
    ElementEdit->setText(element_ ? qs(elementName(*element_)) : QString());
    // uses_ keeps the rows in grid order. activateUse maps a row number straight to uses_, which
    // holds because UseGrid never sorts.
    uses_ = element_ ? usesOf(p, *element_) : crossReference(p);
    UseGrid->setRowCount(static_cast<int>(uses_.size()));
    for (int row = 0; row < static_cast<int>(uses_.size()); ++row) {
        const Use& u = uses_[static_cast<std::size_t>(row)];
        UseGrid->setItem(row, 0, item(qs(elementName(u.element))));
        UseGrid->setItem(row, 1, item(qs(useDescription(u), l)));
        UseGrid->setItem(row, 2, item(qs(elementLadderComment(p, u.element).text)));
    }
    UseGrid->resizeColumnsToContents();
    ReplaceButton->setEnabled(element_.has_value());
}

void TCrossReferenceForm::activateUse(int row) {
    // A row outside the list is ignored.
    if (row < 0 || row >= static_cast<int>(uses_.size())) {
        return;
    }
    // The place is taken before the window closes, then emitted. CrossReferenceActions forwards it
    // to the host's goTo.
    const Place place = placeOf(uses_[static_cast<std::size_t>(row)]);
    close();
    emit placeRequested(place);
}

// --- The replace dialog ---

TReplaceOperandDialog::TReplaceOperandDialog(ProjectDocument& doc, std::optional<Element> from,
                                             QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setObjectName(QStringLiteral("ReplaceOperandDialog"));
    // The language is read once, so the dialog's captions stay fixed for its lifetime.
    const Language l = doc.language();
    setWindowTitle(qs(kReplaceTitle, l));
    FromEdit = new QLineEdit(this);
    FromEdit->setObjectName(QStringLiteral("FromEdit"));
    // Only the old element is prefilled. With the new one empty, the first preview is refused
    // until a name is typed.
    if (from) {
        FromEdit->setText(qs(elementName(*from)));
    }
    ToEdit = new QLineEdit(this);
    ToEdit->setObjectName(QStringLiteral("ToEdit"));
    FirstLineSpin = new QSpinBox(this);
    FirstLineSpin->setObjectName(QStringLiteral("FirstLineSpin"));
    LastLineSpin = new QSpinBox(this);
    LastLineSpin->setObjectName(QStringLiteral("LastLineSpin"));
    // Both ends span 1..kLadderLines. The first starts at the minimum 1 and the last is set to
    // kLadderLines, so the default covers every line.
    for (QSpinBox* s : {FirstLineSpin, LastLineSpin}) {
        s->setRange(1, kLadderLines);
    }
    LastLineSpin->setValue(kLadderLines);
    ContactsCheckBox = new QCheckBox(qs(BiText{"Contacts", "Kontaklar"}, l), this);
    ContactsCheckBox->setObjectName(QStringLiteral("ContactsCheckBox"));
    CoilsCheckBox = new QCheckBox(qs(BiText{"Coils", "Çıkışlar"}, l), this);
    CoilsCheckBox->setObjectName(QStringLiteral("CoilsCheckBox"));
    ParametersCheckBox = new QCheckBox(
        qs(BiText{"With the table row and the references in state machines, comparators and LCD",
                  "Tablo satırı ve durum makineleri, karşılaştırıcılar ve LCD'deki referanslarla birlikte"},
           l),
        this);
    ParametersCheckBox->setObjectName(QStringLiteral("ParametersCheckBox"));
    // Contacts and coils start checked; the parameters box starts unchecked.
    ContactsCheckBox->setChecked(true);
    CoilsCheckBox->setChecked(true);
    PreviewLabel = new QLabel(this);
    PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    PreviewLabel->setWordWrap(true);
    PlaceList = new QListWidget(this);
    PlaceList->setObjectName(QStringLiteral("PlaceList"));
    auto* buttons = new QDialogButtonBox(this);
    ReplaceButton = buttons->addButton(qs(BiText{"Replace", "Değiştir"}, l), QDialogButtonBox::AcceptRole);
    ReplaceButton->setObjectName(QStringLiteral("ReplaceButton"));
    buttons->addButton(qs(BiText{"Cancel", "Vazgeç"}, l), QDialogButtonBox::RejectRole);

    auto* lines = new QHBoxLayout;
    lines->addWidget(FirstLineSpin);
    lines->addWidget(new QLabel(QStringLiteral(".."), this));
    lines->addWidget(LastLineSpin);
    lines->addStretch();
    auto* what = new QHBoxLayout;
    what->addWidget(ContactsCheckBox);
    what->addWidget(CoilsCheckBox);
    what->addStretch();
    auto* form = new QFormLayout;
    form->addRow(qs(BiText{"Replace:", "Eski:"}, l), FromEdit);
    form->addRow(qs(BiText{"By:", "Yeni:"}, l), ToEdit);
    form->addRow(qs(BiText{"Lines:", "Satırlar:"}, l), lines);
    form->addRow(QString(), what);
    form->addRow(QString(), ParametersCheckBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(PreviewLabel);
    layout->addWidget(PlaceList, 1);
    layout->addWidget(buttons);
    resize(560, 420);

    // Every field, spin and box change recomputes the preview, so the button state always matches
    // the current inputs.
    for (QLineEdit* e : {FromEdit, ToEdit}) {
        connect(e, &QLineEdit::textChanged, this, &TReplaceOperandDialog::updatePreview);
    }
    for (QSpinBox* s : {FirstLineSpin, LastLineSpin}) {
        connect(s, &QSpinBox::valueChanged, this, &TReplaceOperandDialog::updatePreview);
    }
    for (QCheckBox* c : {ContactsCheckBox, CoilsCheckBox, ParametersCheckBox}) {
        connect(c, &QCheckBox::toggled, this, &TReplaceOperandDialog::updatePreview);
    }
    // The dialog closes only when apply succeeds. A refused replace leaves it open with the
    // refreshed reason.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (apply()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updatePreview();
}

// Only parsing is checked here. Whether the pair can be replaced is left to planReplace.
std::optional<ReplaceRequest> TReplaceOperandDialog::request() const {
    const std::optional<Element> from = parseElement(FromEdit->text().trimmed().toStdString());
    const std::optional<Element> to = parseElement(ToEdit->text().trimmed().toStdString());
    if (!from || !to) {
        return std::nullopt;
    }
    ReplaceRequest r{*from, *to, FirstLineSpin->value(), LastLineSpin->value()};
    r.contacts = ContactsCheckBox->isChecked();
    r.coils = CoilsCheckBox->isChecked();
    r.withParameters = ParametersCheckBox->isChecked();
    return r;
}

// Unparsable names give a locally built refused plan with a fixed reason and no blocking uses.
// Otherwise planReplace decides.
ReplacePlan TReplaceOperandDialog::plan() const {
    const std::optional<ReplaceRequest> r = request();
    if (!r) {
        ReplacePlan refused;
        refused.refused = true;
        refused.reason = {"Name the old and the new element (Tmr3, DIn12, SmAIn2 ...).",
                          "Eski ve yeni elemanı yazın (Tmr3, DIn12, SmAIn2 ...)."};
        return refused;
    }
    return planReplace(doc_.project(), *r);
}

// A refused plan lists its reason and the uses that block it. An accepted plan lists its summary
// and each use that will change. Replace is enabled only for an accepted plan.
void TReplaceOperandDialog::updatePreview() {
    const Language l = doc_.language();
    const ReplacePlan p = plan();
    PlaceList->clear();
    if (p.refused) {
        PreviewLabel->setText(qs(p.reason, l));
        for (const Use& u : p.blocking) {
            PlaceList->addItem(qs(elementName(u.element) + ": " + useDescription(u).in(l)));
        }
    } else {
        PreviewLabel->setText(qs(BiText{"Will change: ", "Değişecek: "} + p.summary(), l));
        for (const Use& u : p.changes) {
            PlaceList->addItem(qs(elementName(u.element) + ": " + useDescription(u).in(l)));
        }
    }
    ReplaceButton->setEnabled(!p.refused);
}

// The request is read again from the fields and replaceOperand does the work. The preview is
// recomputed afterwards, so the dialog reflects the project after the change.
bool TReplaceOperandDialog::apply() {
    const std::optional<ReplaceRequest> r = request();
    if (!r) {
        return false;
    }
    const ReplacePlan done = replaceOperand(doc_, *r);
    updatePreview();
    return !done.refused;
}

// --- The commands ---

CrossReferenceActions::CrossReferenceActions(CrossReferenceHost host, QObject* parent)
    : QObject(parent), host_(std::move(host)) {
    // A single window, parented on the host window, is made once and reused by every command.
    form_ = new TCrossReferenceForm(host_.doc, host_.window);
    connect(form_, &TCrossReferenceForm::placeRequested, this, [this](const Place& p) {
        // goTo is optional; without it a place request does nothing.
        if (host_.goTo) {
            host_.goTo(p);
        }
    });
    connect(form_, &TCrossReferenceForm::replaceRequested, this, [this](const Element& e) {
        // The window is rebuilt only after an accepted replace, since a cancelled dialog changes
        // nothing it lists.
        if (replaceOperandDialog(e)) {
            form_->refresh();
        }
    });
}

void CrossReferenceActions::addCrossReferenceActions(QMenu* menu) {
    connect(host_.addItem(menu, "FindTextItem", "Find Te&xt...   (F3 for next)",
                          "&Metin Ara...   (Sonraki için F3)"),
            &QAction::triggered, this, &CrossReferenceActions::findText);
    connect(host_.addItem(menu, "ReplaceOperandItem", "Re&place Operand...", "Operand &Değiştir..."),
            &QAction::triggered, this,
            [this] { replaceOperandDialog(host_.currentElement ? host_.currentElement() : std::nullopt); });
    connect(host_.addItem(menu, "CrossReferenceItem", "Cross Re&ference...", "Çapraz &Referans..."),
            &QAction::triggered, this,
            [this] { showCrossReference(host_.currentElement ? host_.currentElement() : std::nullopt); });
}

void CrossReferenceActions::showCrossReference(std::optional<Element> e) {
    // The element is set before the window is activated, so the right tab is current when it
    // shows. A hidden window fills its uses through refresh in showEvent.
    form_->showElement(e);
    if (host_.activate) {
        host_.activate(form_);
    } else {
        form_->show();
    }
}

bool CrossReferenceActions::replaceOperandDialog(std::optional<Element> from) {
    TReplaceOperandDialog dialog(host_.doc, from, host_.window);
    // exec blocks until the dialog closes. It returns true only on Accepted, which the dialog
    // reaches only after a successful apply.
    return dialog.exec() == QDialog::Accepted;
}

void CrossReferenceActions::findText() {
    const BiText title{"Find Text", "Metin Ara"};
    const BiText prompt{"Text in comments, ladder comments and LCD texts:",
                        "Açıklamalarda, diagram açıklamalarında ve LCD metinlerinde aranacak metin:"};
    // The previous search text is offered as the default.
    const std::optional<std::string> text =
        host_.dialogs.askText(title, prompt, textSearch_ ? textSearch_->text : std::string());
    // Cancel or empty input keeps any previous search as it was.
    if (!text || text->empty()) {
        return;
    }
    // A new search starts at index -1, before any hit.
    textSearch_ = TextSearch{*text, -1};
    goToHit();
}

bool CrossReferenceActions::findNextText() {
    // Without a text search, F3 reports false so the caller can handle it some other way.
    if (!textSearch_) {
        return false;
    }
    goToHit();
    return true;
}

void CrossReferenceActions::goToHit() {
    // The texts may have changed since the last step: search again and go on from the same index.
    const std::vector<TextHit> hits = searchText(host_.doc.project(), textSearch_->text);
    // A negative index means no hit was found. It is stored, so the next F3 searches again from
    // the same starting value.
    textSearch_->index = nextHit(hits, textSearch_->index);
    if (textSearch_->index < 0) {
        host_.dialogs.showMessage(
            {BiText{"Could not find text...", "Metin bulunamadı..."}, MessageKind::Information, buttons::OK});
        return;
    }
    if (host_.goTo) {
        host_.goTo(hits[static_cast<std::size_t>(textSearch_->index)].place);
    }
}

} // namespace ladder
