// The MODBUS and special password windows driven by object name: captions and values in both
// languages, the number and password entries with their messages, the note columns, opening from
// the menu, the ladder and (for all five designers) the shortcuts, and values a damaged file may
// hold.

#include "model/codepage.h"
#include "model/operands.h"
#include "support/click.h"
#include "support/ui_shell.h"
#include "ui/NetInUnit.h"
#include "ui/PasswordFlagsUnit.h"
#include "ui/designer_forms.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace ladder;

class DesignersTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    // The designer windows made for the current shell. Each init builds a new shell, so they are
    // made again for every test function and data row.
    DesignerForms forms;

    // QVERIFY inside a helper returns only from the helper. The failure is still recorded, but the
    // calling test goes on running.
    void open(QWidget* w) { QVERIFY(focusWindow(w)); }
    // Takes the one-based input number shown in the grid and reads index n - 1. For example, row 5
    // reads NetworkInputTable[4]. n must be at least 1: zero would wrap in the size_t cast.
    std::string netInLadderComment(int n) const {
        return text(doc->project().NetworkInputTable[static_cast<std::size_t>(n - 1)].LadderComment);
    }

  private slots:
    // Qt runs initTestCase once, before the first init builds a shell.
    void initTestCase() { keepSettingsApart(); }

    // Qt calls init before every test function and every data row. It gives each one a fresh
    // shell, fresh designer windows, language 0 and a shown main window.
    void init() {
        buildShell({.focusTakingDialogs = true});
        forms = createDesignerForms(*form);
        // The data tables pair language 0 with the English captions, so every test starts in
        // English unless it switches.
        setLanguage(0);
        QVERIFY(showShell());
    }
    // Runs after every test function and data row, so no window or document state carries over to
    // the next one.
    void cleanup() { stopShell(); }

    // One row per language: lang is the value handed to setLanguage, with the expected captions of
    // both windows and of the LC column.
    void freshProjectShowsItsSettingsInBothLanguages_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("netTitle");
        QTest::addColumn<QString>("baudTitle");
        QTest::addColumn<QString>("pswdTitle");
        QTest::addColumn<QString>("lcTitle");
        QTest::newRow("en") << 0 << "MODBUS Settings"
                            << " Baud Rate "
                            << "Settings for Special Password Flags"
                            << "LC";
        QTest::newRow("tr") << 1 << "MODBUS Ayarları"
                            << " Haberleşme Hızı "
                            << "Özel Şifre Kontakları için Ayarlar"
                            << "ÇA";
    }
    // A new project is checked through the user's path, the menu actions. After each window
    // closes, the main form must no longer be inert.
    void freshProjectShowsItsSettingsInBothLanguages() {
        QFETCH(int, lang);
        QFETCH(QString, netTitle);
        QFETCH(QString, baudTitle);
        QFETCH(QString, pswdTitle);
        QFETCH(QString, lcTitle);
        setLanguage(lang);
        TNetInsForm* n = forms.netIns;
        // Triggering the menu action must show the window at once, with no event loop turn in
        // between.
        form->action(QStringLiteral("NetInsMenuItem"))->trigger();
        QVERIFY(n->isVisible());
        QCOMPARE(n->windowTitle(), netTitle);
        QCOMPARE(n->NetInLabel->text(), netTitle);
        QCOMPARE(n->BaudRateRadioGroup->title(), baudTitle);
        // The stop-bit group keeps its English texts in Turkish.
        QCOMPARE(n->StopBitParityRadioGroup->title(), QStringLiteral(" Stop Bit / Parity "));
        // The radio buttons are found by the group's object name followed by an index. In a new
        // project index 0 is checked in both groups: 9600 baud, and one stop bit with even parity.
        auto* baud0 = n->findChild<QRadioButton*>(QStringLiteral("BaudRateRadioGroup0"));
        auto* even = n->findChild<QRadioButton*>(QStringLiteral("StopBitParityRadioGroup0"));
        QVERIFY(baud0->isChecked());
        QCOMPARE(baud0->text(), QStringLiteral("9600"));
        QVERIFY(even->isChecked());
        QCOMPARE(even->text(), QStringLiteral("1 Stop Bit, Even Parity"));
        QVERIFY(!n->MasterCanWriteCheckBox->isChecked());
        QVERIFY(!n->MasterCanReadCheckBox->isChecked());
        // Both entries show three digits with leading zeros: the stored slave address 10 reads
        // "010", and a delay of 0 reads "000".
        QCOMPARE(n->SlaveAddressMaskEdit->displayText(), QStringLiteral("010"));
        QCOMPARE(n->ResponseToMasterDelayMaskEdit->displayText(), QStringLiteral("000"));
        // Column 2 of the grid is the LC column, whose caption changes with the language ("LC" /
        // "ÇA").
        QCOMPARE(n->NetInStringGrid->horizontalHeaderItem(2)->text(), lcTitle);
        // Row 48 shows NetIn48, so a grid row number is also the input's number.
        QCOMPARE(cell(n->NetInStringGrid, 48, 0), QStringLiteral("NetIn48"));
        n->close();
        // mainFormInert is true while a designer is open. Closing must release the main form.
        QVERIFY(!form->mainFormInert());

        TPasswordFlagsForm* w = forms.passwordFlags;
        form->action(QStringLiteral("PswdMenuItem"))->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), pswdTitle);
        QCOMPARE(w->PswdLabel->text(), pswdTitle);
        // Rows 1 to 4 are the four password flags. In a new project each password cell holds four
        // characters and is painted red.
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(cell(w->PswdStringGrid, r, 0), QStringLiteral("Pswd%1").arg(r));
            QCOMPARE(cell(w->PswdStringGrid, r, 1).size(), 4);
            QVERIFY(red(w->PswdStringGrid, r, 1));
        }
        // The password window also closes from its Done button, not only through close().
        QTest::mouseClick(w->DoneButton, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!form->mainFormInert());
    }

    // slave chooses the address entry (true) or the delay entry (false). stored is the model value
    // after leaving the entry, shown is the entry text afterwards, and error is the one English
    // message expected (empty when none).
    void numberEntriesStoreInRangeAndShowTheStoredValueOtherwise_data() {
        QTest::addColumn<bool>("slave");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        const QString slaveError = QStringLiteral("Valid range for slave address: 1..255");
        const QString delayError = QStringLiteral("Valid Range: 0..250 milliseconds.");
        // Both ends just outside 1..255 are refused. The model keeps the new project's 10, and the
        // entry goes back to showing "010".
        QTest::newRow("address 0") << true << "0" << 10 << "010" << slaveError;
        QTest::newRow("address 256") << true << "256" << 10 << "010" << slaveError;
        // A blank slave address is refused, while a blank delay (last row) is stored as 0 without
        // a message.
        QTest::newRow("address blank") << true << "" << 10 << "010" << slaveError;
        QTest::newRow("address 255") << true << "255" << 255 << "255" << QString();
        // Every blank position counts as 0, as the entry shows it: "25_" is 250, "5__" 500.
        QTest::newRow("address 25 typed short") << true << "25" << 250 << "250" << QString();
        // "5" reads as "5__", that is 500. This is above 255, so it is refused and the entry
        // reverts to "010".
        QTest::newRow("address 5 typed short") << true << "5" << 10 << "010" << slaveError;
        // "2" reads as "2__", that is 200, which lies inside 0..250 and is stored.
        QTest::newRow("delay 2 typed short") << false << "2" << 200 << "200" << QString();
        // 251 is one above the delay limit. The model keeps 0 and the entry shows "000".
        QTest::newRow("delay 251") << false << "251" << 0 << "000" << delayError;
        QTest::newRow("delay 250") << false << "250" << 250 << "250" << QString();
        QTest::newRow("delay blank") << false << "" << 0 << "000" << QString();
    }
    void numberEntriesStoreInRangeAndShowTheStoredValueOtherwise() {
        QFETCH(bool, slave);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        TNetInsForm* n = forms.netIns;
        form->action(QStringLiteral("NetInsMenuItem"))->trigger();
        open(n);
        QLineEdit* e = slave ? n->SlaveAddressMaskEdit : n->ResponseToMasterDelayMaskEdit;
        retype(e, typed);
        // Leaving the entry for another control commits it.
        n->MasterCanReadCheckBox->setFocus();
        // The model is read only after focus has moved. slave picks which of the two fields is
        // compared.
        const ModbusSettingsRecord& m = doc->project().ModbusSettings;
        QCOMPARE(slave ? m.SlaveAddress : m.ResponseToMasterDelay, stored);
        QCOMPARE(e->displayText(), shown);
        // Accepted rows must raise no message. Refused rows must raise exactly one, compared in
        // its English text.
        if (error.isEmpty()) {
            QVERIFY(ui->shown.empty());
        } else {
            QCOMPARE(ui->shown.size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(ui->shown[0].text.en), error);
        }
        n->close();
        // Closing the window after the entry was already left must not raise the refusal a second
        // time.
        QCOMPARE(ui->shown.size(), error.isEmpty() ? std::size_t{0} : std::size_t{1});
    }

    void settingsControlsStoreAtOnceAndTheTitleBarCloseCommitsAnOpenEntry() {
        TNetInsForm* n = forms.netIns;
        form->action(QStringLiteral("NetInsMenuItem"))->trigger();
        open(n);
        // The stored value is the button's index: index 2 of the baud group stores 2, and index 3
        // of the stop-bit group stores 3.
        testing::clickIndicator(n->findChild<QRadioButton*>(QStringLiteral("BaudRateRadioGroup2")));
        testing::clickIndicator(n->findChild<QRadioButton*>(QStringLiteral("StopBitParityRadioGroup3")));
        n->MasterCanWriteCheckBox->click();
        QCOMPARE(doc->project().ModbusSettings.BaudRate, 2);
        QCOMPARE(doc->project().ModbusSettings.StopBitParity, 3);
        // One click on the write box stores 1 at once, and the read box is untouched at 0.
        QCOMPARE(doc->project().ModbusSettings.MasterCanWrite, 1);
        QCOMPARE(doc->project().ModbusSettings.MasterCanRead, 0);
        // The slave entry still has the focus when the window closes. It is the close that must
        // store 17.
        retype(n->SlaveAddressMaskEdit, QStringLiteral("017"));
        n->close();
        QCOMPARE(doc->project().ModbusSettings.SlaveAddress, 17);

        form->action(QStringLiteral("NetInsMenuItem"))->trigger();
        open(n);
        // Column 3 opens the comment entry. Row 7 is the seventh input, stored at index 6.
        n->NetInStringGridDblClick(7, 3);
        retype(n->NetInCommentMaskEdit, QStringLiteral("pump"));
        n->close();
        QCOMPARE(text(doc->project().NetworkInputTable[6].Comment), std::string("pump"));
    }

    void ladderCommentColumnsFollowTheLcRule() {
        TNetInsForm* n = forms.netIns;
        form->action(QStringLiteral("NetInsMenuItem"))->trigger();
        open(n);
        TNoteGrid* g = n->NetInStringGrid;
        // An empty comment with a clear flag: the LC cell does not change.
        n->NetInStringGridDblClick(5, 2);
        // Row 5 is index 4. With no ladder comment, the double click on the LC cell leaves the
        // flag at 0.
        QCOMPARE(doc->project().NetworkInputTable[4].ShowLadderComment, 0);
        // Column 1 opens the ladder comment entry of row 5.
        n->NetInStringGridDblClick(5, 1);
        QVERIFY(n->NetInLadderCommentMaskEdit->isVisible());
        retype(n->NetInLadderCommentMaskEdit, QStringLiteral("Valve open"));
        // Return stores the comment. A stored non-empty ladder comment also sets the LC cell to a
        // red "Yes".
        QTest::keyClick(n->NetInLadderCommentMaskEdit, Qt::Key_Return);
        QCOMPARE(netInLadderComment(5), std::string("Valve open"));
        QCOMPARE(cell(g, 5, 2), QStringLiteral("Yes"));
        QVERIFY(red(g, 5, 2));
        // With a comment present, each double click on the LC cell toggles it: first to a plain
        // "No", then back to stored flag 1.
        n->NetInStringGridDblClick(5, 2);
        QCOMPARE(cell(g, 5, 2), QStringLiteral("No"));
        QVERIFY(!red(g, 5, 2));
        n->NetInStringGridDblClick(5, 2);
        QCOMPARE(doc->project().NetworkInputTable[4].ShowLadderComment, 1);
        // Clearing the comment clears the flag.
        n->NetInStringGridDblClick(5, 1);
        retype(n->NetInLadderCommentMaskEdit, QString());
        n->NetInStringGridDblClick(6, 3); // opening another entry leaves this one
        // Storing an empty ladder comment also resets the row's flag to 0.
        QCOMPARE(netInLadderComment(5), std::string());
        QCOMPARE(doc->project().NetworkInputTable[4].ShowLadderComment, 0);
        // Escape leaves without storing.
        retype(n->NetInCommentMaskEdit, QStringLiteral("dropped"));
        QTest::keyClick(n->NetInCommentMaskEdit, Qt::Key_Escape);
        QVERIFY(text(doc->project().NetworkInputTable[5].Comment).empty());
        n->close();

        TPasswordFlagsForm* w = forms.passwordFlags;
        form->action(QStringLiteral("PswdMenuItem"))->trigger();
        open(w);
        // In the password grid, column 2 is the ladder comment and column 3 the LC flag, one
        // column further right than in the network input grid.
        w->PswdStringGridDblClick(2, 2);
        retype(w->PswdLadderCommentMaskEdit, QStringLiteral("Service"));
        // Closing stores the open ladder comment, and a non-empty one sets the flag to 1 with no
        // double click on LC.
        w->close();
        QCOMPARE(doc->project().PasswordFlagTable[1].ShowLadderComment, 1);
        form->action(QStringLiteral("PswdMenuItem"))->trigger();
        open(w);
        // Reopening the window shows the stored flag as "Yes" in row 2, column 3.
        QCOMPARE(cell(w->PswdStringGrid, 2, 3), QStringLiteral("Yes"));
        w->PswdStringGridDblClick(2, 2);
        // Emptying the comment and closing clears the flag again.
        retype(w->PswdLadderCommentMaskEdit, QString());
        w->close();
        QCOMPARE(doc->project().PasswordFlagTable[1].ShowLadderComment, 0);
    }

    // typed is the text keyed into the emptied entry. stored is the model password afterwards,
    // entry the entry text, errors the number of messages, and redCell the grid colour after
    // close.
    void passwordsAreStoredAsTheyAreTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("errors");
        QTest::addColumn<bool>("redCell");
        // A lower-case "a" is stored right-aligned and upper-cased with zeros in front, as "000A",
        // while the entry keeps the "a" as typed.
        QTest::newRow("lower-case a") << "a"
                                      << "000A"
                                      << "a" << 0 << true;
        // "G" is refused with one message. Both the model and the entry go back to "5B1E", the
        // value the test puts back before typing.
        QTest::newRow("letter after F") << "G"
                                        << "5B1E"
                                        << "5B1E" << 1 << true;
        // Nothing typed: the "0000" left by Delete remains. In these rows only this all-zero
        // password leaves the cell unpainted.
        QTest::newRow("emptied") << ""
                                 << "0000"
                                 << "" << 0 << false;
        // Four characters are stored as they are.
        QTest::newRow("four characters") << "EEE8"
                                         << "EEE8"
                                         << "EEE8" << 0 << true;
    }
    void passwordsAreStoredAsTheyAreTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QFETCH(int, errors);
        QFETCH(bool, redCell);
        TPasswordFlagsForm* w = forms.passwordFlags;
        form->action(QStringLiteral("PswdMenuItem"))->trigger();
        open(w);
        // Row 1, column 1 opens the password entry of the first flag, which shows the new
        // project's "5B1E".
        w->PswdStringGridDblClick(1, 1);
        QVERIFY(w->PasswordMaskEdit->isVisible());
        QCOMPARE(w->PasswordMaskEdit->text(), QStringLiteral("5B1E"));
        w->PasswordMaskEdit->selectAll();
        QTest::keyClick(w->PasswordMaskEdit, Qt::Key_Delete); // stores "0000" on the way
        // Clearing the messages here means errors counts only what the typing raised.
        ui->shown.clear();
        if (!typed.isEmpty()) {
            // Back to the new project's password, so that a refused letter has something to show.
            doc->edit(BlockSet::of({block::PasswordFlagTable}),
                      [](Project& p) { setText(p.PasswordFlagTable[0].Password, "5B1E"); });
            // keyClicks sends one key press per character, so each character is stored as it
            // arrives.
            QTest::keyClicks(w->PasswordMaskEdit, typed);
        }
        QCOMPARE(QString::fromStdString(text(doc->project().PasswordFlagTable[0].Password)), stored);
        QCOMPARE(w->PasswordMaskEdit->text(), entry);
        QCOMPARE(static_cast<int>(ui->shown.size()), errors);
        // A refused letter must not close the entry.
        QVERIFY(w->PasswordMaskEdit->isVisible());
        w->close();
        // After close, the grid cell shows the same text as the model and is red or not as the row
        // expects.
        QCOMPARE(cell(w->PswdStringGrid, 1, 1), stored);
        QCOMPARE(red(w->PswdStringGrid, 1, 1), redCell);
    }

    // A message box takes the focus from the entry: that is not leaving it. The password entry
    // stays open with the stored password back in it; a refused slave address is refused once.
    void aMessageBoxTakingTheFocusLeavesTheEntryAlone() {
        // Set before anything opens, so every message box raised below takes the focus from the
        // entry.
        dialogs->takeFocus = true;
        TPasswordFlagsForm* w = forms.passwordFlags;
        form->action(QStringLiteral("PswdMenuItem"))->trigger();
        open(w);
        w->PswdStringGridDblClick(1, 1);
        QLineEdit* e = w->PasswordMaskEdit;
        e->setFocus();
        QCOMPARE(QApplication::focusWidget(), e);
        e->selectAll();
        // "1" over the selected "5B1E" replaces it and is stored as "0001". The following "G" is
        // refused, and the entry shows the stored "0001" again.
        QTest::keyClick(e, Qt::Key_1);
        QTest::keyClick(e, Qt::Key_G);
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QVERIFY(e->isVisible());
        QCOMPARE(e->text(), QStringLiteral("0001"));
        QCOMPARE(text(doc->project().PasswordFlagTable[0].Password), std::string("0001"));
        w->close();
        // Closing must not raise the refusal a second time, so the count stays at one.
        QCOMPARE(ui->shown.size(), std::size_t{1});

        ui->shown.clear();
        TNetInsForm* n = forms.netIns;
        form->action(QStringLiteral("NetInsMenuItem"))->trigger();
        open(n);
        // After retyping, the focus is checked to still be on the entry, so Return below goes to
        // it.
        retype(n->SlaveAddressMaskEdit, QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), n->SlaveAddressMaskEdit);
        // Return raises one refusal. The message box taking the focus must not count as leaving,
        // which would raise a second one.
        QTest::keyClick(n->SlaveAddressMaskEdit, Qt::Key_Return);
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(n->SlaveAddressMaskEdit->displayText(), QStringLiteral("010"));
        n->close();
        QCOMPARE(ui->shown.size(), std::size_t{1});
        // The refused 0 was never stored: the address stays at the new project's 10.
        QCOMPARE(doc->project().ModbusSettings.SlaveAddress, 10);
    }

    // The shortcuts of the five designer windows, pressed on the main window.
    void eachDesignerOpensByItsShortcut_data() {
        // Each row pairs a key sequence with the object name of the designer window it must open.
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("window");
        QTest::newRow("Ctrl+M") << QKeySequence(Qt::CTRL | Qt::Key_M) << "StateMachineForm";
        QTest::newRow("Ctrl+H") << QKeySequence(Qt::CTRL | Qt::Key_H) << "RTCWeeklyAlarmsForm";
        QTest::newRow("Ctrl+V") << QKeySequence(Qt::CTRL | Qt::Key_V) << "RTCYearlyAlarmsForm";
        QTest::newRow("Ctrl+B") << QKeySequence(Qt::CTRL | Qt::Key_B) << "NetInsForm";
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W) << "PasswordFlagsForm";
    }
    void eachDesignerOpensByItsShortcut() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, window);
        // The window is found by object name among the main form's children, so each designer must
        // be a child of the main form with the name in the row.
        auto* w = form->findChild<TChildForm*>(window);
        QVERIFY(w != nullptr && !w->isVisible());
        // The main window must be active before the keys are sent.
        QVERIFY(focusWindow(form.get())); // shortcuts answer in the active window
        QTest::keySequence(form.get(), keys);
        QVERIFY(w->isVisible());
        // An open designer makes the main form inert until it closes.
        QVERIFY(form->mainFormInert());
        w->close();
        QVERIFY(!form->mainFormInert());
    }

    void ladderDoubleClicksOpenTheirWindows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("window");
        // The kind constants go into an int column, and the test passes them back into the ladder
        // cell unchanged.
        QTest::newRow("NetIn") << int{kind::NetIn} << "NetInsForm";
        QTest::newRow("Pswd") << int{kind::Pswd} << "PasswordFlagsForm";
    }
    void ladderDoubleClicksOpenTheirWindows() {
        QFETCH(int, kind);
        QFETCH(QString, window);
        doc->edit(block::Ladder, [kind](Project& p) { contactCell(p, 1, 3) = {kind, 2, 0}; });
        form->LadderDrawGridDblClick({1, 3});
        auto* w = form->findChild<TChildForm*>(window);
        QVERIFY(w != nullptr && w->isVisible());
        QVERIFY(form->mainFormInert());
        w->close();
        QVERIFY(!form->mainFormInert());
    }

    void damagedValuesIndexNothing() {
        // Every value here lies outside what the windows offer: baud index 7, parity index -1,
        // slave address 100000, and LC flags 9 and -4.
        doc->edit(BlockSet::of({block::ModbusSettings, block::NetworkInputTable, block::PasswordFlagTable}),
                  [](Project& p) {
                      p.ModbusSettings.BaudRate = 7;
                      p.ModbusSettings.StopBitParity = -1;
                      p.ModbusSettings.SlaveAddress = 100000;
                      p.NetworkInputTable[0].ShowLadderComment = 9;
                      p.PasswordFlagTable[3].ShowLadderComment = -4;
                  });
        TNetInsForm* n = forms.netIns;
        form->action(QStringLiteral("NetInsMenuItem"))->trigger();
        // Out-of-range indices check no radio button in either group.
        for (auto* b : n->BaudRateRadioGroup->findChildren<QRadioButton*>()) {
            QVERIFY(!b->isChecked());
        }
        for (auto* b : n->StopBitParityRadioGroup->findChildren<QRadioButton*>()) {
            QVERIFY(!b->isChecked());
        }
        // Row 1 is index 0. Its flag of 9 is neither set nor clear, so the LC cell shows "?".
        QCOMPARE(cell(n->NetInStringGrid, 1, 2), QStringLiteral("?"));
        // The damaged flag clears on a double click, as any set flag does.
        n->NetInStringGridDblClick(1, 2);
        QCOMPARE(doc->project().NetworkInputTable[0].ShowLadderComment, 0);
        n->close();
        // Closing does not rewrite a setting the user left alone: the damaged baud index is still
        // 7.
        QCOMPARE(doc->project().ModbusSettings.BaudRate, 7);
        form->action(QStringLiteral("PswdMenuItem"))->trigger();
        // Row 4 is index 3. Its flag of -4 also shows "?", in the password grid's LC column 3.
        QCOMPARE(cell(forms.passwordFlags->PswdStringGrid, 4, 3), QStringLiteral("?"));
        forms.passwordFlags->close();
    }
};

// QTEST_MAIN makes main, which creates the application object and runs every test slot of
// DesignersTest.
QTEST_MAIN(DesignersTest)
#include "tst_designers.moc"
