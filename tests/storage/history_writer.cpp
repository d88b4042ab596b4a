// SPDX-License-Identifier: MIT
// A stream of history saves for the crash and concurrency tests: adds the colours
// base + first … base + last, one save each, to the history file at PATH.
//   history_writer PATH BASE FIRST LAST CAPACITY
#include "historyfile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fputs("usage: history_writer PATH BASE FIRST LAST CAPACITY\n", stderr);
        return 2;
    }
    const prismal::HistoryFile file(QString::fromLocal8Bit(argv[1]));
    const int base = std::atoi(argv[2]);
    const int capacity = std::atoi(argv[5]);
    for (int i = std::atoi(argv[3]); i <= std::atoi(argv[4]); ++i) {
        const auto result = file.save(
            {prismal::historyop::Add{{base + i, prismal::ColourSource::Picker, i, false}}},
            capacity);
        if (!result.ok) {
            std::fprintf(stderr, "history_writer: %s\n", qPrintable(result.error));
            return 1;
        }
    }
    return 0;
}
