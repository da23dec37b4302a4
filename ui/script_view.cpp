/*
 * Builds a dock window that shows a script's numbered lines, marks the one being executed and
 * collects what the script printed. setScript resets the lines, the output and the current line
 * together, so a new script must be set before setCurrentLine and appendOutput refer to it.
 * updateLanguage relabels only the title and the Stop button and remembers the language.
 */
#include "ui/script_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace ladder {

ScriptWindow::ScriptWindow(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("ScriptWindow"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    title_ = new QLabel(body);
    title_->setObjectName(QStringLiteral("ScriptNameLabel"));
    state_ = new QLabel(body);
    state_->setObjectName(QStringLiteral("ScriptStateLabel"));
    stop_ = new QPushButton(body);
    stop_->setObjectName(QStringLiteral("StopScriptButton"));
    stop_->setFocusPolicy(Qt::NoFocus);
    top->addWidget(title_);
    top->addStretch();
    top->addWidget(state_);
    top->addWidget(stop_);
    layout->addLayout(top);
    auto* split = new QSplitter(Qt::Vertical, body);
    lines_ = new QListWidget(split);
    lines_->setObjectName(QStringLiteral("ScriptLineList"));
    output_ = new QPlainTextEdit(split);
    output_->setObjectName(QStringLiteral("ScriptOutput"));
    output_->setReadOnly(true);
    // A fixed-width font keeps the right-aligned line numbers and the printed values in columns.
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    lines_->setFont(mono);
    output_->setFont(mono);
    layout->addWidget(split, 1);
    setWidget(body);
    // The title and the button text come only from updateLanguage, so it is called once here to
    // fill them.
    updateLanguage(Language::English);
}

void ScriptWindow::updateLanguage(Language language) {
    language_ = language;
    const bool en = language == Language::English;
    setWindowTitle(en ? QStringLiteral("Script") : QStringLiteral("Betik"));
    stop_->setText(en ? QStringLiteral("Stop") : QStringLiteral("Durdur"));
}

void ScriptWindow::setScript(const QString& name, const std::vector<std::string>& lines) {
    title_->setText(name);
    lines_->clear();
    int n = 0;
    for (const std::string& line : lines) {
        lines_->addItem(QStringLiteral("%1  %2").arg(++n, 3).arg(QString::fromStdString(line)));
    }
    output_->clear();
    current_ = 0;
}

void ScriptWindow::setCurrentLine(int line) {
    current_ = line;
    // Any line outside 1..count, 0 included, only clears the selection, while current_ still holds
    // the given value.
    if (line >= 1 && line <= lines_->count()) {
        lines_->setCurrentRow(line - 1);
        lines_->scrollToItem(lines_->item(line - 1));
    } else {
        lines_->clearSelection();
    }
}

void ScriptWindow::appendOutput(const std::string& text) {
    std::size_t at = 0;
    // The text is cut at each newline into separate lines: "a\n" ends with at = 2 and adds no
    // empty line, "a\n\nb" adds an empty middle line, and empty text adds nothing.
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        const QString line = QString::fromStdString(text.substr(at, end - at));
        at = end + 1;
        const bool bad = line.startsWith(QStringLiteral("expect failed")) ||
                         line.startsWith(QStringLiteral("until failed")) ||
                         line.startsWith(QStringLiteral("script line"));
        QTextCharFormat format;
        // The colour is chosen per line from its start, so only the failing or error lines are red
        // inside a mixed chunk.
        format.setForeground(bad ? QColor(Qt::red) : palette().color(QPalette::Text));
        QTextCursor cursor(output_->document());
        cursor.movePosition(QTextCursor::End);
        // A new block only follows existing text, so the first line does not sit under an empty
        // paragraph.
        if (!output_->document()->isEmpty()) {
            cursor.insertBlock();
        }
        cursor.insertText(line, format);
    }
    output_->ensureCursorVisible();
}

QString ScriptWindow::output() const {
    return output_->toPlainText();
}

void ScriptWindow::setState(const QString& state) {
    state_->setText(state);
}

} // namespace ladder
