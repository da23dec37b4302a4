/*
 * Paints ladder cells, coil markers and header cells as vector shapes onto any painter.
 * paintLadderCell works out a scale from the cell height and chooses what to draw by column.
 * drawPicture and drawMarker set up a Frame so that each shape is laid out in its nominal pixels
 * and stretched to the target rectangle. The picture index carries the simulation state: for
 * contacts, contactBits splits it into power on the left, the operand and power on the right. Ink
 * colours come from a thread-local GridInk that ScopedGridInk guards install and restore, so
 * nested guards unwind in reverse order.
 */
#include "ui/ladder_render.h"

#include "editing/grid_hints.h"
#include "editing/ladder_edit.h"
#include "model/codepage.h"
#include "model/operands.h"
#include "ui/grid_palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace ladder {
namespace {

constexpr qreal kMid = 30; // the wire's height in a 60-high cell

// Null outside any ScopedGridInk: the painting functions then use the default GridInk colours,
// which are what printing and picture exports get.
thread_local const GridInk* tCurrentInk = nullptr;

// The function-local default is built once and returned whenever no guard is active, so callers
// may keep the reference for the whole paint.
const GridInk& ink() {
    static const GridInk plain;
    return tCurrentInk != nullptr ? *tCurrentInk : plain;
}

// Scales the painter so that the rectangle becomes a w x h drawing area.
class Frame {
  public:
    // Maps the nominal w x h box onto rect: a contact (100 x 60) drawn into a 50 x 30 rectangle
    // gets scale 0.5 on both axes. save() here and restore() in the destructor also undo any pen,
    // brush or font the drawing functions set, so nothing leaks to the next cell.
    Frame(QPainter& painter, const QRectF& rect, qreal w, qreal h) : p_(painter) {
        p_.save();
        p_.translate(rect.topLeft());
        p_.scale(rect.width() / w, rect.height() / h);
        p_.setRenderHint(QPainter::Antialiasing, true);
    }
    ~Frame() { p_.restore(); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

  private:
    QPainter& p_;
};

// Flat caps and miter joins keep every stroke inside its end coordinates, so wires that end at x =
// 0 or x = 100 meet the next cell exactly instead of overlapping it.
QPen pen(const QColor& c, qreal width = 2, Qt::PenStyle style = Qt::SolidLine) {
    QPen p(c, width, style, Qt::FlatCap, Qt::MiterJoin);
    return p;
}

void line(QPainter& p, const QColor& c, qreal x1, qreal y1, qreal x2, qreal y2, qreal width = 2) {
    p.setPen(pen(c, width));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Draws a thin shaft from 'from' to 'to' with a filled head whose tip is at 'to'. d points back
// along the shaft: arrow(50, 42, 18) points up, with its tip at 18 and its base at 22.
void arrow(QPainter& p, const QColor& c, qreal x, qreal from, qreal to) {
    line(p, c, x, from, x, to, 1.5);
    const qreal d = to < from ? 4 : -4;
    QPainterPath head;
    head.moveTo(x, to);
    head.lineTo(x - 3.5, to + d);
    head.lineTo(x + 3.5, to + d);
    head.closeSubpath();
    p.fillPath(head, c);
}

struct ContactColors {
    QColor left, body, right;
};

// Colours of a 9-picture contact: stubs by the power at each side, the body by conduction.
ContactColors contactColors(int index, bool normallyClosed) {
    if (index <= 0 || index > 8) {
        return {ink().text, ink().text, ink().text};
    }
    const ContactSimulationBits b = contactBits(index);
    const bool conducts = normallyClosed ? !b.operand : b.operand;
    const QColor body = !conducts ? colors::NoPower : (b.left ? colors::Power : colors::NoLeftPower);
    return {b.left ? colors::Power : colors::NoPower, body, b.right ? colors::Power : colors::NoPower};
}

// Decides whether an electrical blade is drawn closed. The NC inversion here must match
// contactColors so that the blade position and the body colour agree.
bool contactConducts(int index, bool normallyClosed) {
    if (index <= 0 || index > 8) {
        return normallyClosed; // the editor shows each contact at rest
    }
    const bool s = contactBits(index).operand;
    return normallyClosed ? !s : s;
}

// Stubs run from 0..40 and 60..100 on the wire, with two bars at x = 40 and x = 60 between them.
// NC adds a slash, a rising edge adds an up arrow and a falling edge a down arrow in the gap.
void drawLadderContact(QPainter& p, PictureSet set, int index) {
    const bool nc = set == PictureSet::LadderNormallyClosed;
    const ContactColors c = contactColors(index, nc);
    line(p, c.left, 0, kMid, 40, kMid);
    line(p, c.right, 60, kMid, 100, kMid);
    line(p, c.body, 40, 16, 40, 44, 2.5);
    line(p, c.body, 60, 16, 60, 44, 2.5);
    if (nc) {
        line(p, c.body, 35, 44, 65, 16, 2);
    } else if (set == PictureSet::LadderRisingEdge) {
        arrow(p, c.body, 50, 42, 18);
    } else if (set == PictureSet::LadderFallingEdge) {
        arrow(p, c.body, 50, 18, 42);
    }
}

// The pivot dot sits at x = 34. A closed NO blade lies along the wire to x = 66, and an open blade
// lifts to y = 14. An NC contact has a stop below the wire end at x = 66: when closed, its blade
// ends at (68, 40) on that stop; when open, it lifts to (64, 14). The edge arrows sit at x = 84,
// above the wire.
void drawElectricalContact(QPainter& p, PictureSet set, int index) {
    const bool nc = set == PictureSet::ElectricalNormallyClosed;
    const ContactColors c = contactColors(index, nc);
    const bool closed = contactConducts(index, nc);
    line(p, c.left, 0, kMid, 34, kMid);
    line(p, c.right, 66, kMid, 100, kMid);
    p.setPen(pen(c.body, 2));
    p.setBrush(c.body);
    p.drawEllipse(QPointF(34, kMid), 2, 2);
    p.setBrush(Qt::NoBrush);
    if (nc) {
        // The stop the blade rests on, below the wire's end.
        line(p, c.body, 66, kMid, 66, 40, 2);
        line(p, c.body, 34, kMid, closed ? 68 : 64, closed ? 40 : 14, 2.5);
    } else {
        line(p, c.body, 34, kMid, 66, closed ? kMid : 14, 2.5);
    }
    if (set == PictureSet::ElectricalRisingEdge) {
        arrow(p, c.body, 84, 24, 8);
    } else if (set == PictureSet::ElectricalFallingEdge) {
        arrow(p, c.body, 84, 8, 24);
    }
}

// Shared by wire, inverter and link-like pictures: index 1 is unpowered (blue), 2 is powered
// (red), and 0 or any other index uses the editing ink.
QColor threeStateColor(int index) {
    switch (index) {
    case 1:
        return colors::NoPower;
    case 2:
        return colors::Power;
    default:
        return ink().text;
    }
}

// The ladder inverter is a wire with a slash through it. The electrical one is a triangle gate
// with an output bubble, and its leads stop at x = 36 and resume at x = 68.
void drawInverter(QPainter& p, bool electrical, int index) {
    const QColor c = threeStateColor(index);
    if (!electrical) {
        line(p, c, 0, kMid, 100, kMid);
        line(p, c, 44, 42, 56, 18, 2.5);
        return;
    }
    line(p, c, 0, kMid, 36, kMid);
    line(p, c, 68, kMid, 100, kMid);
    QPainterPath gate;
    gate.moveTo(36, 16);
    gate.lineTo(60, kMid);
    gate.lineTo(36, 44);
    gate.closeSubpath();
    p.setPen(pen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gate);
    p.drawEllipse(QPointF(64, kMid), 4, 4);
}

// Only index 0 draws the grey dashed placeholder with a small square; other indices of the set
// leave the cell blank.
void drawEmptyContact(QPainter& p, int index) {
    if (index != 0) {
        return;
    }
    p.setPen(pen(colors::Placeholder, 1, Qt::DashLine));
    p.drawLine(QPointF(0, kMid), QPointF(100, kMid));
    p.setPen(pen(colors::Placeholder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(45, kMid - 5, 10, 10));
}

// Index 0 is the dotted grey placeholder, 1 is the editing ink, 2 unpowered and 3 powered; other
// indices draw nothing. The electrical body is a crossed box from x = 30 to 58. The ladder body is
// two arcs in 1/16-degree units: 110..250 degrees forms the left bracket and -70..70 the right
// one.
void drawCoil(QPainter& p, bool electrical, int index) {
    QColor c;
    Qt::PenStyle style = Qt::SolidLine;
    switch (index) {
    case 0:
        c = colors::Placeholder;
        style = Qt::DotLine;
        break;
    case 1:
        c = ink().text;
        break;
    case 2:
        c = colors::NoPower;
        break;
    case 3:
        c = colors::Power;
        break;
    default:
        return; // blank
    }
    p.setPen(pen(c, index == 0 ? 1.5 : 2, style));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(0, kMid), QPointF(30, kMid));
    p.drawLine(QPointF(58, kMid), QPointF(64, kMid));
    if (electrical) {
        p.drawRect(QRectF(30, 18, 28, 24));
        p.drawLine(QPointF(30, 42), QPointF(58, 18));
    } else {
        p.drawArc(QRectF(30, 16, 14, 28), 110 * 16, 140 * 16);
        p.drawArc(QRectF(44, 16, 14, 28), -70 * 16, 140 * 16);
    }
}

// index = group * 12 + code. The group picks the colour (0 editing, 1 unpowered, 2 or more
// powered) and the code picks the arms, so index 26 is code 2 in red. Code 0 draws the dotted
// cross only in group 0. A junction dot is drawn where three or more arms meet.
void drawLink(QPainter& p, int index) {
    const int code = index % 12;
    const int group = index / 12;
    if (code == 0) {
        if (group == 0) {
            p.setPen(pen(colors::Placeholder, 1, Qt::DotLine));
            p.drawLine(QPointF(0, kMid), QPointF(30, kMid));
            p.drawLine(QPointF(15, 0), QPointF(15, 60));
        }
        return;
    }
    const QColor c = group == 0 ? ink().text : (group == 1 ? colors::NoPower : colors::Power);
    p.setPen(pen(c, 2, Qt::SolidLine));
    int arms = 0;
    if (LinkConnectsLeft(code)) {
        p.drawLine(QPointF(0, kMid), QPointF(15, kMid));
        ++arms;
    }
    if (LinkConnectsRight(code)) {
        p.drawLine(QPointF(15, kMid), QPointF(30, kMid));
        ++arms;
    }
    if (LinkConnectsUp(code)) {
        p.drawLine(QPointF(15, 0), QPointF(15, kMid));
        ++arms;
    }
    if (LinkConnectsDown(code)) {
        p.drawLine(QPointF(15, kMid), QPointF(15, 60));
        ++arms;
    }
    if (arms >= 3) {
        p.setBrush(c);
        p.drawEllipse(QPointF(15, kMid), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
    }
}

// --- Coil-type markers, nominal 32 x 16 ---

void letter(QPainter& p, qreal x, const QString& s) {
    QFont f = ladderFont();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink().text);
    p.drawText(QRectF(x, 0, 32 - x, 16), Qt::AlignCenter, s);
}

// A single square pulse in the left 15 nominal pixels, drawn before a letter or a clock face
// placed to its right.
void pulse(QPainter& p) {
    p.setPen(pen(ink().text, 1.2));
    QPainterPath path;
    path.moveTo(1, 13);
    path.lineTo(5, 13);
    path.lineTo(5, 3);
    path.lineTo(10, 3);
    path.lineTo(10, 13);
    path.lineTo(14, 13);
    p.drawPath(path);
}

// Clock face of radius 6.5 centred at (cx, 8), with hands pointing up and right.
void clockFace(QPainter& p, qreal cx) {
    p.setPen(pen(ink().text, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, 8), 6.5, 6.5);
    p.drawLine(QPointF(cx, 8), QPointF(cx, 3.5));
    p.drawLine(QPointF(cx, 8), QPointF(cx + 3.5, 8));
}

void levelSquare(QPainter& p) {
    p.setPen(pen(ink().text, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 2, 12, 12));
    p.drawLine(QPointF(1, 14), QPointF(13, 2));
    p.drawLine(QPointF(18, 2), QPointF(18, 14));
}

// The "12" is a fixed glyph drawn inside the box, not a counter value.
void counterDisplay(QPainter& p) {
    p.setPen(pen(ink().text, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 2, 14, 12));
    QFont f = ladderFont();
    f.setPixelSize(8);
    p.setFont(f);
    p.drawText(QRectF(1, 2, 14, 12), Qt::AlignCenter, QStringLiteral("12"));
}

void smArrow(QPainter& p) {
    p.setPen(pen(ink().text, 1.5));
    p.drawLine(QPointF(1, 8), QPointF(13, 8));
    QPainterPath head;
    head.moveTo(15, 8);
    head.lineTo(10, 4);
    head.lineTo(10, 12);
    head.closeSubpath();
    p.fillPath(head, ink().text);
}

} // namespace

// A light palette keeps every default (the program's own colours). A dark palette takes base,
// text, button, mid and highlight colours from the palette.
GridInk gridInk(const QPalette& palette) {
    GridInk ink;
    if (isDarkPalette(palette)) {
        ink.base = palette.color(QPalette::Base);
        ink.text = palette.color(QPalette::Text);
        ink.header = palette.color(QPalette::Button);
        ink.headerText = palette.color(QPalette::ButtonText);
        ink.line = palette.color(QPalette::Mid);
        ink.selection = palette.color(QPalette::Highlight);
    }
    return ink;
}

// The ink is copied into the guard, so the installed pointer stays valid for the guard's life even
// if the caller's GridInk goes away. The previous pointer is saved so nested guards restore the
// outer ink when they end.
ScopedGridInk::ScopedGridInk(const GridInk& ink) : ink_(ink), previous_(tCurrentInk) {
    tCurrentInk = &ink_;
}

ScopedGridInk::~ScopedGridInk() {
    tCurrentInk = previous_;
}

// Callers copy this font and change only its pixel size, so every cell, label and marker text
// shares the family.
QFont ladderFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    return f;
}

// Indices outside the set's picture count draw nothing. Links are laid out in their narrower
// nominal width and everything else in the contact width. The Frame lives until the end of the
// function, so the painter is restored after any case.
void drawPicture(QPainter& painter, const QRectF& rect, CellPicture picture) {
    if (picture.index < 0 || picture.index >= pictureCount(picture.set)) {
        return;
    }
    const bool link = picture.set == PictureSet::Link;
    const Frame frame(painter, rect, link ? grid::LinkWidth : grid::ContactWidth, grid::RowHeight);
    switch (picture.set) {
    case PictureSet::None:
        break;
    case PictureSet::EmptyContact:
        drawEmptyContact(painter, picture.index);
        break;
    case PictureSet::WireContact:
        line(painter, threeStateColor(picture.index), 0, kMid, 100, kMid);
        break;
    case PictureSet::LadderNormallyOpen:
    case PictureSet::LadderNormallyClosed:
    case PictureSet::LadderRisingEdge:
    case PictureSet::LadderFallingEdge:
        drawLadderContact(painter, picture.set, picture.index);
        break;
    case PictureSet::ElectricalNormallyOpen:
    case PictureSet::ElectricalNormallyClosed:
    case PictureSet::ElectricalRisingEdge:
    case PictureSet::ElectricalFallingEdge:
        drawElectricalContact(painter, picture.set, picture.index);
        break;
    case PictureSet::LadderInverter:
        drawInverter(painter, false, picture.index);
        break;
    case PictureSet::ElectricalInverter:
        drawInverter(painter, true, picture.index);
        break;
    case PictureSet::LadderCoil:
        drawCoil(painter, false, picture.index);
        break;
    case PictureSet::ElectricalCoil:
        drawCoil(painter, true, picture.index);
        break;
    case PictureSet::Link:
        drawLink(painter, picture.index);
        break;
    }
}

void drawMarker(QPainter& painter, const QRectF& rect, CoilMarker marker) {
    if (marker.index < 0 || marker.index >= markerCount(marker.set)) {
        return;
    }
    const Frame frame(painter, rect, 32, 16);
    // Indexed by marker index for the DQAux and Screen sets; the bounds check above keeps the
    // index inside the set.
    static const char* const dqLetters[] = {"", "T", "S", "R", "S", "R"};
    switch (marker.set) {
    case MarkerSet::None:
        break;
    case MarkerSet::DQAux:
    case MarkerSet::Screen:
        // Index 0 draws the level square; Screen index 1 draws a pulse plus a clock. Otherwise a
        // pulse is drawn for 1 and for 4 and up, and the letter then starts at x = 14 after it;
        // indices 2 and 3 have no pulse and centre their letter over the whole box.
        if (marker.index == 0) {
            levelSquare(painter);
        } else if (marker.index == 1 && marker.set == MarkerSet::Screen) {
            pulse(painter);
            clockFace(painter, 23);
        } else {
            if (marker.index == 1 || marker.index >= 4) {
                pulse(painter);
            }
            letter(painter, marker.index == 2 || marker.index == 3 ? 0 : 14,
                   QString::fromLatin1(dqLetters[marker.index]));
        }
        break;
    case MarkerSet::Timer:
        clockFace(painter, 8);
        // Indexes the letter string by marker index, which the bounds check limits to
        // markerCount(Timer).
        letter(painter, 14, QString(QLatin1Char("SRG"[marker.index])));
        break;
    case MarkerSet::Counter:
        counterDisplay(painter);
        letter(painter, 15, QString(QLatin1Char("CRD"[marker.index])));
        break;
    case MarkerSet::StateMachine:
        smArrow(painter);
        letter(painter, 15, QString(QLatin1Char("AB"[marker.index])));
        break;
    }
}

// s scales the nominal offsets to the actual cell: a cell drawn at twice its nominal height gives
// s = 2, so the marker goes to (130, 20) from the cell corner with size 64 x 32.
void DrawCoilImageOnACanvas(QPainter& painter, const QRectF& cellRect, std::int32_t coilMode,
                            std::int32_t coilKind) {
    const qreal s = cellRect.height() / grid::RowHeight;
    drawMarker(painter, QRectF(cellRect.left() + 65 * s, cellRect.top() + 10 * s, 32 * s, 16 * s),
               coilMarker(coilKind, coilMode));
}

QString headerCaption(int column, Language language) {
    return QString::fromStdString(gridColumnCaption(column).in(language));
}

// s maps nominal positions to the rectangle, and header row cells use the header height as their
// reference. The font follows the zoom but never drops below 1 pixel. label draws one line, 14
// nominal pixels high, from its offset to the cell's right edge.
void paintLadderCell(QPainter& painter, const Project& p, int column, int row, const QRectF& rect,
                     CellFlags flags, const LadderSimulationView* sim) {
    const bool running = sim != nullptr && sim->running;
    // Positions below are in the cell's nominal pixels; s maps them to the rectangle.
    const qreal s = rect.height() / (row == 0 ? grid::HeaderRowHeight : grid::RowHeight);
    QFont font = ladderFont();
    font.setPixelSize(std::max(1, qRound(11 * s)));
    const auto label = [&](qreal dx, qreal dy, const QString& t) {
        painter.setFont(font);
        painter.setPen(ink().text);
        const QRectF box(rect.left() + dx * s, rect.top() + dy * s, rect.width() - dx * s, 14 * s);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
    };

    // Row 0 and column 0 are the fixed cells: row 0 shows the column caption and column 0 shows
    // the line number. The border is pulled in by half a pixel so it stays inside rect.
    if (row == 0 || column == 0) {
        painter.fillRect(rect, ink().header);
        painter.setPen(QPen(ink().line, 1));
        painter.drawRect(rect.adjusted(0, 0, -0.5, -0.5));
        painter.setFont(font);
        painter.setPen(ink().headerText);
        const QString caption = row == 0 ? headerCaption(column, p.language()) : QString::number(row);
        painter.drawText(rect, Qt::AlignCenter, caption);
        return;
    }
    // Rows that are not ladder lines are left blank, apart from their fixed line-number cell drawn
    // above.
    if (!grid::isLine(row)) {
        return;
    }
    // The selection fill is never drawn while simulating or in the comment column.
    if (flags.selected && !running && column != grid::CommentColumn) {
        painter.fillRect(rect, ink().selection);
    }
    if (grid::isContactColumn(column)) {
        const int k = grid::contactColumnOf(column);
        const ContactCell& cell = contactCell(p, k, row);
        drawPicture(painter, rect, contactPicture(p, k, row, sim));
        // Empty and wire contacts carry no operand, so they get no operand label.
        if (cell.Kind != kind::Empty && cell.Kind != kind::Wire) {
            label(1, 3, QString::fromStdString(ContactOperandText(cell.Kind, cell.Number)));
        }
        const LadderCommentView comment = ContactLadderComment(p, cell.Kind, cell.Number);
        if (comment.shown) {
            label(1, 45, QString::fromStdString(comment.text));
        }
    } else if (grid::isLinkColumn(column)) {
        drawPicture(painter, rect, linkPicture(p, grid::linkColumnOf(column), row, sim));
    } else if (column == grid::CoilColumn) {
        const CoilCell& cell = coilCell(p, row);
        // The coil picture fills only a contact-width box at the left of the coil cell,
        // unstretched. The coil-type marker and the labels are drawn over the rest only for a
        // non-empty coil.
        drawPicture(painter, QRectF(rect.topLeft(), QSizeF(grid::ContactWidth * s, grid::RowHeight * s)),
                    coilPicture(p, row, sim));
        if (cell.Kind != kind::Empty) {
            DrawCoilImageOnACanvas(painter, rect, cell.CoilMode, cell.Kind);
            label(1, 3, QString::fromStdString(CoilOperandText(cell.Kind, cell.Number)));
            const LadderCommentView comment = CoilLadderComment(p, cell.Kind, cell.Number);
            if (comment.shown) {
                label(1, 45, QString::fromStdString(comment.text));
            }
        }
    } else if (column == grid::CommentColumn) {
        label(2, 22, QString::fromStdString(text(commentCell(p, row))));
    }
    // The dotted focus frame is inset by half a pixel on the top and left and by one pixel on the
    // bottom and right, so it stays inside the cell borders at any scale.
    if (flags.focused && !running) {
        painter.setPen(QPen(ink().text, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0.5, 0.5, -1, -1));
    }
}

} // namespace ladder
