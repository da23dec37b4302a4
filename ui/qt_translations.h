#pragma once
// Qt's own texts (the standard buttons, the file, print and input dialogs) in the project's language:
// Qt's Turkish catalogue is installed while the language is Turkish and removed for English.

#include "model/bitext.h"

#include <QObject>

class QTranslator;

namespace ladder {

class TMainForm;

class QtTranslations : public QObject {
  public:
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs the catalogue for Turkish and removes it for English. False when Turkish is wanted
    // but the catalogue cannot be loaded; Qt's texts then stay English.
    bool apply(Language language);
    bool turkishInstalled() const { return installed_; }

  private:
    QTranslator* turkish_ = nullptr; // loaded on first use
    bool installed_ = false;
};

// From now on Qt's texts follow the main window's language: at once and after every UpdateLanguage.
QtTranslations* followProjectLanguage(TMainForm& main);

} // namespace ladder
