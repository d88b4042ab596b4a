// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace prismal::startup {

// A run that goes on after its command has returned (a pick that keeps serving the clipboard,
// as clipboard tools do). split() forks before the toolkit starts: the command's own process
// waits there until the other one reports how the command ends, and gets that exit code;
// the other one, in a session of its own, gets nothing and carries on. It writes the output,
// then calls finished(), which lets go of the terminal and the caller's pipes and ends the
// command; whatever it does afterwards, no one waits for it.
//
// Where the process cannot fork, split() gives nothing and the run stays in the foreground.
class DetachedRun
{
public:
    static std::optional<int> split();
    static void finished(int exitCode);

private:
    static int s_report;
};

} // namespace prismal::startup
