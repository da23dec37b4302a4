#include "cli/command.h"

#include <ostream>
#include <random>

namespace ladder::cli {

Arguments::Arguments(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flagOptions) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (valueOptions.count(w)) {
            if (i + 1 >= words.size()) {
                throw UsageError{w + " needs a value"};
            }
            options_[w] = words[++i];
        } else if (flagOptions.count(w)) {
            options_[w] = "";
        } else if (w.size() > 2 && w.rfind("--", 0) == 0) {
            throw UsageError{"unknown option " + w};
        } else {
            positional_.push_back(w); // also "-0005", a negative entry
        }
    }
}

std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto it = options_.find(option);
    return it == options_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

namespace {
const char* kindWord(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning: return "warning";
    case MessageKind::Error: return "error";
    case MessageKind::Information: return "information";
    }
    return "message";
}
} // namespace

bool ConsoleDialogs::showMessage(const MessageRequest& request) {
    const std::string& text = request.text.in(language_);
    const bool isQuestion = (request.buttons & (buttons::Yes | buttons::No | buttons::Cancel)) != 0 &&
                            (request.buttons & buttons::OK) != buttons::OK;
    if (!isQuestion) {
        err_ << kindWord(request.kind) << ": " << text << "\n";
        return true;
    }
    err_ << "question: " << text << "\n";
    if (!answers_.empty()) {
        const bool yes = answers_.front();
        answers_.pop_front();
        err_ << "answer: " << (yes ? "yes" : "no") << "\n";
        return yes;
    }
    const bool yes = request.defaultButton == DefaultButton::First;
    err_ << "answer: " << (yes ? "yes" : "no") << " (default)\n";
    return yes;
}

std::optional<std::string> ConsoleDialogs::askText(const BiText& title, const BiText& prompt,
                                                   const std::string& initial) {
    err_ << "question: " << title.in(language_) << ": " << prompt.in(language_) << "\n";
    err_ << "answer: " << initial << " (default)\n";
    return initial;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::unique_ptr<RandomSource> seedSource(const Arguments& args) {
    const auto seed = args.value("--seed");
    if (!seed) {
        return makeSystemRandomSource();
    }
    if (seed->size() != 20) {
        throw UsageError{"--seed takes 20 hexadecimal digits (ten bytes)"};
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < 20; i += 2) {
        const int hi = hexDigit((*seed)[i]);
        const int lo = hexDigit((*seed)[i + 1]);
        if (hi < 0 || lo < 0) {
            throw UsageError{"--seed takes 20 hexadecimal digits (ten bytes)"};
        }
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return std::make_unique<RepeatingRandomSource>(std::move(bytes));
}

} // namespace ladder::cli
