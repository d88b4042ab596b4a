// SPDX-License-Identifier: MIT
// The floor that bench/startup.sh holds the program against: the least a Qt Widgets program
// costs on this machine, one window with three line edits and nothing else.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    auto *layout = new QVBoxLayout(&window);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new QLineEdit(&window));
    window.show();

    return QApplication::exec();
}
