/*
 * Desktop conveniences built on Qt. The folder of the last file dialog is kept in QSettings under
 * one key, shared by the reading and the writing function. The user's guide is looked up on disk
 * and shown in a dialog that is built on first use behind the main window's UserGuideItem action,
 * which installUserGuide needs to exist. Input controls without an accessible name get one from
 * the label whose buddy they are, or from their object name split into words.
 */
#include "ui/desktop_habits.h"

#include "ui/laddermain.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ladder {
namespace {

// QSettings() with no arguments uses the application's organization and name, so the folder is
// stored per user and per application.
const QString kFolderKey = QStringLiteral("dialogs/lastFolder");

// "V12ScrollBar" -> "V12 Scroll Bar", "_0_10V_AnalogInputsGrid" -> "0 10V Analog Inputs Grid".
QString wordsOf(const QString& objectName) {
    // An underscore becomes a space, and a space goes before a capital only when the previous
    // character is lower case, so digits and runs of capitals stay joined to what follows. For
    // "_0_10V_AnalogInputsGrid" this gives " 0 10V Analog Inputs Grid", and simplified() trims the
    // leading space.
    QString words;
    for (qsizetype i = 0; i < objectName.size(); ++i) {
        const QChar c = objectName[i];
        if (c == QLatin1Char('_')) {
            words += QLatin1Char(' ');
            continue;
        }
        if (i > 0 && c.isUpper() && objectName[i - 1].isLower()) {
            words += QLatin1Char(' ');
        }
        words += c;
    }
    return words.simplified();
}

} // namespace

QString fileDialogFolder() {
    const QString folder = QSettings().value(kFolderKey).toString();
    // A stored folder that is empty or is no longer a directory falls back to the home folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void rememberFileDialogFolder(const QString& chosenFile) {
    // An empty name, as a cancelled dialog returns, leaves the stored folder as it was.
    if (!chosenFile.isEmpty()) {
        QSettings().setValue(kFolderKey, QFileInfo(chosenFile).absolutePath());
    }
}

QString userGuidePath(const QString& applicationDir) {
    // The installed copy, located relative to the program's folder (cleanPath resolves the ".."),
    // is tried before the source tree path fixed at build time through LADDER_SOURCE_DIR. The
    // first readable file is returned.
    const QStringList candidates = {
        QDir::cleanPath(applicationDir + QStringLiteral("/../share/ladder-editor/help/guide.md")),
        QStringLiteral(LADDER_SOURCE_DIR "/docs/guide.md")};
    for (const QString& path : candidates) {
        if (QFileInfo(path).isReadable()) {
            return path;
        }
    }
    return {};
}

void installUserGuide(TMainForm& main, const QString& applicationDir) {
    QAction* entry = main.action(QStringLiteral("UserGuideItem"));
    const QString path = userGuidePath(applicationDir);
    entry->setEnabled(!path.isEmpty());
    // path is captured by value, so the path found at install time is used for every showing; with
    // no guide the entry stays disabled and does not trigger.
    QObject::connect(entry, &QAction::triggered, &main, [&main, path] {
        // The dialog is looked up by object name among the main window's children, so it is built
        // once and reused. The title is set on each showing, so it follows a change of language.
        auto* window = main.findChild<QDialog*>(QStringLiteral("UserGuideForm"));
        if (window == nullptr) {
            window = new QDialog(&main);
            window->setObjectName(QStringLiteral("UserGuideForm"));
            window->resize(900, 700);
            auto* text = new QTextBrowser(window);
            text->setObjectName(QStringLiteral("UserGuideBrowser"));
            text->setAccessibleName(QStringLiteral("User's Guide"));
            text->setOpenExternalLinks(true);
            // Markdown, with the pictures beside it.
            text->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
            auto* layout = new QVBoxLayout(window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(text);
        }
        window->setWindowTitle(main.document().language() == Language::English
                                   ? QStringLiteral("User's Guide")
                                   : QStringLiteral("Kullanım Kılavuzu"));
        window->show();
        window->raise();
    });
}

void nameControlsForAccessibility(QWidget* root) {
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Only scroll areas, sliders, line edits, combo boxes and spin boxes count as controls.
        // Any of them that already has an accessible name is left as it is.
        const bool control = qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w);
        if (!control || !w->accessibleName().isEmpty()) {
            continue;
        }
        // A line edit inside a combo box or a spin box is named with its owner.
        if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                                            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))) {
            continue;
        }
        QString name;
        // The first label whose buddy is this control supplies the name, with its '&' mnemonic
        // markers removed and its spaces collapsed.
        for (QLabel* label : widgets.isEmpty() ? QList<QLabel*>{} : root->findChildren<QLabel*>()) {
            if (label->buddy() == w) {
                name = label->text().remove(QLatin1Char('&')).simplified();
                break;
            }
        }
        if (name.isEmpty()) {
            name = wordsOf(w->objectName());
        }
        // A control with neither a buddy label nor an object name stays unnamed.
        if (!name.isEmpty()) {
            w->setAccessibleName(name);
        }
    }
}

} // namespace ladder
