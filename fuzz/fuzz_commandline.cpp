// SPDX-License-Identifier: MIT
// libFuzzer target over the command line's argument handling: the input, split at NUL bytes,
// is the arguments after the program's name. Whatever they are, the options are read and every
// task that needs no window is carried out (conversions, profiles, palettes, the history) with
// an exit code the program documents, and nothing aborts. It runs in folders of its own (HOME
// and the XDG folders) with no display, so that nothing of the user's is touched and no window
// opens; tools/fuzz closes its standard output and error (-close_fd_mask=3).
#include "commandline.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void ownFolders()
{
    static const bool done = [] {
        const char *tmp = std::getenv("TMPDIR");
        std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/prismal-fuzz-cli-XXXXXX";
        require(mkdtemp(base.data()) != nullptr);
        const std::string home(base);
        setenv("HOME", home.c_str(), 1);
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            setenv(name, (home + "/" + name).c_str(), 1);
        // No display, as on a server: the windows are refused before the toolkit starts.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            unsetenv(name);
        return true;
    }();
    require(done);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ownFolders();
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> arguments{"prismal"};
    for (std::size_t start = 0; start <= input.size() && arguments.size() < 16;) {
        const std::size_t nul = input.find('\0', start);
        const std::size_t end = nul == std::string_view::npos ? input.size() : nul;
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const prismal::cli::Start start =
        prismal::cli::handleCommandLine(static_cast<int>(arguments.size()), argv.data());
    // Windows only with a display, which this run has none of.
    require(!start.runGui);
    require(start.exitCode >= 0 && start.exitCode <= 4);
    return 0;
}
