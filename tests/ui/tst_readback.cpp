// Read From Device, Compare With Device and Compare With File in the main window, against the
// in-process device double (the manual clock stands in for real time).

#include "device/device_double.h"
#include "device/image.h"
#include "model/operands.h"
#include "model/workfile.h"
#include "support/fixed_random.h"
#include "support/random_project.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/ui_shell.h"
#include "ui/difference_list.h"
#include "ui/laddermain.h"
#include "ui/shell_wiring.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

using namespace ladder;

// The shell base supplies form, doc, ui and files. The manual clock is shared by the port and the
// wiring. The in-memory port talks to the device double, the borrowed factory hands out that one
// port, and the wiring connects the main window's device menu to these services.
class ReadBackTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    ManualClock clock;
    std::unique_ptr<DeviceDouble> device;
    std::unique_ptr<InMemoryPort> port;
    std::unique_ptr<BorrowedPortFactory> ports;
    std::unique_ptr<ShellWiring> wiring;

    // The device holds a project as a download leaves it.
    void hold(const Project& p) {
        auto images = std::make_unique<DeviceImages>();
        testing::ScriptedDialogs quiet;
        QVERIFY(PrepareDownload(p, *images, quiet, {2024, 6, 15}));
        buildImageHeader(images->ProgramImage);
        device->image() = images->ProgramImage;
        std::copy(images->ParameterArea.begin() + 5, images->ParameterArea.end(),
                  device->parameters().begin() + 5);
    }
    DifferenceListForm* list() const { return form->findChild<DifferenceListForm*>(); }
    void closeList() {
        // findChild returns one list at a time, so the loop deletes until none is left and the
        // next action starts without a list.
        while (DifferenceListForm* l = list()) {
            delete l;
        }
    }

  private slots:
    void initTestCase() { keepSettingsApart(); }

    // Order follows the dependencies: shell, then device, then a port on device and clock, then
    // the factory on that port, then the wiring with a fixed-seed random (seed 7) so runs repeat.
    // English is set, and the snapshot marks the document as saved so no unsaved-work question
    // appears.
    void init() {
        QVERIFY(startShell());
        device = std::make_unique<DeviceDouble>();
        port = std::make_unique<InMemoryPort>(device.get(), clock);
        ports = std::make_unique<BorrowedPortFactory>(*port);
        wiring = std::make_unique<ShellWiring>(
            *form, DeviceServices{*ports, clock, [] { return makeFixedSeedRandom(7); }});
        setLanguage(0);
        doc->takeSavedSnapshot();
    }
    // The wiring is released before the shell stops.
    void cleanup() {
        closeList();
        wiring.reset();
        stopShell();
    }

    // A successful read replaces the document with the device's program: untitled, English, and
    // matching coil and link cells on every line. It also opens a difference list whose heading
    // names the device and firmware. Afterwards no transfer is running and the central widget is
    // enabled again.
    void readOpensTheDevicesProgramUntitled() {
        auto p = testing::RandomProject(5).make();
        hold(*p);
        QVERIFY(form->action(QStringLiteral("ReadFromDeviceMenuItem"))->isEnabled());
        form->action(QStringLiteral("ReadFromDeviceMenuItem"))->trigger();
        // On failure the message shown is the first English text the user saw.
        QVERIFY2(ui->shown.empty(), ui->shown.empty() ? "" : ui->shown.front().text.en.c_str());
        QCOMPARE(doc->fileName(), std::string());
        QCOMPARE(doc->project().LanguageSelection, 0);
        for (int line = 1; line <= kLadderLines; ++line) {
            QCOMPARE(coilCell(doc->project(), line).Kind, coilCell(*p, line).Kind);
            QCOMPARE(linkCell(doc->project(), 3, line), linkCell(*p, 3, line));
        }
        QVERIFY(list() != nullptr);
        QVERIFY(list()
                    ->findChild<QLabel*>(QStringLiteral("DifferenceHeadingLabel"))
                    ->text()
                    .startsWith(QStringLiteral("Read from device HBQ-R1410-Gy-x, firmware 2.4.")));
        QVERIFY(list()->shownText().contains(QStringLiteral("comments and ladder comments")));
        QVERIFY(!form->transferRunning());
        QVERIFY(form->centralWidget()->isEnabled());
    }

    // A fresh device double's header is erased, so the read reports exactly that and leaves the
    // document and the list untouched.
    void aFailedReadOpensNothing() {
        doc->edit(block::Ladder, [](Project& p) { contactCell(p, 1, 1) = {kind::DIn, 3, 0}; });
        doc->takeSavedSnapshot();
        form->action(QStringLiteral("ReadFromDeviceMenuItem"))->trigger(); // a fresh device: erased header
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QVERIFY(ui->shown[0].text.en.find("program header is erased") != std::string::npos);
        QCOMPARE(contactCell(doc->project(), 1, 1).Number, 3);
        QVERIFY(list() == nullptr);
        QVERIFY(!form->transferRunning());
    }

    void unsavedWorkIsAskedAboutFirst() {
        doc->edit(block::Ladder, [](Project& p) { contactCell(p, 1, 1) = {kind::DIn, 3, 0}; });
        hold(*testing::RandomProject(6).make());
        // The scripted answer declines the unsaved-work question; that question is the only
        // message, and no frame reaches the device.
        ui->answers = {false};
        form->action(QStringLiteral("ReadFromDeviceMenuItem"))->trigger();
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(contactCell(doc->project(), 1, 1).Number, 3);
        QCOMPARE(device->framesReceived(), 0);
    }

    // With the same project loaded and held, the comparison only reports "identical" and opens no
    // list. After counter entry 1 (shown as Cnt2) changes its preset to 4242, the list names the
    // device's value and the project's value.
    void compareWithDevice() {
        auto p = testing::RandomProject(7).make();
        p->LanguageSelection = 0;
        doc->replaceWithLoaded(std::make_unique<Project>(*p), "p.ldr");
        hold(*p);
        form->action(QStringLiteral("CompareWithDeviceMenuItem"))->trigger();
        QCOMPARE(ui->englishTexts(),
                 std::vector<std::string>{"identical: the device holds the program of this project"});
        QVERIFY(list() == nullptr);

        doc->edit(BlockSet::of({block::CounterTable}), [](Project& q) { q.CounterTable[1].Preset = 4242; });
        form->action(QStringLiteral("CompareWithDeviceMenuItem"))->trigger();
        QVERIFY(list() != nullptr);
        QVERIFY2(list()->shownText().contains(QStringLiteral(", project 4242")),
                 qPrintable(list()->shownText()));
        QVERIFY(list()->shownText().startsWith(QStringLiteral("Cnt2 Preset: device ")));
    }

    // Another file differs from the empty project only in Tmr1's comment, so the list holds
    // exactly that one line. Once the project takes the same comment, the comparison shows only an
    // "are identical" message and no list.
    void compareWithFile() {
        testing::TempDir dir;
        const std::string name = dir.file("other.ldr");
        {
            ProjectDocument other;
            other.edit(BlockSet::all(), [](Project& p) {
                p.LanguageSelection = 0;
                p.TimerTable[0].Comment.assignBytes("Delay");
            });
            testing::ScriptedDialogs quiet;
            testing::FixedRandom random;
            WorkFileServices services{quiet, random};
            QVERIFY(SaveFile(other, name, kFileVersionV24, services));
        }
        // files.names supplies the file the open dialog returns; it is set again before each
        // comparison.
        files.names = {name};
        form->action(QStringLiteral("CompareWithFileItem"))->trigger();
        QVERIFY(list() != nullptr);
        QCOMPARE(list()->shownText(), QStringLiteral("Tmr1 Comment: project \"\", file \"Delay\"\n"));
        closeList();

        doc->edit(BlockSet::of({block::TimerTable}),
                  [](Project& p) { p.TimerTable[0].Comment.assignBytes("Delay"); });
        files.names = {name};
        form->action(QStringLiteral("CompareWithFileItem"))->trigger();
        QVERIFY(list() == nullptr);
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QVERIFY(ui->shown[0].text.en.find("are identical") != std::string::npos);
    }
};

QTEST_MAIN(ReadBackTest)
#include "tst_readback.moc"
