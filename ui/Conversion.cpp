/*
 * Implements a non-modal calculator that turns a 4..20mA range, read through an external shunt
 * resistor, into the 0V and 10V reading values for the 0-10V analog input. Three rows of four
 * vertical scroll bars, for the shunt, the 4mA value and the 20mA value, each set one digit and
 * show it in a bold label. Every bar change runs Recompute. Recompute redraws the digits, passes
 * the shunt in tenths and the two signed values to currentLoopConversion, and fills the result and
 * limit labels. installConversionForm registers the dialog and points its menu entry at
 * open4_20mAConversion.
 */
#include "ui/Conversion.h"

#include "ui/child_form.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ladder {
namespace {

// Decodes literals as UTF-8 so the Turkish characters in the captions come out intact.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The sign digit of a value: 0 negative, 1 positive, 2 a thousand and more.
QString signText(int v) {
    return v == 0 ? QStringLiteral("-") : v == 1 ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace

QLabel* T_4_20mAConversionForm::label(const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Builds one digit position, a vertical bar paired with its label. A page step and a single step
// of 1 make each click move exactly one digit.
T_4_20mAConversionForm::DigitBar T_4_20mAConversionForm::digitBar(const QString& name, int minimum,
                                                                  int maximum, int initial) {
    DigitBar d;
    d.bar = new QScrollBar(Qt::Vertical, this);
    d.bar->setObjectName(name + QStringLiteral("ScrollBar"));
    // Up raises the digit, as one counts.
    d.bar->setInvertedAppearance(true);
    d.bar->setInvertedControls(true);
    d.bar->setRange(minimum, maximum);
    d.bar->setPageStep(1);
    d.bar->setSingleStep(1);
    d.bar->setValue(initial);
    d.bar->setFixedHeight(44);
    d.digit = new QLabel(this);
    d.digit->setObjectName(name + QStringLiteral("Label"));
    d.digit->setMinimumWidth(14);
    d.digit->setAlignment(Qt::AlignCenter);
    QFont f = d.digit->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    d.digit->setFont(f);
    // The connection is made after setValue, so setting the initial value does not fire Recompute.
    connect(d.bar, &QScrollBar::valueChanged, this, &T_4_20mAConversionForm::Recompute);
    return d;
}

T_4_20mAConversionForm::T_4_20mAConversionForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("_4_20mAConversionForm"));
    // The dialog stays non-modal, so the main window can still be used while it is open.
    setModal(false);
    setWindowTitle(u("4..20mA -> 0..10V Çevrim Hesaplayıcısı / Conversion Calculator"));

    auto* top = new QVBoxLayout(this);
    auto* heading =
        label("HeadingEnLabel", u("4..20mA -> 0..10V Conversion Calculator with External Shunt Resistor"));
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    top->addWidget(heading);
    auto* headingTr =
        label("HeadingTrLabel", u("Harici Şönt Direnç ile 4..20mA -> 0..10V Çevrim Hesaplayıcısı"));
    headingTr->setFont(hf);
    top->addWidget(headingTr);

    // Chooses each position's range. On a signed row, the first bar runs 0..2 and picks the sign.
    // On the shunt row, the first bar runs 4..5. Every other bar runs 0..9. For example, the shunt
    // row spans 4000..5999 tenths, which is 400.0..599.9 Ohm.
    const auto digits = [this](std::array<DigitBar, 4>& bars, const QString& prefix, bool signDigit,
                               const std::array<int, 4>& initial, bool pointBeforeLast) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        for (int i = 0; i < 4; ++i) {
            const bool sign = signDigit && i == 0;
            const int minimum = !signDigit && i == 0 ? 4 : 0;
            const int maximum = sign ? 2 : !signDigit && i == 0 ? 5 : 9;
            const QString name = prefix + (sign ? QStringLiteral("Sign") : QStringLiteral("Digit%1").arg(i));
            bars[static_cast<std::size_t>(i)] =
                digitBar(name, minimum, maximum, initial[static_cast<std::size_t>(i)]);
            // The point goes just before the fourth digit, so the shunt row reads as ohms with one
            // decimal, 500.0 at start.
            if (pointBeforeLast && i == 3) {
                auto* point = label(qPrintable(prefix + QStringLiteral("PointLabel")), QStringLiteral("."));
                QFont f = point->font();
                f.setBold(true);
                f.setPointSizeF(f.pointSizeF() * 1.4);
                point->setFont(f);
                row->addWidget(point);
            }
            row->addWidget(bars[static_cast<std::size_t>(i)].digit);
            row->addWidget(bars[static_cast<std::size_t>(i)].bar);
        }
        row->addStretch();
        return row;
    };
    // Puts the English prompt on row r and the Turkish one on row r + 1, both in column 0. The
    // object names get En and Tr suffixes.
    const auto prompt = [this](QGridLayout* g, int r, const char* name, const char* en, const char* tr) {
        g->addWidget(label((std::string(name) + "EnLabel").c_str(), u(en)), r, 0);
        g->addWidget(label((std::string(name) + "TrLabel").c_str(), u(tr)), r + 1, 0);
    };

    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(16);
    prompt(inputs, 0, "ShuntPrompt",
           "Enter Externel Shunt Resistor Value:", "Harici Şönt Direnç Değerini Girin:");
    inputs->addWidget(label("ShuntNominalEnLabel", u("Nominal Value 500.0 Ohms")), 2, 0);
    inputs->addWidget(label("ShuntNominalTrLabel", u("Nominal Değer 500.0 Ohm")), 3, 0);
    inputs->addLayout(digits(shunt_, QStringLiteral("Shunt"), false, {5, 0, 0, 0}, true), 0, 1, 4, 1);
    ResistanceLabel = label("ResistanceLabel", {});
    inputs->addWidget(ResistanceLabel, 0, 2, 4, 1);

    prompt(inputs, 4, "Value4mAPrompt", "Enter 4mA Value:", "4mA Değerini Girin:");
    inputs->addWidget(label("Example4mAEnLabel",
                            u("Example: For -1..5 bar; for LCD Format #.#  -10, for LCD Format #.## -100")),
                      6, 0);
    inputs->addWidget(label("Example4mATrLabel",
                            u("Örnek: -1..5 bar için; LCD Formatı #.# ise  -10, LCD Formatı #.## ise -100")),
                      7, 0);
    // Starts at sign 0 with digits 1,0,0, which gives -100. The 20mA row starts at sign 1 with
    // 5,0,0, which gives 500. These match the #.## example.
    inputs->addLayout(digits(value4_, QStringLiteral("Value4mA"), true, {0, 1, 0, 0}, false), 4, 1, 4, 1);

    prompt(inputs, 8, "Value20mAPrompt", "Enter 20mA Value:", "20mA Değerini Girin:");
    inputs->addWidget(label("Example20mAEnLabel",
                            u("Example: For -1..5 bar; for LCD Format #.#  50, for LCD Format #.## 500")),
                      10, 0);
    inputs->addWidget(label("Example20mATrLabel",
                            u("Örnek: -1..5 bar için; LCD Formatı #.# ise  50, LCD Formatı #.## ise 500")),
                      11, 0);
    inputs->addLayout(digits(value20_, QStringLiteral("Value20mA"), true, {1, 5, 0, 0}, false), 8, 1, 4, 1);

    auto* factors = new QVBoxLayout;
    SlopeLabel = label("SlopeLabel", {});
    OffsetLabel = label("OffsetLabel", {});
    V10Label = label("V10Label", {});
    factors->addWidget(SlopeLabel);
    factors->addWidget(OffsetLabel);
    factors->addWidget(V10Label);
    factors->addStretch();
    inputs->addLayout(factors, 4, 2, 8, 1);
    inputs->setColumnStretch(2, 1);
    top->addLayout(inputs);

    auto* results = new QGridLayout;
    results->addWidget(label("ResultCaptionTrLabel",
                             u("Aşağıdaki değerleri 0-10V Analog Giriş penceresindeki alanlara girin:")),
                       0, 0, 1, 3);
    results->addWidget(
        label("ResultCaptionEnLabel", u("Enter the values below in the 0-10V Analog Input window:")), 1, 0, 1,
        3);
    results->addWidget(label("Reading0VCaptionLabel", u("0V Çevrim Değeri   /   0V Reading Value:")), 2, 0);
    results->addWidget(label("Reading10VCaptionLabel", u("10V Çevrim Değeri / 10V Reading Value:")), 3, 0);
    Reading0VLabel = label("Reading0VLabel", {});
    Reading10VLabel = label("Reading10VLabel", {});
    for (QLabel* l : {Reading0VLabel, Reading10VLabel}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setMinimumWidth(60);
    }
    results->addWidget(Reading0VLabel, 2, 1);
    results->addWidget(Reading10VLabel, 3, 1);
    Limit0VLabel = label("Limit0VLabel", u("Limit Aşımı / Limit Violation (-999...1000)"));
    Limit10VLabel = label("Limit10VLabel", u("Limit Aşımı / Limit Violation (-999...1000)"));
    for (QLabel* l : {Limit0VLabel, Limit10VLabel}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(pal);
    }
    results->addWidget(Limit0VLabel, 2, 2);
    results->addWidget(Limit10VLabel, 3, 2);
    results->setColumnStretch(2, 1);
    top->addLayout(results);

    CloseButton = new QPushButton(u("Kapat / Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Close only hides the dialog. It keeps its digit settings, and the same instance comes back
    // when opened again.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    top->addLayout(buttons);

    // Runs once by hand after CloseButton exists, so the labels are filled before the dialog is
    // first shown.
    Recompute();
}

// Reads the four shunt digits as one decimal number. For example, 5,0,0,0 gives 5000, that is
// 500.0 Ohm.
std::int32_t T_4_20mAConversionForm::shuntTenths() const {
    std::int32_t v = 0;
    for (const DigitBar& d : shunt_) {
        v = v * 10 + d.bar->value();
    }
    return v;
}

// Joins the last three digits into n from 0 to 999, then applies the first bar. A 0 gives -n, a 1
// gives n, and a 2 gives n + 1000. So the row covers -999..1999. For example, 2,0,0,0 gives 1000.
std::int32_t T_4_20mAConversionForm::signedValue(const std::array<DigitBar, 4>& bars) {
    const std::int32_t n = bars[1].bar->value() * 100 + bars[2].bar->value() * 10 + bars[3].bar->value();
    switch (bars[0].bar->value()) {
    case 0:
        return -n;
    case 1:
        return n;
    default:
        return n + 1000;
    }
}

std::int32_t T_4_20mAConversionForm::value4mA() const {
    return signedValue(value4_);
}

std::int32_t T_4_20mAConversionForm::value20mA() const {
    return signedValue(value20_);
}

void T_4_20mAConversionForm::Recompute() {
    // CloseButton is the last widget the constructor makes, so a null pointer here means the
    // labels below may not exist yet.
    if (CloseButton == nullptr) {
        return; // still being built
    }
    for (auto* bars : {&shunt_, &value4_, &value20_}) {
        for (std::size_t i = 0; i < bars->size(); ++i) {
            const int v = (*bars)[i].bar->value();
            (*bars)[i].digit->setText(i == 0 && bars != &shunt_ ? signText(v) : QString::number(v));
        }
    }
    // The bars cannot leave the calculator's ranges.
    result_ = currentLoopConversion(shuntTenths(), value4mA(), value20mA()).value_or(CurrentLoopResult{});
    // The resistance, slope, offset and V10 values are shown through text(), with 1, 2, 1 and 1
    // passed in turn.
    ResistanceLabel->setText(QStringLiteral("R: %1 Ohm").arg(QString::fromStdString(result_.R.text(1))));
    SlopeLabel->setText(QStringLiteral("_A: ") + QString::fromStdString(result_.a.text(2)));
    OffsetLabel->setText(QStringLiteral("_B: ") + QString::fromStdString(result_.b.text(1)));
    V10Label->setText(QStringLiteral("V10: ") + QString::fromStdString(result_.c.text(1)));
    Reading0VLabel->setText(QString::number(result_.reading0V));
    Reading10VLabel->setText(QString::number(result_.reading10V));
    // The red limit notices show only when currentLoopConversion flags that reading. They stay
    // hidden for a default result.
    Limit0VLabel->setVisible(result_.violation0V);
    Limit10VLabel->setVisible(result_.violation10V);
}

// Because the dialog is non-modal and persistent, a repeated menu choice just brings the existing
// window to the front.
void T_4_20mAConversionForm::open4_20mAConversion() {
    show();
    raise();
    activateWindow();
}

// The form is parented to the main window, which therefore owns it.
T_4_20mAConversionForm* installConversionForm(TMainForm& main) {
    auto* form = new T_4_20mAConversionForm(&main);
    main.registerChildForm(ChildForm::Conversion, form);
    // The calculator changes nothing: the entry opens it without making the main window inert.
    if (QAction* item = main.action(QStringLiteral("_4_20mA_ConversionMenuItem"))) {
        // Removes every connection from the item's triggered signal that has the main window as
        // receiver. This stops the main window's own handler for the entry from running alongside
        // the calculator.
        QObject::disconnect(item, &QAction::triggered, &main, nullptr);
        QObject::connect(item, &QAction::triggered, form, &T_4_20mAConversionForm::open4_20mAConversion);
    }
    return form;
}

} // namespace ladder
