// SPDX-License-Identifier: MIT
// What the program says to a screen reader beyond names and values (announce()), recorded in
// order; offscreen, where Qt tells no screen reader anything. The Orca test in tests/orca hears
// the same through the real screen reader.
#pragma once

#include "screenreader.h"

#include <QStringList>
#include <QTest>

namespace testsupport {

class SpokenFocus
{
public:
    SpokenFocus()
    {
        said().clear();
        prismal::forms::setSpeechObserverForTesting(
            [](QWidget *, const QString &text) { said().append(text); });
    }
    ~SpokenFocus() { prismal::forms::setSpeechObserverForTesting({}); }
    SpokenFocus(const SpokenFocus &) = delete;
    SpokenFocus &operator=(const SpokenFocus &) = delete;

    static QStringList &said()
    {
        static QStringList all;
        return all;
    }
    // Waits until text has been said (true), or a while (false).
    static bool waitFor(const QString &text, int ms = 2000)
    {
        return QTest::qWaitFor([&] { return said().contains(text); }, ms);
    }
};

} // namespace testsupport
