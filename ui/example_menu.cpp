/*
 * Builds the File menu's example sub-menu. exampleFolders names the candidate folders, and
 * findExamples returns the .ldr files of the first folder that has any. installExampleMenu adds
 * one action per file; each action opens its file through the main window and then drops the
 * document's file name. The sub-menu's caption follows the document language and is set again on
 * every languageUpdated signal.
 */
#include "ui/example_menu.h"

#include "ui/laddermain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace ladder {

QStringList exampleFolders(const QString& applicationDir) {
    // The installed folder comes first, so when it holds examples the build tree's folder is never
    // read.
    return {QDir::cleanPath(applicationDir + QStringLiteral("/../share/ladder-editor/examples")),
            QDir::cleanPath(applicationDir + QStringLiteral("/../examples"))};
}

QStringList findExamples(const QString& applicationDir) {
    for (const QString& folder : exampleFolders(applicationDir)) {
        const QDir dir(folder);
        const QFileInfoList files =
            dir.entryInfoList({QStringLiteral("*.ldr"), QStringLiteral("*.LDR")},
                              QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        // A missing or empty folder yields no files, and the search moves on to the next folder;
        // if neither folder has files, the result is an empty list.
        if (!files.isEmpty()) {
            QStringList paths;
            for (const QFileInfo& f : files) {
                paths << f.absoluteFilePath();
            }
            return paths;
        }
    }
    return {};
}

QMenu* installExampleMenu(TMainForm& main, const QString& applicationDir) {
    QMenu* file = main.action(QStringLiteral("FileMenuItem"))->menu();
    auto* examples = new QMenu(file);
    examples->setObjectName(QStringLiteral("OpenExampleMenu"));
    examples->menuAction()->setObjectName(QStringLiteral("OpenExampleItem"));
    // Places the sub-menu just before the FileSaveItem action, which puts it after "Open".
    file->insertMenu(main.action(QStringLiteral("FileSaveItem")), examples);

    const QStringList paths = findExamples(applicationDir);
    for (const QString& path : paths) {
        QAction* entry = examples->addAction(QFileInfo(path).completeBaseName());
        QObject::connect(entry, &QAction::triggered, &main, [&main, path] {
            // An example opens as an untitled copy: "Save" asks where the user's
            // version goes instead of writing over the shipped file.
            const std::string name = path.toStdString();
            main.openWorkFile(name);
            // The name is forgotten only when the document now carries this example's path. If the
            // open was refused or failed, the document keeps its own name.
            if (main.document().fileName() == name) {
                main.document().forgetFileName();
            }
        });
    }
    examples->menuAction()->setEnabled(!paths.isEmpty());

    // The caption lambda is connected with examples as its context object, so the connection ends
    // when the sub-menu is destroyed.
    const auto caption = [&main, examples] {
        examples->menuAction()->setText(main.document().language() == Language::English
                                            ? QStringLiteral("Open E&xample")
                                            : QStringLiteral("&Örnek Aç"));
    };
    caption();
    QObject::connect(&main, &TMainForm::languageUpdated, examples, caption);
    return examples;
}

} // namespace ladder
