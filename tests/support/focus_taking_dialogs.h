#pragma once
// A UserDialogs double for widget tests: messages go to a ScriptedDialogs, and while takeFocus is
// set the focused widget first loses its focus as it does when a real message box opens.

#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace ladder::testing {

class FocusTakingDialogs final : public UserDialogs {
  public:
    explicit FocusTakingDialogs(ScriptedDialogs& scripted) : scripted_(scripted) {}

    bool takeFocus = false;

    bool showMessage(const MessageRequest& request) override {
        if (QWidget* w = QApplication::focusWidget(); takeFocus && w != nullptr) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(w, &out);
        }
        return scripted_.showMessage(request);
    }
    std::optional<std::string> askText(const BiText& title, const BiText& prompt,
                                       const std::string& initial) override {
        return scripted_.askText(title, prompt, initial);
    }

  private:
    ScriptedDialogs& scripted_;
};

} // namespace ladder::testing
