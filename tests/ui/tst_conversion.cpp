// The 4..20 mA calculator window: its defaults, a bar moved, the warnings, and that it leaves the
// main window usable.

#include "support/scripted_dialogs.h"
#include "ui/Conversion.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace ladder;

// Drives the 4..20 mA calculator form through its child widgets, found by object name, so every
// name used here must match the form's objectName exactly. The test sets scroll bars and then
// reads back labels and the form's numeric getters. text returns a "<missing …>" marker instead of
// dereferencing null, so a renamed label fails as a readable mismatch. The last slot builds a main
// window around a ProjectDocument and scripted dialogs. It checks that the form opens from the
// menu without making the main window inert, and that moving a bar leaves the project unchanged.
class ConversionTest : public QObject {
    Q_OBJECT

  private:
    static QString text(const QWidget* w, const char* name) {
        auto* l = w->findChild<QLabel*>(QLatin1String(name));
        return l != nullptr ? l->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    // Returns null when no bar carries that name; the callers use the result at once.
    static QScrollBar* bar(const QWidget* w, const char* name) {
        return w->findChild<QScrollBar*>(QLatin1String(name));
    }

  private slots:
    void defaultsAndEveryControlNamed() {
        T_4_20mAConversionForm form;
        QCOMPARE(form.windowTitle(),
                 QString::fromUtf8("4..20mA -> 0..10V Çevrim Hesaplayıcısı / Conversion Calculator"));
        // The shunt is kept in tenths of an ohm, so 5000 is a 500.0 setting.
        QCOMPARE(form.shuntTenths(), 5000);
        QCOMPARE(form.value4mA(), -100);
        QCOMPARE(form.value20mA(), 500);
        QCOMPARE(text(&form, "ResistanceLabel"), QStringLiteral("R: 488.0 Ohm"));
        // The expected labels agree with a straight line through (1.952 V, -100) and (9.76 V,
        // 500), the 4 and 20 mA ends across 488.0 ohm: 600 / 7.808 = 76.84 per volt, -100 - 76.84
        // * 1.952 = -250 at 0 V, and -250 + 768.4 = 518.4 at 10 V.
        QCOMPARE(text(&form, "SlopeLabel"), QStringLiteral("_A: 76.84"));
        QCOMPARE(text(&form, "OffsetLabel"), QStringLiteral("_B: -250.0"));
        QCOMPARE(text(&form, "V10Label"), QStringLiteral("V10: 518.4"));
        QCOMPARE(text(&form, "Reading0VLabel"), QStringLiteral("-250"));
        QCOMPARE(text(&form, "Reading10VLabel"), QStringLiteral("518"));
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("Limit0VLabel"))->isHidden());
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("Limit10VLabel"))->isHidden());
        // The digits beside their bars: 500.0, -100, 1500 -> shown "1", "5", "0", "0".
        QCOMPARE(text(&form, "Value4mASignLabel"), QStringLiteral("-"));
        // Sign bar positions 0, 1 and 2 show "-", "0" and "1", as the settings in the next test
        // confirm; 500 carries the "0" sign.
        QCOMPARE(text(&form, "Value20mASignLabel"), QStringLiteral("0"));
        QCOMPARE(text(&form, "ShuntDigit0Label"), QStringLiteral("5"));
        // Twelve bars in all: a sign bar and three digit bars for each value, plus the shunt's
        // digit bars.
        QCOMPARE(form.findChildren<QScrollBar*>().size(), 12);
        // Only direct children of the form must carry an object name; widgets nested inside them
        // may stay unnamed.
        for (QWidget* w : form.findChildren<QWidget*>()) {
            QVERIFY2(
                !w->objectName().isEmpty() || w->parent() != &form,
                qPrintable(QStringLiteral("unnamed %1").arg(QLatin1String(w->metaObject()->className()))));
        }
        QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("CloseButton"))->text(),
                 QString::fromUtf8("Kapat / Close"));
    }

    void barsRecomputeAtOnce() {
        T_4_20mAConversionForm form;
        // 4 mA: 0 (sign "0", digits 000); 20 mA: 1999 (sign "1", digits 999).
        bar(&form, "Value4mASignScrollBar")->setValue(1);
        bar(&form, "Value4mADigit1ScrollBar")->setValue(0);
        QCOMPARE(form.value4mA(), 0);
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("Limit10VLabel"))->isHidden());
        // Position 2 is the "1" sign, so 1 followed by 999 reads 1999.
        bar(&form, "Value20mASignScrollBar")->setValue(2);
        for (const char* name :
             {"Value20mADigit1ScrollBar", "Value20mADigit2ScrollBar", "Value20mADigit3ScrollBar"}) {
            bar(&form, name)->setValue(9);
        }
        QCOMPARE(form.value20mA(), 1999);
        // With 488.0 ohm the line runs from 0 at 1.952 V to 1999 at 9.76 V: 256.02 per volt, about
        // -499.7 at 0 V and 2060.4 at 10 V, so only the 10 V warning appears.
        QCOMPARE(text(&form, "Reading10VLabel"), QStringLiteral("2060"));
        QVERIFY(!form.findChild<QLabel*>(QStringLiteral("Limit10VLabel"))->isHidden());
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("Limit0VLabel"))->isHidden());
        QCOMPARE(text(&form, "Value20mASignLabel"), QStringLiteral("1"));

        // The half case: 400.0 ohms, -236 and -726 give b = -113.5 exactly, shown -114.
        bar(&form, "ShuntDigit0ScrollBar")->setValue(4);
        // Sign position 0 is "-", so the digits 2, 3, 6 give -236.
        bar(&form, "Value4mASignScrollBar")->setValue(0);
        bar(&form, "Value4mADigit1ScrollBar")->setValue(2);
        bar(&form, "Value4mADigit2ScrollBar")->setValue(3);
        bar(&form, "Value4mADigit3ScrollBar")->setValue(6);
        bar(&form, "Value20mASignScrollBar")->setValue(0);
        bar(&form, "Value20mADigit1ScrollBar")->setValue(7);
        bar(&form, "Value20mADigit2ScrollBar")->setValue(2);
        bar(&form, "Value20mADigit3ScrollBar")->setValue(6);
        QCOMPARE(text(&form, "Reading0VLabel"), QStringLiteral("-114"));
        // The bars keep their digits in range: the shunt's first digit stays 4..5.
        bar(&form, "ShuntDigit0ScrollBar")->setValue(0);
        QCOMPARE(form.shuntTenths(), 4000);
        // An arrow press moves the digit by one, upwards raising it.
        QScrollBar* d = bar(&form, "ShuntDigit1ScrollBar");
        // SliderSingleStepAdd raises the bar by its single step, so the second digit goes from 0
        // to 1 and the shunt becomes 4100.
        d->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(form.shuntTenths(), 4100);
    }

    void leavesTheMainWindowUsable() {
        ProjectDocument doc;
        testing::ScriptedDialogs ui;
        TMainForm main(doc, &ui);
        // The pointer is kept so the form can be checked after the menu action shows it.
        T_4_20mAConversionForm* form = installConversionForm(main);
        QAction* item = main.action(QStringLiteral("_4_20mA_ConversionMenuItem"));
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(form->isVisible());
        // The form is modeless: while it is open the main window is not inert and its grid stays
        // enabled.
        QVERIFY(!main.mainFormInert());
        QVERIFY(main.grid()->isEnabled());
        QVERIFY(!doc.ProjectDiffersFromSnapshot());
        // Moving a bar changes only the calculator, so the project must still match its snapshot.
        form->findChild<QScrollBar*>(QStringLiteral("Value20mADigit1ScrollBar"))->setValue(9);
        QVERIFY(!doc.ProjectDiffersFromSnapshot());
        // Closing hides the form; the main window was never made inert, so it stays usable
        // afterwards.
        form->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
        QVERIFY(!form->isVisible());
        QVERIFY(!main.mainFormInert());
    }
};

QTEST_MAIN(ConversionTest)
#include "tst_conversion.moc"
