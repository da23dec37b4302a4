/*
 * Shared pieces for every picture family. PictureFolder keeps one ok flag that save, fail and
 * expect can only clear, so a run succeeds only if no step failed; a subfolder is a separate
 * PictureFolder whose flag reaches its parent only through expect. Editor shows the main window
 * when built and marks its document saved when destroyed. ScreenshotDialogs answers at once: it
 * prints a message's English text and returns true, and returns a prompt's initial text.
 */
#include "tools/screenshots/shots.h"

#include "ui/table_form.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace ladder::shots {

bool ScreenshotDialogs::showMessage(const MessageRequest& request) {
    std::printf("message: %s\n", request.text.en.c_str());
    return true;
}

std::optional<std::string> ScreenshotDialogs::askText(const BiText&, const BiText&,
                                                      const std::string& initial) {
    return initial;
}

PictureFolder::PictureFolder(QString path) : path_(std::move(path)) {
    QDir().mkpath(path_);
}

QString PictureFolder::filePath(const QString& name) const {
    return path_ + QLatin1Char('/') + name;
}

PictureFolder PictureFolder::subfolder(const QString& name) const {
    return PictureFolder(filePath(name));
}

void PictureFolder::save(QWidget& widget, const QString& name) {
    // Events already queued by earlier steps are handled first, so resizes and repaints they
    // caused show up in the grab.
    QApplication::processEvents();
    const QString path = filePath(name);
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ok_ = false;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void PictureFolder::fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    ok_ = false;
}

void PictureFolder::expect(bool done) {
    ok_ = ok_ && done;
}

void waitForLayouts() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

QString languageTag(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("tr");
}

void setLanguage(ProjectDocument& doc, Language language) {
    doc.edit(BlockSet::of({block::LanguageSelection}),
             [language](Project& p) { p.LanguageSelection = language == Language::English ? 0 : 1; });
}

Editor::Editor(QSize size) {
    main.resize(size);
    main.show();
}

Editor::~Editor() {
    doc.takeSavedSnapshot();
}

void Editor::open(ChildForm id, int request, QWidget& window) {
    main.openChildForm(id, request);
    // Only parameter table windows are shrunk or grown to their contents; other windows keep the
    // size they opened at.
    if (dynamic_cast<TTableForm*>(&window) != nullptr) {
        window.adjustSize();
        QApplication::processEvents();
    }
}

void Editor::saveWindow(PictureFolder& out, ChildForm id, int request, QWidget& window, const QString& name) {
    open(id, request, window);
    out.save(window, name);
    window.close();
}

} // namespace ladder::shots
