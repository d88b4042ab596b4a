// SPDX-License-Identifier: MIT
// Prismal's entry: the command line is read first, and its tasks that need no window end here,
// without the GUI libraries. Otherwise the windows' module is loaded and run.
#include "commandline.h"
#include "guientry.h"
#include "guiloader.h"
#include "standarddescriptors.h"

int main(int argc, char **argv)
{
    prismal::cli::ensureStandardDescriptors();
    const prismal::cli::Start start = prismal::cli::handleCommandLine(argc, argv);
    if (!start.runGui)
        return start.exitCode;
    if (!start.extractFile.empty())
        return prismal::startup::runExtract(argc, argv, start.extractFile.c_str(),
                                            start.extractColours, start.pickJson ? kPickJson : 0,
                                            start.paletteName.c_str());
    if (start.pick)
        return prismal::startup::runPick(argc, argv,
                                         (start.pickJson ? kPickJson : 0) |
                                             (start.pickCopy ? kPickCopy : 0) |
                                             (start.pickMultiple ? kPickMultiple : 0) |
                                             (start.contrastPick ? kPickContrast : 0) |
                                             (start.contrastSuggest ? kPickSuggest : 0) |
                                             ((start.contrastLevel + 1) << kPickLevelShift),
                                         start.paletteName.c_str());
    return prismal::startup::runWindows(argc, argv,
                                        (start.printOnExit ? kGuiPrintOnExit : 0) |
                                            (start.contrastWindow ? kGuiContrast : 0) |
                                            (start.composeWindow ? kGuiCompose : 0));
}
