// SPDX-License-Identifier: MIT
// The portal backend against portals that misbehave: a fake screenshot portal (fakeportal.py) on
// a private session bus that this program starts before Qt and stops by its PID. What a real
// portal does is tested in tests/wayland; here, what none can be made to do headless.
#include "capture.h"
#include "portalcapture.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace prismal::platform;
using Kind = CaptureResult::Kind;
using namespace std::chrono_literals;

namespace {

const char *const kUnreadable =
    "Nothing was captured: the screenshot the desktop's portal returned is not a readable image.";
const char *const kNoPortal =
    "Nothing was captured: this desktop has no screenshot portal; install xdg-desktop-portal and "
    "the portal backend of your desktop.";
const char *const kLate = "Nothing was captured: the desktop's screenshot portal did not answer "
                          "in time.";

std::string g_workdir; // the bus's folder: its socket, service files, and what portals write

class FakePortal
{
public:
    FakePortal(const char *mode, const QString &uri = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(PRISMAL_FAKE_PORTAL), QString::fromLatin1(mode),
                         QString::fromStdString(g_workdir), uri});
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        QElapsedTimer waited;
        waited.start();
        while (!bus->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")) &&
               m_process.state() != QProcess::NotRunning && waited.elapsed() < 20000)
            m_process.waitForFinished(20);
        EXPECT_TRUE(bus->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")))
            << "the fake portal " << mode << " did not come up";
    }
    ~FakePortal()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        // Until the bus has seen the name go, the next portal could not take it.
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        for (int i = 0;
             i < 500 && bus->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"));
             ++i)
            QThread::msleep(10);
    }
    FakePortal(const FakePortal &) = delete;
    FakePortal &operator=(const FakePortal &) = delete;

private:
    QProcess m_process;
};

struct Outcome
{
    bool answeredAtOnce = false; // done ran before capture() returned: the UI thread waited
    int ticks = 0;               // a UI timer's ticks while the capture ran
    std::optional<CaptureResult> result;
};

Outcome captureOnce(PortalCapture &portal)
{
    Outcome outcome;
    QObject context;
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&outcome] { ++outcome.ticks; });
    tick.start(20ms);
    bool returned = false;
    portal.capture(&context, [&](const CaptureResult &result) {
        outcome.answeredAtOnce = !returned;
        outcome.result = result;
        loop.quit();
    });
    returned = true;
    // A safety net only: every path answers well before it.
    QTimer::singleShot(30s, &loop, &QEventLoop::quit);
    if (!outcome.result)
        loop.exec();
    return outcome;
}

QString fileInWorkdir(const char *name)
{
    return QDir(QString::fromStdString(g_workdir)).filePath(QString::fromLatin1(name));
}

class PortalBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PortalCapture::setResponseTimeoutForTesting(2s);
        QFile::remove(fileInWorkdir("closed"));
        QFile::remove(fileInWorkdir("activated"));
    }
    void TearDown() override { PortalCapture::setResponseTimeoutForTesting(10s); }
};

TEST_F(PortalBus, OnlyARegularFileIsReadAndNeverOnTheUiThread)
{
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(QColor(200, 10, 90));
    ASSERT_TRUE(screen.save(fileInWorkdir("screen.png"), "PNG"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fileInWorkdir("pipe.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fileInWorkdir("screen.png"), fileInWorkdir("link.png")));

    struct Case
    {
        const char *what;
        const char *file;
        Kind kind;
        const char *message;
    };
    const Case cases[] = {
        {"a screenshot", "screen.png", Kind::Captured, ""},
        // Opening a FIFO waits for a writer that never comes: the windows would stay hidden.
        {"a FIFO", "pipe.png", Kind::Failed, kUnreadable},
        {"a link to the screenshot", "link.png", Kind::Failed, kUnreadable},
    };
    for (const Case &c : cases) {
        PortalCapture portal;
        FakePortal fake("respond", QUrl::fromLocalFile(fileInWorkdir(c.file)).toString());
        const Outcome outcome = captureOnce(portal);
        ASSERT_TRUE(outcome.result) << c.what;
        EXPECT_FALSE(outcome.answeredAtOnce) << c.what;
        EXPECT_EQ(outcome.result->kind, c.kind) << c.what;
        EXPECT_EQ(outcome.result->message.toStdString(), c.message) << c.what;
        if (c.kind == Kind::Captured) {
            EXPECT_EQ(outcome.result->image.pixelColor(39, 29), QColor(200, 10, 90));
        }
    }
}

TEST_F(PortalBus, AFailedLookUpIsNotKeptAndASlowPortalIsNotCalledAbsent)
{
    QImage screen(8, 8, QImage::Format_RGB32);
    screen.fill(QColor(1, 2, 3));
    ASSERT_TRUE(screen.save(fileInWorkdir("small.png"), "PNG"));
    const QString uri = QUrl::fromLocalFile(fileInWorkdir("small.png")).toString();

    struct Case
    {
        const char *first; // the portal at the first capture; nullptr: none at all
        Kind kind;
        const char *message;
    };
    const Case cases[] = {
        {nullptr, Kind::Unavailable, kNoPortal},
        {"slow", Kind::Failed,
         "Nothing was captured: the desktop's screenshot portal is there but did not answer; it "
         "may still be starting, so try again in a moment."},
    };
    for (const Case &c : cases) {
        const char *what = c.first ? c.first : "no portal";
        PortalCapture portal;
        {
            std::optional<FakePortal> fake;
            if (c.first)
                fake.emplace(c.first);
            const Outcome outcome = captureOnce(portal);
            ASSERT_TRUE(outcome.result) << what;
            EXPECT_EQ(outcome.result->kind, c.kind) << what;
            EXPECT_EQ(outcome.result->message.toStdString(), c.message) << what;
            // The look-up ran while the windows went on: the UI's timer kept ticking.
            EXPECT_FALSE(outcome.answeredAtOnce) << what;
            if (c.first) {
                EXPECT_GT(outcome.ticks, 5) << what;
            }
        }
        // A working portal now: the same backend finds it.
        FakePortal working("respond", uri);
        const Outcome again = captureOnce(portal);
        ASSERT_TRUE(again.result) << what;
        EXPECT_EQ(again.result->kind, Kind::Captured)
            << what << ": " << again.result->message.toStdString();
    }
}

TEST_F(PortalBus, ALateRequestIsClosedOnlyWhereItLives)
{
    struct Case
    {
        const char *mode;
        bool closed;
    };
    // vanish: the portal confirms the request and leaves; a Close to its public name would
    // start a new portal (the bus's service file here records that in "activated").
    const Case cases[] = {{"silent", true}, {"vanish", false}};
    for (const Case &c : cases) {
        QFile::remove(fileInWorkdir("closed"));
        QFile::remove(fileInWorkdir("activated"));
        PortalCapture portal;
        FakePortal fake(c.mode);
        const Outcome outcome = captureOnce(portal);
        ASSERT_TRUE(outcome.result) << c.mode;
        EXPECT_EQ(outcome.result->message.toStdString(), kLate) << c.mode;
        // The Close is sent without waiting for its answer: give the bus a moment to deliver it.
        QEventLoop settle;
        QTimer::singleShot(500ms, &settle, &QEventLoop::quit);
        settle.exec();
        EXPECT_EQ(QFile::exists(fileInWorkdir("closed")), c.closed) << c.mode;
        EXPECT_FALSE(QFile::exists(fileInWorkdir("activated"))) << c.mode;
    }
}

// The private bus: a folder with its configuration, a service file whose "portal" only leaves a
// mark and fails to start, and the daemon itself.
pid_t startBus()
{
    char pattern[] = "/tmp/prismal-portalbus-XXXXXX";
    if (!::mkdtemp(pattern))
        return -1;
    g_workdir = pattern;
    QDir(QString::fromStdString(g_workdir)).mkdir(QStringLiteral("services"));
    {
        QFile config(fileInWorkdir("bus.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return -1;
        config.write(
            QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                           "Configuration 1.0//EN\" "
                           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                           "<servicedir>%1/services</servicedir>"
                           "<policy context=\"default\"><allow send_destination=\"*\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                .arg(QString::fromStdString(g_workdir))
                .toUtf8());
        QFile service(fileInWorkdir("services/portal.service"));
        if (!service.open(QIODevice::WriteOnly))
            return -1;
        service.write(QStringLiteral("[D-BUS Service]\nName=org.freedesktop.portal.Desktop\n"
                                     "Exec=/bin/sh -c 'touch %1/activated; exit 1'\n")
                          .arg(QString::fromStdString(g_workdir))
                          .toUtf8());
    }
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    const std::string configArgument = "--config-file=" + g_workdir + "/bus.conf";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::execlp("dbus-daemon", "dbus-daemon", configArgument.c_str(), "--nofork",
                 "--print-address=1", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string address;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        address += c;
    ::close(out[0]);
    if (address.empty())
        return -1;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return pid;
}

} // namespace

int main(int argc, char **argv)
{
    // Before Qt: the session bus is chosen once, at its first use.
    const pid_t bus = startBus();
    if (bus <= 0) {
        std::fputs("could not start a private D-Bus daemon\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int code = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    ::kill(bus, SIGTERM);
    ::waitpid(bus, nullptr, 0);
    QDir(QString::fromStdString(g_workdir)).removeRecursively();
    return code;
}
