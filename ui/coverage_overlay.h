#pragma once
// Coverage marks over the ladder grid: a frame around each contact that never conducted and each
// coil whose element never changed, drawn on a transparent layer over the grid's cells so that the
// grid's own painting stays as it is.

#include "sim/coverage.h"

#include <QColor>
#include <QWidget>

#include <vector>

namespace ladder {

class LadderGrid;

class CoverageOverlay : public QWidget {
    Q_OBJECT
  public:
    static inline const QColor kNeverConducted{255, 120, 0};
    static inline const QColor kNeverChanged{200, 0, 200};

    explicit CoverageOverlay(LadderGrid& grid);
    void setMarks(std::vector<sim::CoverageMark> marks);
    const std::vector<sim::CoverageMark>& marks() const { return marks_; }
    // The grid cell of a mark (contact column k is grid column 2k - 1, the coil 11).
    static int gridColumn(const sim::CoverageMark& mark);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    LadderGrid& grid_;
    std::vector<sim::CoverageMark> marks_;
};

} // namespace ladder
