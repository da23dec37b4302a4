#pragma once
// The message interface of the picture programs: nobody sits at the screen, so a message box would
// wait for ever. Messages are printed instead (a picture run that meets one says so), questions
// answer Yes and a text prompt keeps its initial text.

#include "model/messages.h"

#include <cstdio>
#include <optional>
#include <string>

namespace ladder {

class ScreenshotDialogs final : public UserDialogs {
  public:
    bool showMessage(const MessageRequest& request) override {
        std::printf("message: %s\n", request.text.en.c_str());
        return true;
    }
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string& initial) override {
        return initial;
    }
};

} // namespace ladder
