// SPDX-License-Identifier: MIT
#include "screenreader.h"

#include "screenreaderparts.h"

#include <QCoreApplication>

namespace prismal::forms {

void installScreenReaderSupport()
{
    static const bool installed = [] {
        if (QCoreApplication *application = QCoreApplication::instance()) {
            application->installEventFilter(detail::newMenuOpening(application));
            application->installEventFilter(detail::newFocusFollower(application));
            detail::followFocusMoves();
        }
        QAccessible::installFactory(detail::screenReaderFactory);
        // Only over Qt's own path to the bridge; a handler someone else installed (a test
        // recording events) is left alone.
        if (QAccessible::UpdateHandler previous =
                QAccessible::installUpdateHandler(detail::orderedUpdate))
            QAccessible::installUpdateHandler(previous);
        return true;
    }();
    (void)installed;
}

} // namespace prismal::forms
