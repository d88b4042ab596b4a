// SPDX-License-Identifier: MIT
#include "pickoverlay.h"

#include "desktopmapping.h"
#include "loupe.h"
#include "overlayscreen.h"
#include "pointer.h"
#include "qtcolour.h"
#include "samplingsettings.h"
#include "screenreader.h"
#include "settings.h"
#include "unmapwait.h"
#include "viewerspeech.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <system_error>
#include <utility>

namespace prismal {

namespace {

const char *const kNothingShown = "Nothing was captured: the screen could not be read.";

// The image that shows a monitor one pixel to each of its device pixels, and where the
// monitor's first pixel is in it: the capture itself where it holds the monitor so (nothing is
// copied), otherwise the monitor's part resampled through the mapping, so that what is shown
// is exactly what is read.
std::pair<QImage, QPoint> monitorImage(const QImage &capture, const MonitorInImage &where)
{
    if (where.image.size() == where.device)
        return {capture, where.image.topLeft()};
    QImage own(where.device, QImage::Format_RGB32);
    const QRect bounds = capture.rect();
    for (int y = 0; y < where.device.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(own.scanLine(y));
        for (int x = 0; x < where.device.width(); ++x) {
            const QPoint from = where.imagePixel(QPoint(x, y));
            line[x] = bounds.contains(from) ? capture.pixel(from) : qRgb(0, 0, 0);
        }
    }
    return {own, QPoint()};
}

} // namespace

PickOverlay::PickOverlay(QObject *parent)
    : QObject(parent),
      m_sampleSide(steppedSampleSide(Settings::value(Setting::PickSampleSide).toInt(), 0)),
      m_mean(storedSampleMean())
{}

PickOverlay::~PickOverlay()
{
    for (const QPointer<OverlayScreen> &screen : std::as_const(m_screens))
        delete screen.data();
}

QString PickOverlay::hintText()
{
    return tr("Click or press Enter to pick · arrows to move · Esc to cancel");
}

QString PickOverlay::sampleHint(QSize area, int count, SampleMean mean, std::size_t taken)
{
    QString hint;
    if (area.width() * area.height() <= 1 && count <= 1)
        hint = hintText();
    else
        hint = tr("%1 × %2 average of %3 pixels, %4 · [ ] size · M mean · Esc to cancel")
                   .arg(area.width())
                   .arg(area.height())
                   .arg(count)
                   .arg(sampleMeanName(mean));
    if (taken > 0)
        hint += tr(" · %n taken, Backspace removes the last", nullptr, static_cast<int>(taken));
    return hint;
}

void PickOverlay::start()
{
    if (m_open || m_starting)
        return;
    m_starting = true;
    // The hint's font is looked up while the desktop is captured: the first lookup reads the
    // font configuration, a good part of the time to the first frame of a pick from the
    // command line. The font database may be used from any thread; the lookup is waited for
    // before the overlay goes, so that it never outlives the application's font database.
    try {
        m_fontLookup = std::async(std::launch::async, [] { QFontDatabase::families(); });
    } catch (const std::system_error &) {
        // No thread to spare: the first frame looks the font up itself.
    }
    // Our own windows leave the screen first, and the capture waits until they have.
    std::vector<WId> gone;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        m_hidden.append(HiddenWindow{window, window->focusWidget()});
        if (window->windowHandle())
            gone.push_back(window->winId());
        window->hide();
    }
    platform::whenUnmapped(gone, this, [this] {
        platform::windowCapture().captureDesktop(
            this, [this](const platform::CaptureResult &result) { showCapture(result); });
    });
}

void PickOverlay::showCapture(const platform::CaptureResult &result)
{
    m_starting = false;
    if (m_open)
        return;
    if (result.kind == platform::CaptureResult::Kind::Cancelled) {
        // The user said no to the desktop's own question.
        close();
        emit cancelled();
        return;
    }
    if (result.kind != platform::CaptureResult::Kind::Captured || result.image.isNull()) {
        fail(result.message.isEmpty() ? QString::fromUtf8(kNothingShown) : result.message);
        return;
    }
    const QList<QScreen *> monitors = QGuiApplication::screens();
    std::vector<MonitorGeometry> layout;
    for (QScreen *monitor : monitors)
        layout.push_back({monitor->geometry(), monitor->devicePixelRatio()});
    const QImage capture = result.image.convertToFormat(QImage::Format_RGB32);
    const std::vector<MonitorInImage> placed =
        monitorsInImage(layout, capture.size(), result.covers);

    for (qsizetype i = 0; i < monitors.size(); ++i) {
        const MonitorInImage &where = placed[static_cast<std::size_t>(i)];
        if (where.image.isEmpty() || where.device.isEmpty())
            continue; // a monitor the capture does not show gets no window: never a black one
        auto [image, origin] = monitorImage(capture, where);
        auto *screen = new OverlayScreen(monitors[i], std::move(image), origin, where.device);
        connect(screen, &OverlayScreen::pointerAt, this,
                [this, screen](QPoint device) { setActive(screen, device); });
        connect(screen, &OverlayScreen::stepBy, this, &PickOverlay::stepBy);
        connect(screen, &OverlayScreen::pickRequested, this, &PickOverlay::pick);
        connect(screen, &OverlayScreen::sampleStepRequested, this, &PickOverlay::stepSample);
        connect(screen, &OverlayScreen::meanToggleRequested, this, &PickOverlay::toggleMean);
        connect(screen, &OverlayScreen::removeLastRequested, this, &PickOverlay::removeLast);
        connect(screen, &OverlayScreen::saveRequested, this, &PickOverlay::saveTaken);
        connect(screen, &OverlayScreen::extractRequested, this, &PickOverlay::takeScreen);
        screen->setSampling(m_sampleSide, m_mean);
        connect(screen, &OverlayScreen::cancelRequested, this, &PickOverlay::cancel);
        connect(screen, &OverlayScreen::pictureLost, this, [this, screen] { screenGone(screen); });
        m_screens.append(screen);
    }
    if (m_screens.isEmpty()) {
        fail(QString::fromUtf8(kNothingShown));
        return;
    }
    m_open = true;
    connect(qApp, &QGuiApplication::screenRemoved, this, &PickOverlay::monitorGone,
            Qt::UniqueConnection);

    // The read point starts under the pointer, or in the middle of the first monitor. Where
    // the server tells the pointer's device pixel, that one (a monitor's corner is where the
    // server has it); otherwise the toolkit's position, in whole logical pixels.
    const std::optional<QPoint> onRoot = platform::pointerOnRoot();
    const QPoint pointer = QCursor::pos();
    OverlayScreen *first = m_screens.constFirst();
    QPoint device(first->deviceSize().width() / 2, first->deviceSize().height() / 2);
    for (const QPointer<OverlayScreen> &screen : std::as_const(m_screens)) {
        const QPoint corner = screen->monitor()->geometry().topLeft();
        if (onRoot && result.covers == platform::CaptureResult::Covers::DevicePixels) {
            if (QRect(corner, screen->deviceSize()).contains(*onRoot)) {
                first = screen;
                device = *onRoot - corner;
                break;
            }
            continue;
        }
        if (screen->monitor()->geometry().contains(pointer)) {
            first = screen;
            const QPoint local = pointer - screen->monitor()->geometry().topLeft();
            device = devicePixelAt(QPointF(local), screen->monitor()->devicePixelRatio(),
                                   screen->deviceSize());
            break;
        }
    }
    setActive(first, device);
    for (const QPointer<OverlayScreen> &screen : std::as_const(m_screens))
        screen->showOnMonitor();
}

QList<OverlayScreen *> PickOverlay::screens() const
{
    QList<OverlayScreen *> list;
    for (const QPointer<OverlayScreen> &screen : m_screens)
        if (screen)
            list.append(screen.data());
    return list;
}

OverlayScreen *PickOverlay::activeScreen() const
{
    return m_active;
}

std::optional<PackedColour> PickOverlay::readColour() const
{
    if (!m_open || !m_active || !m_active->readPoint())
        return std::nullopt;
    return fromQColor(QColor::fromRgb(m_active->sampledColour()));
}

void PickOverlay::setActive(OverlayScreen *screen, QPoint device)
{
    if (!screen || !m_open)
        return; // an event that a closing window still delivered
    if (screen != m_active) {
        if (m_active) {
            m_active->setReadPoint(std::nullopt);
            m_active->setHint(QString());
            m_active->setTaken({});
            m_active->endDrag();
        }
        m_active = screen;
    }
    m_active->setReadPoint(device);
    refresh();
}

void PickOverlay::stepBy(QPoint delta)
{
    if (!m_active || !m_active->readPoint()) {
        refresh();
        return;
    }
    const QPoint before = *m_active->readPoint();
    m_active->setReadPoint(before + delta);
    // Said as the viewer says it: the colour a pick takes now and the pixel. A key held down
    // is coalesced by announce(); at the monitor's edge nothing moves and nothing is said.
    refresh(*m_active->readPoint() == before ? QString() : readPointStatus());
}

QString PickOverlay::readPointStatus() const
{
    const std::optional<PackedColour> colour = readColour();
    if (!colour || !m_active || !m_active->readPoint())
        return {};
    return readPointSpeech(*colour, *m_active->readPoint());
}

void PickOverlay::refresh(const QString &said)
{
    if (!m_active)
        return;
    const QRect sample = m_active->sampleRect();
    const QSize area = m_active->draggedRect() ? sample.size() : QSize(m_sampleSide, m_sampleSide);
    m_active->setHint(sampleHint(area, sample.width() * sample.height(), m_mean, m_taken.size()));
    std::vector<QRgb> strip;
    strip.reserve(m_taken.size());
    for (const PackedColour colour : m_taken)
        strip.push_back(toQColor(colour).rgb());
    m_active->setTaken(strip);
    // What a screen reader says of the overlay as it takes the keyboard, before its keys.
    forms::setAccessibleStatus(m_active, readPointStatus());
    if (!said.isEmpty())
        forms::announce(m_active, said);
}

void PickOverlay::stepSample(int steps)
{
    const int side = steppedSampleSide(m_sampleSide, steps);
    if (side == m_sampleSide)
        return;
    m_sampleSide = side;
    Settings::setValue(Setting::PickSampleSide, side);
    for (OverlayScreen *screen : screens())
        screen->setSampling(m_sampleSide, m_mean);
    refresh(samplingSpeech(side, m_mean, false));
}

void PickOverlay::toggleMean()
{
    m_mean = m_mean == SampleMean::LinearLight ? SampleMean::SrgbValues : SampleMean::LinearLight;
    storeSampleMean(m_mean);
    for (OverlayScreen *screen : screens())
        screen->setSampling(m_sampleSide, m_mean);
    refresh(samplingSpeech(m_sampleSide, m_mean, true));
}

void PickOverlay::removeLast()
{
    if (m_taken.empty())
        return;
    const PackedColour gone = m_taken.back();
    m_taken.pop_back();
    refresh(tr("Removed %1, %n taken", nullptr, static_cast<int>(m_taken.size()))
                .arg(Loupe::hexText(toQColor(gone))));
}

void PickOverlay::pick(bool more)
{
    const std::optional<PackedColour> colour = readColour();
    if (!colour)
        return;
    m_taken.push_back(*colour);
    if (more) {
        refresh(tr("Added %1, %n taken", nullptr, static_cast<int>(m_taken.size()))
                    .arg(Loupe::hexText(toQColor(*colour))));
        return;
    }
    finish(*colour, false);
}

void PickOverlay::saveTaken()
{
    if (!m_taken.empty())
        finish(m_taken.back(), true);
}

void PickOverlay::takeScreen()
{
    if (!m_open || !m_active)
        return;
    const QRect area =
        m_active->draggedRect() ? m_active->sampleRect() : QRect(QPoint(), m_active->deviceSize());
    const QImage picture = m_active->pictureOf(area);
    close();
    emit screenTaken(picture);
}

void PickOverlay::finish(PackedColour last, bool palette)
{
    emit picking(last);
    const std::vector<PackedColour> all = std::move(m_taken);
    m_taken.clear();
    close();
    emit pickedAll(all);
    if (palette)
        emit paletteRequested(all);
    emit picked(last);
}

void PickOverlay::cancel()
{
    if (!m_open)
        return;
    close();
    emit cancelled();
}

void PickOverlay::fail(const QString &message)
{
    close();
    emit failed(message);
}

void PickOverlay::monitorGone(QScreen *monitor)
{
    for (const QPointer<OverlayScreen> &screen : std::as_const(m_screens))
        if (screen && screen->monitor() == monitor) {
            screenGone(screen);
            return;
        }
}

void PickOverlay::screenGone(OverlayScreen *gone)
{
    if (!m_open || !m_screens.contains(gone))
        return;
    // At once: the toolkit would otherwise move the window to another monitor, where it
    // would show the wrong part of the desktop.
    m_screens.removeAll(gone);
    gone->hide();
    gone->deleteLater();
    if (m_active && m_active != gone)
        return;
    m_active = nullptr;
    OverlayScreen *next = nullptr;
    for (const QPointer<OverlayScreen> &screen : std::as_const(m_screens))
        if (screen && !next)
            next = screen;
    if (!next) {
        cancel(); // nothing left to pick from
        return;
    }
    setActive(next, QPoint(next->deviceSize().width() / 2, next->deviceSize().height() / 2));
    next->activateWindow();
    next->grabKeyboard();
}

void PickOverlay::close()
{
    m_open = false;
    m_taken.clear();
    m_active = nullptr;
    for (const QPointer<OverlayScreen> &screen : std::as_const(m_screens)) {
        if (!screen)
            continue;
        screen->releaseKeyboard();
        screen->hide();
        screen->deleteLater();
    }
    m_screens.clear();
    for (const HiddenWindow &hidden : std::as_const(m_hidden)) {
        if (!hidden.window)
            continue;
        hidden.window->show();
        // The keyboard goes back where it was: a window activated while it was hidden (X11
        // window managers activate the main window again as the menu that started the pick
        // closes) has moved its focus to its first control, Exit.
        if (hidden.focus && hidden.focus->window() == hidden.window)
            hidden.focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    m_hidden.clear();
}

} // namespace prismal
