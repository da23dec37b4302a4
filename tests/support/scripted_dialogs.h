#pragma once
// A UserDialogs double: records every message and answers questions from a script.

#include "model/messages.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ladder::testing {

class ScriptedDialogs final : public UserDialogs {
  public:
    // Answers for Yes/No questions, in order; when they run out, the default button answers.
    std::deque<bool> answers;
    // Answers for text questions, in order; nullopt stands for Cancel.
    std::deque<std::optional<std::string>> textAnswers;

    std::vector<MessageRequest> shown;

    bool showMessage(const MessageRequest& request) override {
        shown.push_back(request);
        if (!answers.empty()) {
            const bool a = answers.front();
            answers.pop_front();
            return a;
        }
        return request.defaultButton == DefaultButton::First;
    }

    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& initial) override {
        if (textAnswers.empty()) {
            return initial;
        }
        auto a = textAnswers.front();
        textAnswers.pop_front();
        return a;
    }

    // English texts of everything shown, for compact assertions.
    std::vector<std::string> englishTexts() const {
        std::vector<std::string> texts;
        for (const MessageRequest& m : shown) {
            texts.push_back(m.text.en);
        }
        return texts;
    }
};

} // namespace ladder::testing
