// SPDX-License-Identifier: MIT
#include "detachedrun.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace prismal::startup {

int DetachedRun::s_report = -1;

std::optional<int> DetachedRun::split()
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::setsid(); // a closed terminal does not end it
        s_report = pipeEnds[1];
        return std::nullopt;
    }
    ::close(pipeEnds[1]);
    unsigned char code = 0;
    ssize_t got = 0;
    do {
        got = ::read(pipeEnds[0], &code, 1);
    } while (got < 0 && errno == EINTR);
    ::close(pipeEnds[0]);
    if (got == 1)
        return code;
    // It ended without a word: it has crashed. Its status says how.
    int status = 0;
    ::waitpid(child, &status, 0);
    std::fputs("prismal: the pick ended unexpectedly\n", stderr);
    return 1;
}

void DetachedRun::finished(int exitCode)
{
    if (s_report < 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing >= 0) {
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::dup2(nothing, stream);
        ::close(nothing);
    }
    const auto code = static_cast<unsigned char>(exitCode);
    ssize_t written = 0;
    do {
        written = ::write(s_report, &code, 1);
    } while (written < 0 && errno == EINTR);
    ::close(s_report);
    s_report = -1;
}

} // namespace prismal::startup
