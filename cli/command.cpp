#include "cli/command.h"

#include "model/document.h"
#include "model/file_io.h"

#include <istream>
#include <ostream>
#include <random>

namespace ladder::cli {

namespace {

// The option a word names ("--port=x" names "--port"), under its one spelling.
std::string optionName(const std::string& word) {
    // Only a word starting with "--" is cut at "=": "--port=/dev/x" gives "--port". A word without
    // "=" makes find return npos, so substr keeps all of it. A short word such as "-o=x" is never
    // split; it keeps its whole spelling as its name and is refused as unknown. Mapping "--output"
    // to "-o" makes both spellings land on one map key.
    const std::string name = word.rfind("--", 0) == 0 ? word.substr(0, word.find('=')) : word;
    return name == "--output" ? "-o" : name;
}

// A lone "-" (size 1) and "-" followed by a digit ("-0005") are not options, so they stay
// positional. "--" passes this test (its second character is '-'), which is how it reaches the
// end-of-options check.
bool looksLikeOption(const std::string& word) {
    return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

} // namespace

// Walks the words once. A value option without "=" consumes the next word by advancing i, so that
// word is never examined itself: "--port -" gives "--port" the value "-". After "--", every later
// word is positional, a second "--" included.
Arguments::Arguments(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flagOptions) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (optionsEnded || !looksLikeOption(w)) {
            positional_.push_back(w);
            continue;
        }
        if (w == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string name = optionName(w);
        // Only the long spelling can carry a value after "=", so equals stays npos for any short
        // word.
        const std::size_t equals = w.rfind("--", 0) == 0 ? w.find('=') : std::string::npos;
        if (valueOptions.count(name)) {
            if (equals != std::string::npos) {
                // The text after the first "=" is the value: "--answers=yes,no" gives "yes,no",
                // and "--port=" gives an empty value. A repeated option overwrites the earlier
                // one, so the last occurrence wins.
                options_[name] = w.substr(equals + 1);
            } else if (i + 1 < words.size()) {
                // The following word is taken whatever it looks like, even "-h" or "--".
                options_[name] = words[++i];
            } else {
                throw UsageError{w + " needs a value"};
            }
        } else if (flagOptions.count(name)) {
            if (equals != std::string::npos) {
                throw UsageError{name + " takes no value"};
            }
            // A flag is stored with an empty value. has() reports it, and value() returns "" for
            // it.
            options_[name] = "";
        } else {
            throw UsageError{"unknown option " + w};
        }
    }
}

// Scans without the flag set and never throws, so "--help" is found even beside options the
// command would refuse. A value option written without "=" skips its next word: in "--out -h",
// "-h" is the output prefix, not a request for help.
bool Arguments::asksForHelp(const std::vector<std::string>& words,
                            const std::set<std::string>& valueOptions) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--") {
            return false;
        }
        if (w == "-h" || w == "--help") {
            return true;
        }
        if (valueOptions.count(optionName(w)) && w.find('=') == std::string::npos) {
            ++i; // its value, whatever it reads
        }
    }
    return false;
}

// Returns a copy of the stored text. It is nullopt only when the option was never given, and ""
// for a flag.
std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto it = options_.find(option);
    return it == options_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

namespace {
// The return after the switch covers a value outside the three listed kinds.
const char* kindWord(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return "warning";
    case MessageKind::Error:
        return "error";
    case MessageKind::Information:
        return "information";
    }
    return "message";
}
} // namespace

// A request is a question when it offers Yes, No or Cancel and does not offer OK. Yes|No is a
// question; OK alone or OK|Cancel prints as a plain kind line and returns true.
bool ConsoleDialogs::showMessage(const MessageRequest& request) {
    const std::string& text = request.text.in(language_);
    const bool isQuestion = (request.buttons & (buttons::Yes | buttons::No | buttons::Cancel)) != 0 &&
                            (request.buttons & buttons::OK) != buttons::OK;
    if (!isQuestion) {
        err_ << kindWord(request.kind) << ": " << text << "\n";
        return true;
    }
    err_ << "question: " << text << "\n";
    // Queued answers are used front first, in the order setAnswers gave them. Once the queue is
    // empty, each later question takes its default: Yes only when the first button is the default.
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

// Never reads any input. The initial text is echoed as the default answer and returned unchanged.
std::optional<std::string> ConsoleDialogs::askText(const BiText& title, const BiText& prompt,
                                                   const std::string& initial) {
    err_ << "question: " << title.in(language_) << ": " << prompt.in(language_) << "\n";
    err_ << "answer: " << initial << " (default)\n";
    return initial;
}

namespace {

// -1 marks a character that is not a hexadecimal digit; seedSource refuses the seed when it sees
// it.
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

// Each pair of digits becomes one byte, high digit first: "A1" gives 10*16+1 = 161, "ff" gives
// 255. Exactly 20 characters give ten bytes. A shorter or longer seed, or one with a non-hex
// character, is a usage error. Without --seed, the system's random source is used.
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

// With "state FILE insert a 5 OUT.ldr -o X.ldr", index 4 exists and -o is set, so the output is
// refused as given twice. With neither, it is refused as missing. Otherwise whichever is present
// is returned.
std::string outputName(const Arguments& args, std::size_t index) {
    const auto option = args.value("-o");
    const bool positional = args.positional().size() > index;
    if (option && positional) {
        throw UsageError{"the output is given twice: -o " + *option + " and " + args.positional()[index]};
    }
    if (!option && !positional) {
        throw UsageError{"missing the output: -o OUT.ldr"};
    }
    return option ? *option : args.positional()[index];
}

// For a command with four inputs, this is 4 words when -o is given and 5 when OUT comes as the
// older positional word.
std::size_t positionalWithOutput(const Arguments& args, std::size_t inputs) {
    return args.value("-o") ? inputs : inputs + 1;
}

namespace {
// A work file is some hundred kilobytes; standard input beyond this is not one.
constexpr std::size_t kLargestInput = 16 * 1024 * 1024;
} // namespace

// bytes is cleared first, so it holds only the new input. For a file name, the limit and the error
// text are readWholeFile's. For "-", standard input is read in 64 KiB chunks until end of stream.
std::optional<std::string> readInput(CommandContext& c, const std::string& name, std::size_t maxBytes,
                                     std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (name != "-") {
        if (const auto failure = readWholeFile(name, bytes, maxBytes)) {
            return failure->text;
        }
        return std::nullopt;
    }
    char buffer[65536];
    // A read that hits end of stream fails but still reports what it got in gcount. For 70000
    // bytes, the first read takes 65536, the second fails with gcount 4464 and those bytes are
    // appended, and the third gets 0 and ends the loop.
    while (c.in.read(buffer, sizeof buffer) || c.in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + c.in.gcount());
        // The size is checked after each chunk, so oversized input is dropped after at most one
        // chunk past the limit, and bytes is left empty.
        if (bytes.size() > maxBytes) {
            bytes.clear();
            return "larger than " + std::to_string(maxBytes) + " bytes";
        }
    }
    return std::nullopt;
}

// Any name but "-" goes to OpenLadderFile. For "-", input beyond kLargestInput is reported as one
// error message and the outcome is Failed.
LoadOutcome openProject(CommandContext& c, const std::string& name, ProjectDocument& doc, UserDialogs& ui) {
    if (name != "-") {
        return OpenLadderFile(doc, name, ui);
    }
    std::vector<std::uint8_t> bytes;
    if (readInput(c, name, kLargestInput, bytes)) {
        ShowMessageBox(ui,
                       BiText{"standard input: larger than any work file",
                              "standart girdi: hiçbir çalışma dosyası bu kadar büyük değil"},
                       MessageKind::Error);
        return LoadOutcome::Failed;
    }
    LoadResult result = parseWorkFile(bytes, doc.project());
    // The document is replaced only on Loaded or Converted. The parser's messages are shown
    // afterwards whatever the outcome.
    if (result.outcome == LoadOutcome::Loaded || result.outcome == LoadOutcome::Converted) {
        // Read from a pipe, the project has no file name: "Save" would ask for one.
        doc.replaceWithLoaded(std::move(result.project), std::string());
    }
    for (const MessageRequest& m : result.messages) {
        ui.showMessage(m);
    }
    return result.outcome;
}

// A file name is saved as V2.4 through SaveFile, with the context's dialogs and the given random
// source.
bool saveProject(CommandContext& c, ProjectDocument& doc, const std::string& name, RandomSource& random) {
    if (name != "-") {
        WorkFileServices services{c.dialogs, random};
        return SaveFile(doc, name, kFileVersionV24, services);
    }
    // For "-", one byte is drawn from random for each byte of the seed. The V2.4 work file is then
    // built in memory and written to c.out in a single call.
    Seed seed{};
    for (std::uint8_t& b : seed) {
        b = random.nextByte();
    }
    const std::vector<std::uint8_t> bytes = buildWorkFile(doc.project(), kFileVersionV24, seed);
    c.out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the state check makes buffered bytes reach the underlying buffer, so a
    // failed write shows in the stream's state here instead of later.
    c.out.flush();
    if (!c.out) {
        ShowMessageBox(c.dialogs,
                       BiText{"standard output: the work file could not be written",
                              "standart çıktı: çalışma dosyası yazılamadı"},
                       MessageKind::Error);
        return false;
    }
    return true;
}

} // namespace ladder::cli
