#pragma once
// The window of a script played on the simulation panel: its lines with the one being executed
// marked, and what it printed (values shown, failed expectations in red, the error that stopped it).

#include "model/bitext.h"

#include <QDockWidget>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ladder {

class ScriptWindow : public QDockWidget {
    Q_OBJECT
  public:
    explicit ScriptWindow(QWidget* parent = nullptr);
    void updateLanguage(Language language);

    // A new script: its name and lines; the output is cleared.
    void setScript(const QString& name, const std::vector<std::string>& lines);
    // The line being executed (1-based; 0 none).
    void setCurrentLine(int line);
    int currentLine() const { return current_; }
    // Adds what the script printed; lines of failed expectations and errors are drawn red.
    void appendOutput(const std::string& text);
    QString output() const;
    // "Playing", "Finished: 2 expectations failed", ...
    void setState(const QString& state);
    QPushButton* stopButton() const { return stop_; }

  private:
    QLabel* title_ = nullptr;
    QLabel* state_ = nullptr;
    QListWidget* lines_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QPushButton* stop_ = nullptr;
    Language language_ = Language::English;
    int current_ = 0;
};

} // namespace ladder
