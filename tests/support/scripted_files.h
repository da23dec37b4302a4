#pragma once
// The main window's file dialogs, answered from a list of names; an empty list answers Cancel.
// Every title asked is kept, so a test can tell which dialog was shown.

#include "ui/laddermain.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <string>

namespace ladder::testing {

class ScriptedFiles final : public FileChooser {
  public:
    std::deque<std::string> names;
    QStringList titles;
    std::optional<std::string> openFileName(QWidget*, const QString& title) override { return next(title); }
    std::optional<std::string> saveFileName(QWidget*, const QString& title) override { return next(title); }

  private:
    std::optional<std::string> next(const QString& title) {
        titles << title;
        if (names.empty()) {
            return std::nullopt;
        }
        std::string n = names.front();
        names.pop_front();
        return n;
    }
};

} // namespace ladder::testing
