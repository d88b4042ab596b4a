// SPDX-License-Identifier: MIT
// Captures the desktop once through the platform's backend, as the pick overlay does, and
// says what came of it: "CAPTURED W H N MS" (N: the pixels of the colour asked about, MS: from
// the call to the image) or "NOT" with the backend's sentence.
//   capture_probe COLOUR
#include "capture.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QRgb wanted = QColor(QString::fromLocal8Bit(argc > 1 ? argv[1] : "#000000")).rgb();
    int exitCode = 1;
    QTimer::singleShot(0, &app, [&] {
        auto *timer = new QElapsedTimer;
        timer->start();
        prismal::platform::windowCapture().captureDesktop(
            &app, [&, timer](const prismal::platform::CaptureResult &result) {
                const qint64 ms = timer->elapsed();
                delete timer;
                if (result.kind != prismal::platform::CaptureResult::Kind::Captured) {
                    std::printf("NOT %s\n", qPrintable(result.message));
                } else {
                    const QImage image = result.image.convertToFormat(QImage::Format_RGB32);
                    long count = 0;
                    for (int y = 0; y < image.height(); ++y) {
                        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                        for (int x = 0; x < image.width(); ++x)
                            count += (line[x] | 0xff000000U) == (wanted | 0xff000000U) ? 1 : 0;
                    }
                    std::printf("CAPTURED %d %d %ld %lld\n", image.width(), image.height(), count,
                                static_cast<long long>(ms));
                    exitCode = 0;
                }
                std::fflush(stdout);
                QCoreApplication::quit();
            });
    });
    QGuiApplication::exec();
    return exitCode;
}
