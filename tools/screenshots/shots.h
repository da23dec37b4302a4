#pragma once
// What every family of pictures shares: a message interface nobody has to answer, the folder the
// pictures go to, the editor's main window over a fresh project, and the language switch.

#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"
#include "ui/laddermain.h"

#include <QSize>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace ladder::shots {

// Nobody sits at the screen, so a message box would wait for ever. Messages are printed instead (a
// picture run that meets one says so), questions answer Yes and a text prompt keeps its initial text.
class ScreenshotDialogs final : public UserDialogs {
  public:
    bool showMessage(const MessageRequest& request) override;
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& initial) override;
};

// A folder of pictures (made when missing) and whether every picture of the run got into it.
class PictureFolder {
  public:
    explicit PictureFolder(QString path);

    QString filePath(const QString& name) const;
    // The folder NAME inside this one, for a family of its own.
    PictureFolder subfolder(const QString& name) const;

    // Lets pending events run, grabs the widget and writes it as NAME (a .png name). Prints the
    // path written; one that cannot be written is said on stderr and makes the run fail.
    void save(QWidget& widget, const QString& name);
    // A step of the run that went wrong (an example not loaded, a control not found): said on
    // stderr, and the run fails.
    void fail(const QString& what);
    // Counts a result checked elsewhere (a subfolder's run): false fails this run as well.
    void expect(bool done);

    bool ok() const { return ok_; }

  private:
    QString path_;
    bool ok_ = true;
};

// Lets events run for about a tenth of a second: windows whose layouts settle over several passes
// (the state machine designer's grids) are drawn in their final shape.
void waitForLayouts();

inline constexpr Language kBothLanguages[] = {Language::English, Language::Turkish};

// "en" or "tr", as the pictures' names carry the language.
QString languageTag(Language language);

// Switches the project's language, as the Language menu does.
void setLanguage(ProjectDocument& doc, Language language);

// Runs the step with the project in English, then in Turkish; it stays in Turkish.
template <typename Step> void inBothLanguages(ProjectDocument& doc, Step step) {
    for (const Language language : kBothLanguages) {
        setLanguage(doc, language);
        step(language);
    }
}

// The editor's main window over a project of its own, answering through ScreenshotDialogs, shown
// at the given size. The project is taken as saved when it goes, so closing never asks.
struct Editor {
    ProjectDocument doc;
    ScreenshotDialogs dialogs;
    TMainForm main{doc, &dialogs};

    explicit Editor(QSize size = {1280, 800});
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Opens a child window on a record (-1: where it was), a parameter table window at the size
    // its contents want.
    void open(ChildForm id, int request, QWidget& window);
    // Opens a child window, saves a picture of it and closes it.
    void saveWindow(PictureFolder& out, ChildForm id, int request, QWidget& window, const QString& name);
};

} // namespace ladder::shots
