// SPDX-License-Identifier: MIT
// The floor that pick_start.sh measures `prismal --pick` against: the least a pick overlay can
// be in Qt Widgets. It grabs the root window once and shows the picture in one frameless
// full-screen window, and ends on any key.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {

class Frozen : public QWidget
{
public:
    explicit Frozen(QPixmap picture)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          m_picture(std::move(picture))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
    }
    void keyPressEvent(QKeyEvent *) override { QApplication::quit(); }

private:
    QPixmap m_picture;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QScreen *screen = QGuiApplication::primaryScreen();
    Frozen window(screen->grabWindow(0));
    window.setWindowTitle(QStringLiteral("Pick floor"));
    window.setGeometry(screen->geometry());
    window.showFullScreen();
    return QApplication::exec();
}
