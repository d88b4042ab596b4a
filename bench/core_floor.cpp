// SPDX-License-Identifier: MIT
// The least a Qt program costs to start and end: a QCoreApplication and nothing else. The
// floor that convert.sh measures `prismal --convert` against.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    const QCoreApplication app(argc, argv);
    std::puts("floor");
    return 0;
}
