/*
 * Keeps Qt's Turkish catalogue installed exactly while the project language is Turkish: apply
 * compares the wanted state with installed_, loads qtbase_tr from Qt's translations folder on
 * first need and reuses that translator afterwards. The destructor applies English so the
 * catalogue is removed before its translator goes with this object.
 */
#include "ui/qt_translations.h"

#include "ui/laddermain.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ladder {

QtTranslations::QtTranslations(QObject* parent) : QObject(parent) {}

QtTranslations::~QtTranslations() {
    apply(Language::English);
}

bool QtTranslations::apply(Language language) {
    const bool wanted = language == Language::Turkish;
    if (wanted == installed_) {
        return true;
    }
    if (!wanted) {
        QCoreApplication::removeTranslator(turkish_);
        installed_ = false;
        return true;
    }
    if (turkish_ == nullptr) {
        auto* translator = new QTranslator(this);
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // A failed load keeps nothing, so the next Turkish request tries again.
        if (!translator->load(QStringLiteral("qtbase_tr"), folder)) {
            delete translator;
            qWarning("qtbase_tr.qm not found in %s: Qt's dialogs stay in English", qPrintable(folder));
            return false;
        }
        turkish_ = translator;
    }
    installed_ = QCoreApplication::installTranslator(turkish_);
    return installed_;
}

QtTranslations* followProjectLanguage(TMainForm& main) {
    auto* translations = new QtTranslations(&main);
    const auto follow = [&main, translations] { translations->apply(main.document().language()); };
    follow();
    // follow runs once now and again on each languageUpdated.
    QObject::connect(&main, &TMainForm::languageUpdated, translations, follow);
    return translations;
}

} // namespace ladder
