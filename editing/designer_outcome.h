#pragma once
// The designers' edits say their own messages and ask their own questions while they store, and
// answer only whether they stored something. Listening to what they said on the way tells the
// grid protocol how an edit ended.

#include "editing/tables.h"
#include "model/messages.h"

#include <optional>
#include <string>

namespace ladder {

// Passes every message and question on to the user and remembers what was said.
class ListeningDialogs : public UserDialogs {
  public:
    explicit ListeningDialogs(UserDialogs& ui) : ui_(ui) {}

    bool showMessage(const MessageRequest& request) override;
    std::optional<std::string> askText(const BiText& title, const BiText& prompt,
                                       const std::string& initial) override;

    bool saidError() const { return saidError_; }
    // A warning or information with an OK button: questions do not count.
    bool saidNotice() const { return saidNotice_; }

  private:
    UserDialogs& ui_;
    bool saidError_ = false;
    bool saidNotice_ = false;
};

// How an edit that talked through `said` ended: stored (adjusted when it said a notice on the way:
// a limit moved, menu lines followed), refused when it said an error, unchanged otherwise (a toggle
// the rules keep, a question answered No, the same choice again). The message is empty: it has
// been said.
EditResult designerOutcome(bool stored, const ListeningDialogs& said);

// The list position an entry names for a list editor: nullopt when it is no number or outside the
// list.
std::optional<int> chosenPosition(const CellEditor& editor, const std::string& input);

} // namespace ladder
