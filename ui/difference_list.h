#pragma once
// A window of report lines: the differences of a comparison, or what a read from a device could
// not decode. It shows a heading and the lines, in the project's language, and closes itself.

#include "model/bitext.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPlainTextEdit;

namespace ladder {

class DifferenceListForm final : public QDialog {
    Q_OBJECT
  public:
    DifferenceListForm(const BiText& title, const BiText& heading, std::vector<BiText> lines,
                       Language language, QWidget* parent);

    // The lines as shown, one per text line.
    QString shownText() const;

  private:
    QLabel* heading_;
    QPlainTextEdit* lines_;
};

// Shows the window (not modal, deleted when closed); returns it for tests.
DifferenceListForm* showDifferenceList(QWidget* parent, const BiText& title, const BiText& heading,
                                       std::vector<BiText> lines, Language language);

} // namespace ladder
