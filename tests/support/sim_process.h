/*
 * Runs LADDER_CLI_PATH with the given arguments as a child whose standard output comes back
 * through a pipe: line() reads it one line at a time, stop() ends the child with SIGTERM and
 * returns its exit code, and the destructor kills a child still running with SIGKILL.
 */
#pragma once
// "ladder-cli device-sim" in a child process: its stdout read line by line, stopped with SIGTERM.
// LADDER_CLI_PATH names the program.

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ladder::testing {

class SimProcess {
  public:
    explicit SimProcess(const std::vector<std::string>& args) {
        int out[2];
        if (::pipe(out) != 0) {
            // Without the pipe no child starts and line() returns empty strings.
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            std::string program = LADDER_CLI_PATH;
            argv.push_back(program.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = ::fdopen(out[0], "r");
    }
    ~SimProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_) {
            std::fclose(out_);
        }
    }
    std::string line() {
        char buffer[512];
        if (!out_ || !std::fgets(buffer, sizeof buffer, out_)) {
            return {};
        }
        std::string s(buffer);
        if (!s.empty() && s.back() == '\n') {
            s.pop_back();
        }
        return s;
    }
    int stop() {
        int status = 0;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, &status, 0);
        // Cleared so the destructor does not signal or wait again.
        pid_ = -1;
        // -1 when the child did not exit normally, as when SIGTERM ended it unhandled.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
};

} // namespace ladder::testing
