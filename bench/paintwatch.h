// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>

namespace prismal::bench {

// Tells when the watched widget has been painted since it was last reset, so that a benchmark
// can wait for the paint it measures.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace prismal::bench
