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

  protected:
    void showEvent(QShowEvent* event) override; // FormActivate: captions in the current language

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
