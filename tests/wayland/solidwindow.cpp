// SPDX-License-Identifier: MIT
// A window of one colour and nothing else, for the capture tests: the thing to be captured.
// Prints "READY" once its first paint has had time to reach the compositor.
//   solidwindow COLOUR [TITLE]
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class SolidWindow : public QWidget
{
public:
    explicit SolidWindow(const QColor &colour) : m_colour(colour)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), m_colour);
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
    bool m_reported = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("prismal-test-solid"));
    const QStringList args = QApplication::arguments();
    const QColor colour(args.value(1, QStringLiteral("#0AC805")));
    if (!colour.isValid())
        return 2;
    SolidWindow window(colour);
    window.setWindowTitle(args.value(2, QStringLiteral("capture-me")));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
