#pragma once
// The Turkish About window.

#include "ui/AboutUnit.h"

namespace ladder {

class THakkindaForm : public AboutWindow {
    Q_OBJECT
  public:
    explicit THakkindaForm(QWidget* parent = nullptr) : AboutWindow(Language::Turkish, parent) {
        setObjectName(QStringLiteral("HakkindaForm"));
    }
};

} // namespace ladder
