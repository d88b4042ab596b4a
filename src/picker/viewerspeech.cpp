// SPDX-License-Identifier: MIT
#include "viewerspeech.h"

#include "picturebox.h"
#include "qtcolour.h"
#include "screenreader.h"

#include <QEvent>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace prismal {

namespace {

// Watches the viewer's key presses: the viewer handles the key first, then a move of the read
// point is said.
class ReadPointSpeaker : public QObject
{
public:
    explicit ReadPointSpeaker(PictureBox *viewer) : QObject(viewer), m_viewer(viewer) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_viewer)
            return false;
        // Read as the focus arrives: where the read point is and its colour.
        if (event->type() == QEvent::FocusIn)
            forms::setAccessibleStatus(m_viewer, readPointSpeech(*m_viewer));
        if (event->type() == QEvent::KeyPress) {
            const QPoint before = m_viewer->readPoint();
            const QPointer<PictureBox> viewer(m_viewer);
            QTimer::singleShot(0, this, [viewer, before] {
                if (!viewer || viewer->picture().isNull() || viewer->readPoint() == before)
                    return;
                const QString speech = readPointSpeech(*viewer);
                forms::setAccessibleStatus(viewer, speech);
                forms::announce(viewer, speech);
            });
        }
        return false;
    }

private:
    PictureBox *m_viewer;
};

} // namespace

QString readPointSpeech(const PictureBox &viewer)
{
    const QPoint point = viewer.readPoint();
    const QImage &picture = viewer.picture();
    if (picture.isNull() || !picture.rect().contains(point))
        return {};
    return readPointSpeech(fromQColor(QColor(picture.pixel(point))), point);
}

QString readPointSpeech(PackedColour colour, QPoint pixel)
{
    return QStringLiteral("%1, x %2, y %3").arg(hexName(colour)).arg(pixel.x()).arg(pixel.y());
}

void speakReadPointMoves(PictureBox *viewer)
{
    viewer->installEventFilter(new ReadPointSpeaker(viewer));
}

} // namespace prismal
