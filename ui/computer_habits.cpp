/*
 * Keeps per-computer preferences in QSettings and connects them to the main window. The recent
 * list is read and written through recentFilesFrom, so each load and store is filtered the same
 * way. A private menu under File shows that list and adds the current file after each change that
 * is not an edit. A private event filter on the main window takes a single dropped .ldr file and
 * opens it after the drop ends, only while Open is usable. The remaining functions store the
 * window geometry and the language for new projects, which is also applied to an untouched first
 * project.
 */
#include "ui/computer_habits.h"

#include "editing/recent_files.h"
#include "model/workfile.h"
#include "ui/document_signals.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

namespace ladder {
namespace {

// Settings keys; the recent list, the window geometry and the new-project language each live under
// their own key.
const QString kRecentKey = QStringLiteral("files/recent");
const QString kPlaceKey = QStringLiteral("window/mainPlace");
const QString kEnglishKey = QStringLiteral("newProjects/english");

QString qtext(const BiText& text, Language language) {
    return QString::fromStdString(text.in(language));
}

std::vector<std::string> toStd(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list) {
        out.push_back(s.toStdString());
    }
    return out;
}

QStringList toQt(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& s : list) {
        out << QString::fromStdString(s);
    }
    return out;
}

// The eight entries of the menu exist once and are only shown, hidden and renamed: the simulation
// and the secondary windows remember the File menu's entries while they run.
class RecentFilesMenu final : public QMenu {
  public:
    RecentFilesMenu(TMainForm& main, QMenu* parent) : QMenu(parent), main_(main) {
        setObjectName(QStringLiteral("RecentFilesMenu"));
        menuAction()->setObjectName(QStringLiteral("RecentFilesItem"));
        // kRecentFileLimit entries are created once; refresh only shows, hides and renames them.
        for (std::size_t i = 0; i < kRecentFileLimit; ++i) {
            QAction* entry = addAction(QString());
            entry->setObjectName(QStringLiteral("RecentFileItem") + QString::number(i + 1));
            // Each entry carries its path in data(); an entry with no data opens nothing.
            connect(entry, &QAction::triggered, this, [this, entry] { open(entry->data().toString()); });
            entries_.push_back(entry);
        }
        none_ = addAction(QString());
        none_->setObjectName(QStringLiteral("NoRecentFileItem"));
        none_->setEnabled(false);
        connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
        connect(&main, &TMainForm::languageUpdated, this, &RecentFilesMenu::refresh);
        // A file opened or saved joins the list once the command is over: an example opened as an
        // untitled copy has lost its name by then.
        connect(main.documentSignals(), &DocumentSignals::changed, this, [this](ChangeKind kind, BlockSet) {
            // Opening, saving or starting a project is followed by noteOpenFile, which then skips
            // a document that has no name.
            if (kind != ChangeKind::Edited) {
                QTimer::singleShot(0, this, &RecentFilesMenu::noteOpenFile);
            }
        });
        refresh();
    }

    void refresh() {
        const Language language = main_.document().language();
        menuAction()->setText(qtext({"Recent &Files", "Son &Dosyalar"}, language));
        none_->setText(qtext({"(none)", "(yok)"}, language));
        // The stored list is read again each time the menu is about to show.
        const QStringList files = storedRecentFiles();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            QAction* entry = entries_[i];
            // With three stored files, entries 1 to 3 show, 4 to 8 hide, and "(none)" hides.
            const bool used = static_cast<qsizetype>(i) < files.size();
            entry->setVisible(used);
            if (used) {
                const QString& path = files[static_cast<qsizetype>(i)];
                entry->setText(QString::fromStdString(recentFileCaption(i, path.toStdString())));
                entry->setData(path);
                entry->setToolTip(path);
                entry->setStatusTip(path);
            }
        }
        none_->setVisible(files.isEmpty());
    }

  private:
    void open(const QString& path) {
        if (path.isEmpty()) {
            return;
        }
        if (!QFileInfo::exists(path)) {
            // The missing-file message; the open project stays as it is.
            OpenLadderFile(main_.document(), path.toStdString(), main_.dialogs());
            // The vanished file is removed from the stored list and the menu redrawn, so its entry
            // disappears at once.
            storeRecentFiles(toQt(withoutRecentFile(toStd(storedRecentFiles()), path.toStdString())));
            refresh();
            return;
        }
        main_.openWorkFile(path.toStdString());
    }

    void noteOpenFile() {
        const std::string& name = main_.document().fileName();
        if (name.empty()) {
            return;
        }
        // Stored as an absolute path so the entry opens the same file whatever the working
        // directory is later.
        const QString path = QFileInfo(QString::fromStdString(name)).absoluteFilePath();
        storeRecentFiles(toQt(withRecentFile(toStd(storedRecentFiles()), path.toStdString())));
        refresh();
    }

    TMainForm& main_;
    std::vector<QAction*> entries_;
    QAction* none_ = nullptr;
};

// Takes drags and drops of one work file while "Open" could run.
class WorkFileDrops final : public QObject {
  public:
    explicit WorkFileDrops(TMainForm& main) : QObject(&main), main_(main) {}

  protected:
    // Only drag events are handled; returning true for a refused drag keeps the main window from
    // handling it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
            event->type() != QEvent::Drop) {
            return false;
        }
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = droppedFile(drop->mimeData());
        // An ignored drag enter or move shows the drop as refused.
        if (file.isEmpty() || !openAllowed()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            // After the drop has ended: the unsaved-data question must not run inside it.
            QTimer::singleShot(0, &main_, [main = QPointer<TMainForm>(&main_), file] {
                // The QPointer becomes null if the main window was destroyed before the queued
                // call runs, and then nothing opens.
                if (main != nullptr) {
                    main->openWorkFile(file.toStdString());
                }
            });
        }
        return true;
    }

  private:
    static QString droppedFile(const QMimeData* mime) {
        if (mime == nullptr || !mime->hasUrls()) {
            return {};
        }
        QStringList files;
        for (const QUrl& url : mime->urls()) {
            // A non-local URL becomes an empty name, so any remote URL fails the check, and a
            // local file together with a remote one counts as two.
            files << (url.isLocalFile() ? url.toLocalFile() : QString());
        }
        return isDroppableWorkFile(files) ? files.front() : QString();
    }

    bool openAllowed() const {
        // Open must exist and be enabled, and no inert main window, transfer or simulation may be
        // in progress.
        QAction* open = main_.action(QStringLiteral("FileOpenItem"));
        return open != nullptr && open->isEnabled() && !main_.mainFormInert() && !main_.transferRunning() &&
               !main_.simulationRunning();
    }

    TMainForm& main_;
};

} // namespace

QStringList storedRecentFiles() {
    // The list is filtered on reading as well as on storing, so a hand-edited settings file is
    // checked too.
    return toQt(recentFilesFrom(toStd(QSettings().value(kRecentKey).toStringList())));
}

void storeRecentFiles(const QStringList& files) {
    QSettings().setValue(kRecentKey, toQt(recentFilesFrom(toStd(files))));
}

QMenu* installRecentFiles(TMainForm& main) {
    // The menu is inserted just before the Save entry of the File menu.
    QMenu* file = main.action(QStringLiteral("FileMenuItem"))->menu();
    auto* recent = new RecentFilesMenu(main, file);
    file->insertMenu(main.action(QStringLiteral("FileSaveItem")), recent);
    return recent;
}

bool isDroppableWorkFile(const QStringList& localFiles) {
    // "a.LDR" is accepted; "a.ldr.bak", an empty name and two files are refused.
    return localFiles.size() == 1 && !localFiles.front().isEmpty() &&
           localFiles.front().endsWith(QStringLiteral(".ldr"), Qt::CaseInsensitive);
}

void acceptDroppedWorkFiles(TMainForm& main) {
    main.setAcceptDrops(true);
    // The filter is parented to the main window and goes with it.
    main.installEventFilter(new WorkFileDrops(main));
}

bool restoreMainWindowPlace(QWidget& window) {
    const QByteArray place = QSettings().value(kPlaceKey).toByteArray();
    // An empty or rejected stored geometry returns false and leaves the window as it is.
    return !place.isEmpty() && window.restoreGeometry(place);
}

void rememberMainWindowPlace(const QWidget& window) {
    QSettings().setValue(kPlaceKey, window.saveGeometry());
}

Language storedNewProjectLanguage() {
    // With nothing stored the default false gives Turkish.
    return QSettings().value(kEnglishKey, false).toBool() ? Language::English : Language::Turkish;
}

void installNewProjectLanguage(TMainForm& main) {
    ProjectDocument& doc = main.document();
    doc.setNewProjectLanguage(storedNewProjectLanguage());
    // The first project of the run, untouched, follows the choice; a project in use never does.
    if (doc.fileName().empty() && !doc.ProjectDiffersFromSnapshot() &&
        doc.language() != doc.newProjectLanguage()) {
        // Replaced only when there is no file name, no change since the snapshot and the language
        // differs.
        doc.newProject();
    }

    QMenu* language = main.action(QStringLiteral("LanguageMenu"))->menu();
    language->addSeparator();
    auto* entry = language->addAction(QString());
    entry->setObjectName(QStringLiteral("NewProjectsInEnglishItem"));
    entry->setCheckable(true);
    entry->setChecked(doc.newProjectLanguage() == Language::English);
    // Only the stored choice and the document's new-project language change; the open project
    // keeps its language.
    QObject::connect(entry, &QAction::toggled, &main, [&doc](bool english) {
        QSettings().setValue(kEnglishKey, english);
        doc.setNewProjectLanguage(english ? Language::English : Language::Turkish);
    });
    const auto caption = [&doc, entry] {
        entry->setText(qtext({"New projects in English", "Yeni projeler İngilizce"}, doc.language()));
    };
    caption();
    // Renamed whenever the main window's language changes; the connection goes away with the
    // entry.
    QObject::connect(&main, &TMainForm::languageUpdated, entry, caption);
}

void installComputerHabits(TMainForm& main) {
    installRecentFiles(main);
    acceptDroppedWorkFiles(main);
    installNewProjectLanguage(main);
}

} // namespace ladder
