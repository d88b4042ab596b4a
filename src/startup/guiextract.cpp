// SPDX-License-Identifier: MIT
// The palette of an image from the command line: read off the main thread within the image
// bounds, printed one colour a line with its share (--json: a list), and stored as a palette on
// request. No window opens, and no display is needed.
#include "guientry.h"
#include "imagepalette.h"
#include "palettestore.h"

#include <QCoreApplication>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kExitNotAnImage = 2;

// The decoders' own complaints ("libpng error: Read Error", written by the library itself, not
// through Qt) would come before the one sentence that says what went wrong: standard error is
// set aside while the image is read, and given back before anything is said.
class QuietDecoders
{
public:
    QuietDecoders() : m_saved(::dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietDecoders() { restore(); }
    QuietDecoders(const QuietDecoders &) = delete;
    QuietDecoders &operator=(const QuietDecoders &) = delete;
    void restore()
    {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

private:
    int m_saved;
};

} // namespace

extern "C" int prismal_gui_extract(int argc, char **argv, const char *file, int colours, int flags,
                                   const char *palette)
{
    const QCoreApplication app(argc, argv);
    QuietDecoders quiet;
    const QString path = QString::fromLocal8Bit(file);
    const QString saveAs = QString::fromUtf8(palette ? palette : "").trimmed();
    int exitCode = 1;
    prismal::imagefile::paletteOfImageFileInBackground(
        qApp, path, colours, [&](const prismal::imagefile::ImagePalette &result) {
            quiet.restore();
            if (!result.palette) {
                std::fprintf(stderr, "prismal: %s\n", qPrintable(result.error));
                exitCode = kExitNotAnImage;
                QCoreApplication::exit();
                return;
            }
            if (result.transparent > 0)
                std::fprintf(stderr, "prismal: %s\n",
                             qPrintable(prismal::imagefile::transparentNote(result.transparent)));
            exitCode = 0;
            if (!saveAs.isEmpty()) {
                prismal::palette::Palette stored = *result.palette;
                stored.name = saveAs.toStdString();
                prismal::palette::PaletteStore store;
                const auto saved = store.add(std::move(stored));
                if (!saved.ok) {
                    std::fprintf(stderr,
                                 "prismal: the colours could not be stored as a palette: %s\n",
                                 qPrintable(saved.error));
                    exitCode = 1;
                } else if (saved.name != saveAs) {
                    std::fprintf(stderr,
                                 "prismal: the name was taken; the palette was stored as \"%s\"\n",
                                 qPrintable(saved.name));
                }
            }
            const std::string text =
                prismal::imagefile::extractionText(result.swatches, (flags & kPickJson) != 0);
            if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
                std::fflush(stdout) != 0) {
                std::fputs("prismal: the colours could not be written\n", stderr);
                exitCode = 1;
            }
            QCoreApplication::exit();
        });
    QCoreApplication::exec();
    return exitCode;
}
