#pragma once
// The one reusable message window: a kind picture, the word-wrapped text and two buttons. It is
// the editor's implementation of the core's message interface, and asks text questions too.

#include "model/messages.h"

#include <QDialog>
#include <QRect>

#include <functional>

class QLabel;
class QPushButton;

namespace ladder {

class TLadderInformationForm : public QDialog, public UserDialogs {
    Q_OBJECT
  public:
    // language: the project's current language, asked each time a box opens.
    explicit TLadderInformationForm(std::function<Language()> language, QWidget* parent = nullptr);

    bool showMessage(const MessageRequest& request) override;
    std::optional<std::string> askText(const BiText& title, const BiText& prompt,
                                       const std::string& initial) override;

    // Fills the window for a request without running it (showMessage and the tests).
    void prepare(const MessageRequest& request);
    // Sizes the box so that its whole word-wrapped text shows, growing up to the work area.
    void fitTo(const QRect& workArea);
    QPushButton* firstButton() const { return first_; }
    QPushButton* secondButton() const { return second_; }
    QLabel* textLabel() const { return text_; }

  private:
    static constexpr int kNarrowestText = 360;
    std::function<Language()> language_;
    QLabel* picture_;
    QLabel* text_;
    QPushButton* first_;
    QPushButton* second_;
};

// A picture for each message kind, drawn in vector shapes.
QPixmap messageKindPicture(MessageKind kind, int size);

} // namespace ladder
