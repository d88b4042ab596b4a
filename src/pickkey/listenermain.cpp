// SPDX-License-Identifier: MIT
// The pick key's resident listener, which `prismal --pick-key` becomes once it has read the
// settings: no toolkit at all, only libxcb or libdbus, so that it stays small while it waits.
#include "pickkeylistener.h"

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char **argv)
{
    prismal::pickkey::ListenerOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        long long milliseconds = 0;
        const bool number =
            std::from_chars(value.data(), value.data() + value.size(), milliseconds).ec ==
                std::errc() &&
            milliseconds > 0;
        if (name == "--program") {
            options.program = value;
        } else if (name == "--key") {
            options.key = value;
        } else if (name == "--note") {
            options.keyNote = value;
        } else if (name == "--portal-wait-ms" && number) {
            options.portalAnswer = std::chrono::milliseconds(milliseconds);
            options.portalUserChoice = options.portalAnswer;
        } else {
            std::fprintf(stderr, "prismal-pick-key: unknown option '%s'\n", argv[i]);
            return prismal::pickkey::kListenerUsage;
        }
    }
    if (argc % 2 == 0) {
        std::fputs("prismal-pick-key: every option needs a value\n", stderr);
        return prismal::pickkey::kListenerUsage;
    }
    return prismal::pickkey::runListener(options);
}
