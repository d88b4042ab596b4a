// SPDX-License-Identifier: MIT
#include "pickkeylistener.h"

#include "desktopnotice.h"
#include "keychord.h"
#include "listenerlock.h"
#include "pickkeybackend.h"
#include "shortcutportal.h"
#include "x11keygrab.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace prismal::pickkey {

namespace {

constexpr const char *kAppId = "example.larkwell.Prismal";
constexpr const char *kChangeKey =
    "choose another with \"Pick Key…\" on the swatch's context menu, "
    "or as key in the [pickkey] group of "
    "~/.config/prismal/prismal.conf";

void say(const std::string &sentence)
{
    std::fprintf(stderr, "prismal: %s\n", sentence.c_str());
    std::fflush(stderr);
}

// Said, and where no terminal shows it (the session or a window started the listener), also
// shown on the desktop: a lost key, or an answer to the user, is never lost unseen.
void sayShown(const std::string &summary, const std::string &sentence)
{
    say(sentence);
    if (::isatty(STDERR_FILENO) == 0) {
        std::string body = sentence;
        body[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(body[0])));
        platform::noticeOnDesktop(summary, body);
    }
}

void sayLost(const std::string &sentence)
{
    sayShown("No pick key", sentence);
}

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The signals the listener takes in its own loop, through a signalfd.
sigset_t handledSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGUSR1})
        sigaddset(&set, signal);
    return set;
}

// What one wake-up of the key source brought.
struct Wake
{
    int presses = 0;
    std::string activationToken;
    bool ended = false;  // the session ended: leave quietly
    std::string failure; // the key was lost: leave with this sentence
};

class Listener
{
public:
    explicit Listener(const ListenerOptions &options) : m_options(options) {}

    // Waits on the key source and the signals until the session ends; the exit code.
    int loop(int sourceFd, const std::function<Wake()> &readSource,
             const std::function<void()> &changeKey)
    {
        const sigset_t signals = handledSignals();
        const int signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
        const std::unique_ptr<const int, void (*)(const int *)> closed(&signalFd,
                                                                       [](const int *fd) {
                                                                           if (*fd >= 0)
                                                                               ::close(*fd);
                                                                       });
        if (signalFd < 0) {
            say(std::string("the pick key cannot wait for signals: ") + std::strerror(errno));
            return kListenerNoKey;
        }
        for (;;) {
            // What the source read before (libdbus keeps what a call brought along) first.
            const Wake wake = readSource();
            if (wake.ended)
                return 0;
            if (!wake.failure.empty()) {
                sayLost(wake.failure);
                return kListenerNoKey;
            }
            if (wake.presses > 0)
                startPick(wake.activationToken);
            pollfd fds[2] = {{sourceFd, POLLIN, 0}, {signalFd, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
                say(std::string("the pick key stopped waiting: ") + std::strerror(errno));
                return kListenerNoKey;
            }
            if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
                (fds[0].revents & POLLIN) == 0)
                return 0;
            signalfd_siginfo info = {};
            while (::read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                switch (info.ssi_signo) {
                case SIGCHLD:
                    reapPicks();
                    break;
                case SIGHUP:
                    restart();
                    break;
                case SIGUSR1:
                    changeKey();
                    break;
                default:
                    return 0;
                }
            }
        }
    }

private:
    // PROGRAM --pick --copy, exactly as a user runs it: its overlay, clipboard, notification and
    // history. A press while that pick is still open is ignored; the open one stays.
    void startPick(const std::string &activationToken)
    {
        reapPicks();
        if (m_pick > 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The summaries it prints are for a terminal; its stderr says why a pick failed.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, defaults;
        sigemptyset(&none);
        defaults = handledSignals();
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        std::vector<std::string> environment;
        for (char **entry = environ; *entry != nullptr; ++entry)
            if (!std::string_view(*entry).starts_with("XDG_ACTIVATION_TOKEN="))
                environment.emplace_back(*entry);
        // The desktop's token lets the overlay take the focus on Wayland.
        if (!activationToken.empty())
            environment.push_back("XDG_ACTIVATION_TOKEN=" + activationToken);
        std::vector<char *> envp;
        for (std::string &entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        // Named by its path, as a shell names what it starts.
        std::string name = m_options.program, pick = "--pick", copy = "--copy";
        char *argv[] = {name.data(), pick.data(), copy.data(), nullptr};

        pid_t child = 0;
        const int error = ::posix_spawn(&child, m_options.program.c_str(), &actions, &attributes,
                                        argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (error != 0) {
            say("the pick could not be started (" + m_options.program +
                "): " + std::strerror(error));
            return;
        }
        m_pick = child;
    }

    void reapPicks()
    {
        for (;;) {
            int status = 0;
            const pid_t ended = ::waitpid(-1, &status, WNOHANG);
            if (ended <= 0)
                break;
            if (ended == m_pick)
                m_pick = 0;
        }
        if (m_pick == 0 && m_restartWanted)
            restart();
    }

    // SIGHUP: the key was changed. The command starts the listener afresh in this process,
    // which reads the settings again; the lock and the grab go with this image
    // (close-on-exec) and the new one takes them.
    void restart()
    {
        // Not while a pick is open: the new image would not know of it, and a press would
        // open a second one. It restarts once that pick has ended.
        m_restartWanted = m_pick > 0;
        if (m_restartWanted)
            return;
        const sigset_t signals = handledSignals();
        sigprocmask(SIG_UNBLOCK, &signals, nullptr);
        std::signal(SIGPIPE, SIG_DFL);
        std::string name = m_options.program, option = "--pick-key";
        char *argv[] = {name.data(), option.data(), nullptr};
        ::execv(m_options.program.c_str(), argv);
        say("the pick key could not read its new key (" + m_options.program +
            "): " + std::strerror(errno));
        sigprocmask(SIG_BLOCK, &signals, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
    }

    const ListenerOptions &m_options;
    pid_t m_pick = 0;
    bool m_restartWanted = false;
};

std::string takenOrMissing(platform::X11KeyGrab::Outcome outcome, const std::string &key)
{
    if (outcome == platform::X11KeyGrab::Outcome::Taken)
        return key + " is already taken by another program, so it cannot be the pick key; " +
               kChangeKey + ".";
    return "the keyboard has no key for " + key + ", so it cannot be the pick key; " + kChangeKey +
           ".";
}

int listenOnX11(const ListenerOptions &options, const KeyChord &chord)
{
    const std::unique_ptr<platform::X11KeyGrab> grab = platform::X11KeyGrab::open({});
    if (!grab) {
        say("the pick key needs the X display " + environment("DISPLAY") +
            ", which cannot be opened.");
        return kListenerNoDisplay;
    }
    const std::string key = keyChordText(chord);
    const platform::X11KeyGrab::Outcome outcome = grab->grab(chord);
    if (outcome != platform::X11KeyGrab::Outcome::Grabbed) {
        sayLost(takenOrMissing(outcome, key));
        return kListenerNoKey;
    }
    say("press " + key +
        " to pick a colour anywhere on the screen; the pick key listens until "
        "the session ends.");
    Listener listener(options);
    return listener.loop(
        grab->fileDescriptor(),
        [&] {
            const platform::X11KeyGrab::Events events = grab->readEvents();
            return Wake{events.presses, {}, events.gone, {}};
        },
        [] {});
}

int listenThroughPortal(const ListenerOptions &options, const KeyChord &chord)
{
    using platform::ShortcutPortal;
    constexpr const char *kBindItself =
        "this desktop binds its keys itself and offers no global shortcuts to programs: bind "
        "prismal --pick --copy to a key in its settings (on sway: bindsym $mod+Shift+p exec "
        "prismal --pick --copy in ~/.config/sway/config).";
    std::string error;
    const std::unique_ptr<ShortcutPortal> portal = ShortcutPortal::connect(error);
    if (!portal) {
        say(kBindItself);
        return kListenerNoKey;
    }
    const ShortcutPortal::Binding binding =
        portal->bind(kAppId, chord, {options.portalAnswer, options.portalUserChoice});
    switch (binding.outcome) {
    case ShortcutPortal::Outcome::Bound:
        break;
    case ShortcutPortal::Outcome::NoPortal:
        say(kBindItself);
        return kListenerNoKey;
    case ShortcutPortal::Outcome::NoAnswer:
        sayLost(
            "the desktop's shortcut portal did not answer within " +
            std::to_string(
                std::chrono::duration_cast<std::chrono::seconds>(options.portalAnswer).count()) +
            " seconds, so there is no pick key.");
        return kListenerNoKey;
    case ShortcutPortal::Outcome::Refused:
    case ShortcutPortal::Outcome::Failed:
        sayLost("the desktop did not bind the pick key (" + binding.detail +
                "), so there is none.");
        return kListenerNoKey;
    }
    if (binding.trigger.empty())
        say("the desktop holds the pick key; press it to pick a colour anywhere on the screen "
            "(the desktop's shortcut settings show and change it).");
    else
        say("press " + binding.trigger +
            " to pick a colour anywhere on the screen; the desktop's shortcut settings change "
            "it.");
    Listener listener(options);
    ShortcutPortal &shortcuts = *portal;
    return listener.loop(
        shortcuts.fileDescriptor(),
        [&] {
            const ShortcutPortal::Events events = shortcuts.readEvents();
            Wake wake{events.activations, events.activationToken, events.busGone, {}};
            if (events.closed)
                wake.failure = "the desktop ended the pick key's shortcut session, so the pick "
                               "key has stopped.";
            else if (events.portalGone)
                wake.failure = "the desktop's portal has gone, and the pick key with it.";
            return wake;
        },
        [&] {
            if (!shortcuts.configure())
                sayShown(
                    "Pick key",
                    "this desktop's shortcut portal cannot show its settings for the pick key: "
                    "change it in the desktop's own shortcut settings.");
        });
}

} // namespace

int runListener(const ListenerOptions &options)
{
    if (options.program.empty() || options.program.front() != '/') {
        say("the pick key's listener needs the program's full path (--program).");
        return kListenerUsage;
    }
    const std::optional<KeyChord> chord = parseKeyChord(options.key);
    if (!chord) {
        say("'" + options.key + "' is not a key the pick key can use.");
        return kListenerUsage;
    }

    const platform::PickKeyHolder holder = platform::pickKeyHolder();
    if (holder == platform::PickKeyHolder::None) {
        say("the pick key needs a graphical display (X11 or Wayland); none was found.");
        return kListenerNoDisplay;
    }

    const std::string lockPath = ListenerLock::path();
    ListenerLock::Outcome lock = ListenerLock::acquire(lockPath);
    if (!lock.lock) {
        if (!lock.error.empty()) {
            say("the pick key cannot make sure it runs only once: " + lock.error);
            return kListenerNoKey;
        }
        say(lock.holder > 0
                ? "the pick key is already listening (process " + std::to_string(lock.holder) + ")."
                : std::string("the pick key is already listening."));
        return 0;
    }

    // The signals wait for the loop; a write to a socket that has closed is an error, not an
    // end by signal.
    const sigset_t signals = handledSignals();
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    if (!options.keyNote.empty())
        say(options.keyNote);
    return holder == platform::PickKeyHolder::Desktop ? listenThroughPortal(options, *chord)
                                                      : listenOnX11(options, *chord);
}

} // namespace prismal::pickkey
