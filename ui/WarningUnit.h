#pragma once
// The warnings window and the blinking warning panel of the main window.

#include "model/bitext.h"
#include "ui/child_form.h"

#include <QLabel>

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace ladder {

class TWarningForm : public TChildForm {
    Q_OBJECT
  public:
    TWarningForm(std::function<Language()> language, QWidget* parent = nullptr);
    void setWarningList(const std::vector<std::string>& lines);
    QPlainTextEdit* memo() const { return WarningMemo; }
    // A double click on line `line` of the list (0-based): the warning it shows is activated.
    void activateLine(int line);

  signals:
    // Warning `index` (0-based, in list order) was double-clicked.
    void warningActivated(int index);

  protected:
    void showEvent(QShowEvent* event) override; // FormActivate: captions in the current language
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<Language()> language_;
    QPlainTextEdit* WarningMemo;
    QPushButton* DoneButton;
};

// The red panel that shows one word per second while warnings exist; a click reports clicked().
class WarningPanelLabel : public QLabel {
    Q_OBJECT
  public:
    explicit WarningPanelLabel(QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ladder
