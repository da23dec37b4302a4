// Rendering: cells painted onto images, checked at sampled pixels against the colour rules.

#include "model/document.h"
#include "model/new_project.h"
#include "model/operands.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_render.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <limits>
#include <tuple>

using namespace ladder;

class RenderTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<Project> p;
    LadderSimulationView sim;

    // One cell painted at the grid's own size, on white.
    QImage cell(int column, int row, CellFlags flags = {}, const LadderSimulationView* view = nullptr) {
        const int w = grid::columnWidth(column);
        QImage image(w, grid::RowHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintLadderCell(painter, *p, column, row, QRectF(0, 0, w, grid::RowHeight), flags, view);
        return image;
    }
    static QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
    // Grey: neither black nor white, no hue.
    static bool grey(const QColor& c) {
        return c.red() == c.green() && c.green() == c.blue() && c.red() > 0x60 && c.red() < 0xF0;
    }

  private slots:
    void init() {
        p = makeNewProject();
        sim = LadderSimulationView{};
        sim.running = true;
    }

    void normallyClosedContactOnAPoweredLine() {
        contactCell(*p, 2, 5) = {kind::DIn, 1, 1};
        sim.PowerFlow[1][5] = true;
        sim.PowerFlow[2][5] = true;
        // Operand off: conducts with power from the left: picture 6, stubs and body red.
        QImage img = cell(3, 5, {}, &sim);
        QCOMPARE(at(img, 10, 29), colors::Power); // left stub
        QCOMPARE(at(img, 90, 29), colors::Power); // right stub
        QCOMPARE(at(img, 40, 22), colors::Power); // left bar
        // Operand on: picture 7, left stub red, body and right stub blue.
        sim.OperandState[2][5] = true;
        sim.PowerFlow[2][5] = false;
        img = cell(3, 5, {}, &sim);
        QCOMPARE(at(img, 10, 29), colors::Power);
        QCOMPARE(at(img, 40, 22), colors::NoPower);
        QCOMPARE(at(img, 90, 29), colors::NoPower);
        // A conducting contact without power from its left: yellow body.
        contactCell(*p, 2, 5).Mode = 0;
        sim.PowerFlow[1][5] = false;
        img = cell(3, 5, {}, &sim);
        QCOMPARE(at(img, 10, 29), colors::NoPower);
        QCOMPARE(at(img, 40, 22), colors::NoLeftPower);
        // In the editor everything is black.
        img = cell(3, 5);
        QCOMPARE(at(img, 10, 29), colors::Editor);
        QCOMPARE(at(img, 40, 22), colors::Editor);
    }

    void emptyCellsAndLinks() {
        QImage editor = cell(1, 2);
        QVERIFY(grey(at(editor, 45, 27))); // the small grey rectangle
        QImage simulated = cell(1, 2, {}, &sim);
        for (int x = 0; x < 100; x += 7) {
            QCOMPARE(at(simulated, x, 30), QColor(Qt::white));
        }
        // Link code 0: dotted grey cross in the editor, nothing in the simulation.
        editor = cell(2, 2);
        const auto greyNearTop = [](const QImage& img) {
            for (int y = 0; y < 10; ++y) {
                for (int x = 14; x <= 15; ++x) {
                    if (grey(at(img, x, y))) {
                        return true;
                    }
                }
            }
            return false;
        };
        QVERIFY(greyNearTop(editor));
        simulated = cell(2, 2, {}, &sim);
        QVERIFY(!greyNearTop(simulated));
        // A powered T junction is red, an unpowered one blue.
        linkCell(*p, 1, 2) = 2;
        sim.PowerFlow[1][2] = true;
        QCOMPARE(at(cell(2, 2, {}, &sim), 14, 55), colors::Power);
        sim.PowerFlow[1][2] = false;
        QCOMPARE(at(cell(2, 2, {}, &sim), 14, 55), colors::NoPower);
        QCOMPARE(at(cell(2, 2, {}, &sim), 14, 5), QColor(Qt::white)); // no up arm
    }

    void selectionIsYellowOnlyInTheEditorAndNeverInTheComment() {
        CellFlags selected;
        selected.selected = true;
        QCOMPARE(at(cell(1, 3, selected), 2, 2), colors::Selection);
        QCOMPARE(at(cell(11, 3, selected), 2, 2), colors::Selection);
        QCOMPARE(at(cell(12, 3, selected), 2, 2), QColor(Qt::white));
        QCOMPARE(at(cell(1, 3, selected, &sim), 2, 2), QColor(Qt::white));
    }

    void coilsAndMarkers() {
        coilCell(*p, 4) = {kind::TmrTick, 1, 0};
        const QImage editor = cell(11, 4);
        QCOMPARE(at(editor, 10, 29), colors::Editor);
        // The timed-screen marker: a pulse at the marker's left edge (65 + 1, 10 + 13).
        QImage marker(32, 16, QImage::Format_RGB32);
        marker.fill(Qt::white);
        {
            QPainter painter(&marker);
            drawMarker(painter, QRectF(0, 0, 32, 16), coilMarker(kind::TmrTick, 0));
        }
        QVERIFY(at(marker, 3, 13).lightness() < 128);
        QVERIFY(at(editor, 68, 23).lightness() < 128);
        sim.PowerFlow[5][4] = true;
        QCOMPARE(at(cell(11, 4, {}, &sim), 10, 29), colors::Power);
        sim.PowerFlow[5][4] = false;
        QCOMPARE(at(cell(11, 4, {}, &sim), 10, 29), colors::NoPower);
        // An empty coil: grey in the editor, blank in the simulation.
        QVERIFY(at(cell(11, 5), 10, 30) != colors::Editor);
        QCOMPARE(at(cell(11, 5, {}, &sim), 10, 30), QColor(Qt::white));
    }

    void gridPaintsAKnownDiagram() {
        ProjectDocument doc;
        doc.edit(block::Ladder, [](Project& q) {
            contactCell(q, 1, 1) = {kind::DIn, 1, 0};
            linkCell(q, 1, 1) = 1;
            contactCell(q, 2, 1) = {kind::DIn, 2, 1};
            coilCell(q, 2) = {kind::DQ, 1, 0};
        });
        LadderEditor editor(doc);
        LadderGrid g(editor);
        g.resize(900, 300);
        g.setAttribute(Qt::WA_DontShowOnScreen);
        g.show();
        g.setCurrentCell({5, 2});
        QImage image(g.viewport()->size(), QImage::Format_RGB32);
        const auto paint = [&] {
            QPainter painter(&image);
            g.paintCells(painter, image.rect());
        };
        paint();
        const auto inCell = [&](int column, int row, int dx, int dy) {
            const QRect r = g.cellRect(column, row);
            return at(image, r.left() + dx, r.top() + dy);
        };
        QCOMPARE(inCell(0, 0, 3, 3), colors::FixedCell); // header corner
        QCOMPARE(inCell(0, 2, 3, 3), colors::FixedCell); // line numbers
        QCOMPARE(inCell(1, 1, 10, 29), colors::Editor);  // DIn1's left stub
        QCOMPARE(inCell(2, 1, 3, 29), colors::Editor);   // the horizontal link
        QCOMPARE(inCell(5, 2, 3, 3), colors::Selection); // the current cell
        QCOMPARE(inCell(3, 2, 3, 3), QColor(Qt::white));
        QCOMPARE(inCell(11, 2, 10, 29), colors::Editor);         // DQ1's wire
        QVERIFY(g.cellRect(12, 1).right() >= image.width() - 2); // the comment takes the rest

        // The same diagram in the simulation: powered parts red, the rest blue, no selection.
        LadderSimulationView view;
        view.running = true;
        view.PowerFlow[0][1] = true;
        view.PowerFlow[1][1] = true;
        view.OperandState[1][1] = true;
        g.setSimulationView(&view);
        paint();
        QCOMPARE(inCell(1, 1, 10, 29), colors::Power);
        QCOMPARE(inCell(2, 1, 3, 29), colors::Power);
        QCOMPARE(inCell(3, 1, 90, 29), colors::NoPower);
        QCOMPARE(inCell(11, 2, 10, 29), colors::NoPower);
        QCOMPARE(inCell(5, 2, 3, 3), QColor(Qt::white));

        // Scrolled down, the fixed header row stays on top.
        g.verticalScrollBar()->setValue(600);
        paint();
        QCOMPARE(at(image, 50, 5), colors::FixedCell);
    }

    // Zoomed, every cell is drawn larger or smaller from its vector shapes: the wires land where the
    // scale puts them, solid at 200 %, still dark at 50 %, in both symbol modes.
    void gridPaintsZoomed_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("symbolMode");
        for (int mode : {0, 1}) {
            QTest::addRow("50 %%, mode %d", mode) << 50 << mode;
            QTest::addRow("200 %%, mode %d", mode) << 200 << mode;
        }
    }
    void gridPaintsZoomed() {
        QFETCH(int, zoom);
        QFETCH(int, symbolMode);
        ProjectDocument doc;
        doc.edit(block::Ladder | BlockSet::of({block::SymbolMode}), [symbolMode](Project& q) {
            q.SymbolMode = symbolMode;
            contactCell(q, 1, 1) = {kind::DIn, 1, 0};
            linkCell(q, 1, 1) = 1;
            contactCell(q, 2, 1) = {kind::Wire, 0, 0};
            coilCell(q, 2) = {kind::DQ, 1, 0};
        });
        LadderEditor editor(doc);
        LadderGrid g(editor);
        g.resize(1900, 700);
        g.setAttribute(Qt::WA_DontShowOnScreen);
        g.show();
        g.setCurrentCell({5, 2});
        QSignalSpy zoomed(&g, &LadderGrid::zoomChanged);
        g.setZoom(zoom);
        QCOMPARE(g.zoom(), zoom);
        QCOMPARE(zoomed.size(), 1);
        const qreal s = zoom / 100.0;
        QCOMPARE(g.cellRect(1, 1).size(), QSize(qRound(100 * s), qRound(60 * s)));
        QCOMPARE(g.cellRect(2, 1).left(), g.cellRect(1, 1).right() + 1); // no gap between cells
        QCOMPARE(g.cellRect(1, 1).topLeft(), QPoint(qRound(30 * s), qRound(30 * s)));

        QImage image(g.viewport()->size(), QImage::Format_RGB32);
        {
            QPainter painter(&image);
            g.paintCells(painter, image.rect());
        }
        const auto inCell = [&](int column, int row, qreal dx, qreal dy) {
            const QRect r = g.cellRect(column, row);
            return at(image, r.left() + qFloor(dx * s), r.top() + qFloor(dy * s));
        };
        // The wire of the link, of the wire contact and of DQ1's coil, at the middle of the line.
        const std::tuple<int, int, qreal> wires[] = {{2, 1, 15}, {3, 1, 50}, {11, 2, 10}, {1, 1, 5}};
        for (const auto& [column, row, x] : wires) {
            // The darkest pixel across the wire (at half size it may share two pixel rows).
            int darkest = 255;
            for (qreal y = 26; y <= 34; y += 1) {
                darkest = std::min(darkest, inCell(column, row, x, y).lightness());
            }
            QVERIFY2(darkest < 0x90,
                     qPrintable(QStringLiteral("cell %1,%2: %3").arg(column).arg(row).arg(darkest)));
            if (zoom == 200) {
                // Two pixels of wire become four, fully inked: drawn, not stretched from a bitmap.
                QCOMPARE(inCell(column, row, x, 29), colors::Editor);
                QCOMPARE(inCell(column, row, x, 30.5), colors::Editor);
                QCOMPARE(inCell(column, row, x, 27), QColor(Qt::white));
            }
        }
        QCOMPARE(inCell(3, 1, 50, 20), QColor(Qt::white)); // above the wire contact's wire
        QCOMPARE(inCell(5, 2, 3, 3), colors::Selection);   // the current cell, scaled
        QCOMPARE(inCell(5, 2, 27, 57), colors::Selection);
        QCOMPARE(inCell(0, 0, 25, 25), colors::FixedCell);
        QCOMPARE(inCell(0, 3, 3, 50), colors::FixedCell);
        // Half size shows twice the lines; the comment column takes what is left of the width.
        const int visibleLines = (image.height() - g.cellRect(0, 0).height()) / g.cellRect(0, 1).height();
        QCOMPARE(visibleLines, (image.height() - qRound(30 * s)) / qRound(60 * s));
        QVERIFY(g.cellRect(12, 1).right() >= image.width() - 2);

        // A click lands in the cell drawn under it.
        const QRect coil = g.cellRect(11, 2);
        QCOMPARE(g.cellAt(coil.center()), (GridCell{11, 2}));
        QCOMPARE(g.cellAt(coil.topLeft()), (GridCell{11, 2}));
        QCOMPARE(g.cellAt(coil.bottomRight()), (GridCell{11, 2}));
    }

    // Ctrl+wheel steps the zoom; the wheel alone scrolls; the zoom stays within 50..200 %.
    void ctrlWheelZooms() {
        ProjectDocument doc;
        LadderEditor editor(doc);
        LadderGrid g(editor);
        g.resize(800, 400);
        g.setAttribute(Qt::WA_DontShowOnScreen);
        g.show();
        const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            const QPointF pos(200, 200);
            QWheelEvent event(pos, g.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(g.viewport(), &event);
        };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(g.zoom(), 125);
        wheel(60, Qt::ControlModifier); // half a notch: nothing yet
        QCOMPARE(g.zoom(), 125);
        wheel(60, Qt::ControlModifier);
        QCOMPARE(g.zoom(), 150);
        for (int i = 0; i < 10; ++i) {
            wheel(-120, Qt::ControlModifier);
        }
        QCOMPARE(g.zoom(), 50);
        wheel(-120, Qt::NoModifier);
        QCOMPARE(g.zoom(), 50);
        QVERIFY(g.verticalScrollBar()->value() > 0);
        g.setZoom(1000);
        QCOMPARE(g.zoom(), 200);
        // A device's absurd deltas are a few steps, not an overflow.
        for (int i = 0; i < 3; ++i) {
            wheel(-std::numeric_limits<int>::max(), Qt::ControlModifier);
        }
        QCOMPARE(g.zoom(), 50);
        wheel(std::numeric_limits<int>::max(), Qt::ControlModifier);
        QCOMPARE(g.zoom(), 200);
    }

    void gridPaintsHeadersInTheProjectsLanguage() {
        QCOMPARE(headerCaption(1, Language::English), QStringLiteral("Contact1"));
        QCOMPARE(headerCaption(9, Language::Turkish), QStringLiteral("Kontak5"));
        QCOMPARE(headerCaption(10, Language::Turkish), QStringLiteral("Link5"));
        QCOMPARE(headerCaption(11, Language::Turkish), QStringLiteral("Çıkış"));
        QCOMPARE(headerCaption(12, Language::English), QStringLiteral("Comment"));
        QCOMPARE(headerCaption(0, Language::Turkish), QStringLiteral("No"));

        // A whole grid painted at any rectangle scale keeps the geometry: printing at 4x.
        contactCell(*p, 1, 1) = {kind::DIn, 1, 0};
        QImage big(400, 240, QImage::Format_RGB32);
        big.fill(Qt::white);
        {
            QPainter painter(&big);
            paintLadderCell(painter, *p, 1, 1, QRectF(0, 0, 400, 240), {}, nullptr);
        }
        QCOMPARE(at(big, 40, 119), colors::Editor); // left stub at 4x
        QCOMPARE(at(big, 40, 60), QColor(Qt::white));
    }
};

QTEST_MAIN(RenderTest)
#include "tst_render.moc"
