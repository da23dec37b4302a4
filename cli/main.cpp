#include "cli/cli.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // A closed pipe is reported as a failed write (EPIPE) with a message, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    ladder::cli::DescriptorOutput standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ladder::cli::run(args, out, std::cerr);
}
