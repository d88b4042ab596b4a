// SPDX-License-Identifier: MIT
#include "stylecache.h"

#include <QCoreApplication>
#include <QPixmapCache>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace prismal::forms {

void dropStylePicturesWhenGone(QWidget *window)
{
    QObject::connect(window, &QObject::destroyed, [] {
        // After the deletions of this turn of the event loop: a window going with its dialogs
        // empties the cache once. Nothing is left to do without an event loop.
        static bool pending = false;
        if (!QCoreApplication::instance() || std::exchange(pending, true))
            return;
        QTimer::singleShot(0, [] {
            pending = false;
            QPixmapCache::clear();
        });
    });
}

} // namespace prismal::forms
