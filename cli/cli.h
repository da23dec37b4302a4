#pragma once
// The headless command-line tool. Its commands live in this library so that tests run them in the
// same process; main.cpp only passes the arguments on.

#include <array>
#include <iosfwd>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace ladder::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // refused or failed (a failed save, a V2.2 refusal, ...)
inline constexpr int kExitUsage = 2;  // a usage error, or a file that did not load

// Standard output (or any descriptor) as a stream buffer that keeps the error of its first failed
// write, so that the failure can be named ("No space left on device", "Broken pipe").
class DescriptorOutput final : public std::streambuf {
  public:
    explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ~DescriptorOutput() override { sync(); }
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    int error() const { return error_; } // 0 while every write went through

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool drain();

    int fd_;
    int error_ = 0;
    std::array<char, 8192> buffer_{};
};

// Runs one command line (without the program name). Output goes to out, messages to err; "-" as
// a file to read reads in (std::cin for the first form). Output that cannot be written is
// reported ("error: the output cannot be written: ...", exit 1).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The general help ("ladder-cli --help") and a command's own ("ladder-cli help COMMAND"); the
// manual page is made from the same texts. nullopt for an unknown command.
std::string generalHelp();
std::optional<std::string> commandHelp(const std::string& command);

} // namespace ladder::cli
