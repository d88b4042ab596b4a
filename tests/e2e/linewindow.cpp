// SPDX-License-Identifier: MIT
// A window to capture in the end-to-end tests: 200 x 120 pixels of #0AC805 with one row, the
// 38th, in #0BC805, a single step of red away. It paints nothing else.
//   linewindow TITLE
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class LineWindow : public QWidget
{
public:
    LineWindow() : m_image(200, 120, QImage::Format_RGB32)
    {
        m_image.fill(QColor(10, 200, 5));
        for (int x = 0; x < m_image.width(); ++x)
            m_image.setPixelColor(x, 37, QColor(11, 200, 5));
        setFixedSize(m_image.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_image);
    }

private:
    QImage m_image;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LineWindow window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("line-me"));
    window.move(560, 300);
    window.show();
    return QApplication::exec();
}
