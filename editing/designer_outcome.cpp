/*
 * ListeningDialogs passes each message and text question on to the wrapped UserDialogs, recording
 * whether an error or a notice went by. designerOutcome turns that record and the designer's
 * stored flag into an EditResult. chosenPosition reads a list editor's entry as a zero-based item
 * index.
 */
#include "editing/designer_outcome.h"

#include <charconv>

namespace ladder {

bool ListeningDialogs::showMessage(const MessageRequest& request) {
    // An error counts whatever its buttons; any other message counts as a notice only without a No
    // button, so a Yes/No question sets neither flag.
    if (request.kind == MessageKind::Error) {
        saidError_ = true;
    } else if ((request.buttons & buttons::No) == 0) {
        saidNotice_ = true;
    }
    return ui_.showMessage(request);
}

std::optional<std::string> ListeningDialogs::askText(const BiText& title, const BiText& prompt,
                                                     const std::string& initial) {
    return ui_.askText(title, prompt, initial);
}

EditResult designerOutcome(bool stored, const ListeningDialogs& said) {
    if (stored) {
        return {said.saidNotice() ? EditOutcome::Adjusted : EditOutcome::Stored, {}};
    }
    return {said.saidError() ? EditOutcome::Refused : EditOutcome::Unchanged, {}};
}

std::optional<int> chosenPosition(const CellEditor& editor, const std::string& input) {
    if (editor.kind != CellEditorKind::List || input.empty()) {
        return std::nullopt;
    }
    int position = -1;
    // The whole entry must be a decimal number: "2x" fails the end check and "-1" fails the sign
    // check; with four items, "3" is the last position and "4" gives nullopt.
    const auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), position);
    if (ec != std::errc() || end != input.data() + input.size() || position < 0 ||
        position >= static_cast<int>(editor.items.size())) {
        return std::nullopt;
    }
    return position;
}

} // namespace ladder
