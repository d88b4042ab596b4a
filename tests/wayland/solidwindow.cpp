// SPDX-License-Identifier: MIT
// A window of one colour and nothing else, for the capture tests: the thing to be captured.
// Prints "READY" once its first paint has had time to reach the compositor.
//   solidwindow COLOUR [TITLE]
//   solidwindow checker:COLOUR:COLOUR [TITLE]   a checkerboard of single device pixels, the
//                                               first colour where x + y is even
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class SolidWindow : public QWidget
{
public:
    SolidWindow(const QColor &colour, const QColor &other) : m_colour(colour), m_other(other)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!m_other.isValid()) {
            painter.fillRect(rect(), m_colour);
        } else {
            // Drawn in device pixels, whatever the scale.
            const qreal ratio = devicePixelRatioF();
            QImage board((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
            const QRgb even = m_colour.rgb(), odd = m_other.rgb();
            for (int y = 0; y < board.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(board.scanLine(y));
                for (int x = 0; x < board.width(); ++x)
                    line[x] = (x + y) % 2 ? odd : even;
            }
            board.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(0, 0), board);
        }
        if (m_reported)
            return;
        m_reported = true;
        QTimer::singleShot(100, this, [] {
            std::printf("READY\n");
            std::fflush(stdout);
        });
    }

private:
    QColor m_colour;
    QColor m_other;
    bool m_reported = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("prismal-test-solid"));
    const QStringList args = QApplication::arguments();
    const QStringList pattern = args.value(1, QStringLiteral("#0AC805")).split(QLatin1Char(':'));
    const bool checker = pattern.size() == 3 && pattern[0] == QLatin1String("checker");
    const QColor colour(pattern.value(checker ? 1 : 0));
    const QColor other = checker ? QColor(pattern[2]) : QColor();
    if (!colour.isValid() || (checker && !other.isValid()))
        return 2;
    SolidWindow window(colour, other);
    window.setWindowTitle(args.value(2, QStringLiteral("capture-me")));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
