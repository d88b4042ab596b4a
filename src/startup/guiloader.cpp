// SPDX-License-Identifier: MIT
#include "guiloader.h"

#include "guientry.h"

#include <array>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace prismal::startup {

namespace {

std::filesystem::path programDirectory()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// Loads the module and finds the named entry; nullptr, with a line on stderr, when it cannot.
void *moduleEntry(const char *name)
{
    const std::filesystem::path here = programDirectory();
    if (here.empty()) {
        std::fputs("prismal: cannot find where the program lives (/proc is needed)\n", stderr);
        return nullptr;
    }
    // Installed: the module's own folder, found from the program's. Built: beside the program.
    const std::array<std::filesystem::path, 2> candidates{
        here / PRISMAL_GUI_MODULE_DIR / PRISMAL_GUI_MODULE,
        here / PRISMAL_GUI_MODULE,
    };
    std::string errors;
    for (const auto &candidate : candidates) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error))
            continue;
        void *module = ::dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!module) {
            errors = ::dlerror();
            break;
        }
        // The module stays loaded until the process ends: Qt's and our static objects in it
        // are destroyed at exit.
        void *entry = ::dlsym(module, name);
        if (!entry) {
            errors = ::dlerror();
            break;
        }
        return entry;
    }
    if (errors.empty())
        errors = "not found next to " + here.string();
    std::fprintf(stderr, "prismal: the windows could not be loaded (%s): %s\n", PRISMAL_GUI_MODULE,
                 errors.c_str());
    return nullptr;
}

} // namespace

int runWindows(int argc, char **argv, int flags)
{
    const auto entry = reinterpret_cast<decltype(&prismal_gui_main)>(moduleEntry(kGuiEntryName));
    return entry ? entry(argc, argv, flags) : 1;
}

int runPick(int argc, char **argv, int flags, const char *palette)
{
    const auto entry =
        reinterpret_cast<decltype(&prismal_gui_pick)>(moduleEntry(kGuiPickEntryName));
    return entry ? entry(argc, argv, flags, palette) : 1;
}

int runExtract(int argc, char **argv, const char *file, int colours, int flags, const char *palette)
{
    const auto entry =
        reinterpret_cast<decltype(&prismal_gui_extract)>(moduleEntry(kGuiExtractEntryName));
    return entry ? entry(argc, argv, file, colours, flags, palette) : 1;
}

} // namespace prismal::startup
