#pragma once
// Messages to the user and questions. The core never opens a window: it reports through the
// UserDialogs interface, which the editor, the command-line tool and the tests each implement.

#include "model/bitext.h"

#include <optional>
#include <string>

namespace ladder {

enum class MessageKind { Warning = 0, Error = 1, Information = 2 };

// Button bits of a message box.
namespace buttons {
inline constexpr int Yes = 1, No = 2, OK = 4, Cancel = 8;
inline constexpr int YesNo = Yes | No;
} // namespace buttons

// Which of the two buttons has the focus when the box opens.
enum class DefaultButton { First, Second };

struct MessageRequest {
    BiText text;
    MessageKind kind = MessageKind::Information;
    int buttons = buttons::OK;
    DefaultButton defaultButton = DefaultButton::First;
};

class UserDialogs {
  public:
    virtual ~UserDialogs() = default;

    // Shows a modal box and waits until it is closed. Returns true for OK or Yes (the first
    // button), false for No or Cancel. The implementation shows the text in the language it uses.
    virtual bool showMessage(const MessageRequest& request) = 0;

    // A plain text-input question; nullopt when the user cancels.
    virtual std::optional<std::string> askText(const BiText& title, const BiText& prompt,
                                               const std::string& initial) = 0;
};

// The numbered message table (0..273). Numbers that no part of the program uses yet have no
// text; asking for one gives "?".
inline constexpr int kMessageCount = 274;
const BiText& Message(int number);
bool hasMessage(int number);

// Texts the program quotes without a number, kept by name beside the numbered table.
enum class NamedMessage {
    UnsavedDataNewWork,           // before "New"
    UnsavedDataExit,              // before closing the program
    ReviewWarningsBeforeDownload, // a download with warnings asks first
    // The state machine designer.
    StateInsertRefused,
    StateDeleteRefused,
    ResetStateOutputs,
    // The MODBUS settings and the special passwords.
    SlaveAddressRange,
    ResponseDelayRange,
    PasswordCharacters,
    CalibrationFrequencyRange, // a measured clock-out frequency outside the trimming range
    // The menu designer and the run-time screens editor.
    MenuInsertNotAllowed,
    MenuInsertQuestion,
    MenuDeleteQuestion,
    ReservedLevel3Password,
    ScreenDurationRange,
    FlashTimeRange,
    // The ladder editor's questions and search results.
    LastLineNotEmpty,  // before inserting a line when line 256 holds something
    LineWillBeDeleted, // before deleting a line
    ContactNotFound,   // a contact search found nothing
    CoilNotFound,      // a coil search found nothing
    // The clipboard of ladder lines.
    PasteLinesPastEnd,  // pasted lines would push lines that are not empty past line 256
    PasteDoesNotFit,    // a pasted rectangle leaves the grid or lands on cells of another kind
    ClipboardNotLadder, // followed by the reason
    // Printing: followed by the printer's name or the PDF file's path.
    PrintingFailed,
};
const BiText& Message(NamedMessage name);

bool ShowMessageByIndex(UserDialogs& ui, int number, MessageKind kind, int buttonSet = buttons::OK,
                        DefaultButton defaultButton = DefaultButton::First);
bool ShowMessageBox(UserDialogs& ui, const BiText& text, MessageKind kind, int buttonSet = buttons::OK,
                    DefaultButton defaultButton = DefaultButton::First);

// Titles of the message kinds ("Warning" / "Uyarı", ...) and captions of the buttons.
BiText messageKindTitle(MessageKind kind);
BiText buttonCaption(int button);

} // namespace ladder
