// SPDX-License-Identifier: MIT
// mapwatch: starts a command and prints how long it took to map its first window.
//
//   mapwatch [--timeout SECONDS] [--hold SECONDS] -- COMMAND [ARGUMENT...]
//
// It listens to the X server instead of polling it: polling with xdotool or xwininfo adds tens
// of milliseconds of its own and makes the figure depend on the polling rate. The root window's
// SubstructureNotify tells of every top-level window as it is created; each one is then watched
// for its own MapNotify (the window manager reparents it into a frame before mapping it, and a
// reparented window's map is reported to its own StructureNotify listeners, not the root's). A
// mapped window counts when its _NET_WM_PID is the child's, or, for a client that sets no
// _NET_WM_PID, when its WM_CLASS names the command.
//
// On success it prints one line, "PID MILLISECONDS CPU_MILLISECONDS": the child, the time from
// just before the fork to the map, and the CPU time the child's threads had run by then (from
// the scheduler's nanosecond counts, as the 10 ms ticks of utime and stime are too coarse for a
// start-up). Then it keeps the child running for up to
// --hold seconds (default 60) so that the caller can read /proc/PID; it ends when the child does,
// or ends the child when the hold runs out. The command's own standard output goes to standard
// error, so that standard output holds only that line.
//
// Exit status: 0 mapped; 1 nothing mapped within --timeout (default 30); 2 a usage or X
// connection fault; 3 the child ended before it mapped a window.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T> struct FreeDeleter
{
    void operator()(T *p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter<T>>;

struct Options
{
    double timeoutSeconds = 30;
    double holdSeconds = 60;
    std::vector<char *> command; // null-terminated for execvp
};

volatile std::sig_atomic_t g_child = 0;

// A signal that ends us ends the child too, so that an interrupted benchmark leaves nothing
// running behind it.
void forwardSignal(int signal)
{
    if (g_child > 0)
        kill(static_cast<pid_t>(g_child), signal);
    std::_Exit(128 + signal);
}

bool parseSeconds(const char *text, double &out)
{
    char *end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value > 0) || value > 86400)
        return false;
    out = value;
    return true;
}

bool parseOptions(int argc, char **argv, Options &options)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if ((arg == "--timeout" || arg == "--hold") && i + 1 < argc) {
            double &target = arg == "--timeout" ? options.timeoutSeconds : options.holdSeconds;
            if (!parseSeconds(argv[++i], target))
                return false;
            continue;
        }
        return false;
    }
    if (i >= argc)
        return false;
    options.command.assign(argv + i, argv + argc);
    options.command.push_back(nullptr);
    return true;
}

xcb_atom_t internAtom(xcb_connection_t *conn, const char *name)
{
    const auto cookie =
        xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(conn, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

class Watcher
{
public:
    Watcher(xcb_connection_t *conn, xcb_window_t root, std::string commandName)
        : m_conn(conn), m_root(root), m_commandName(std::move(commandName)),
          m_netWmPid(internAtom(conn, "_NET_WM_PID"))
    {}

    void setChild(pid_t child) { m_child = child; }

    // Handles one event; true when it is the map we are waiting for.
    bool handle(const xcb_generic_event_t *event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *create = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            if (create->parent == m_root)
                return watch(create->window);
            return false;
        }
        case XCB_MAP_NOTIFY: {
            // Reported once by the root (a window mapped there directly: no window manager,
            // an override-redirect window or a frame) and once by the window itself.
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            return isChilds(map->window);
        }
        default:
            return false; // errors included: a window gone before we asked about it
        }
    }

private:
    // Asks for the window's own structure events. It may have been mapped already, between its
    // creation and our request, so its state is read back once the request is in.
    bool watch(xcb_window_t window)
    {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, window, XCB_CW_EVENT_MASK, &mask);
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, window),
                                            nullptr));
        return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED && isChilds(window);
    }

    bool isChilds(xcb_window_t window)
    {
        if (m_netWmPid != XCB_ATOM_NONE) {
            const XcbReply<xcb_get_property_reply_t> pid(xcb_get_property_reply(
                m_conn, xcb_get_property(m_conn, 0, window, m_netWmPid, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
            if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) == 4) {
                std::uint32_t value = 0;
                std::memcpy(&value, xcb_get_property_value(pid.get()), sizeof value);
                return static_cast<pid_t>(value) == m_child;
            }
        }
        // WM_CLASS is two strings, instance then class, each ending in a NUL.
        const XcbReply<xcb_get_property_reply_t> wmClass(xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
            nullptr));
        if (!wmClass || wmClass->format != 8)
            return false;
        const auto *data = static_cast<const char *>(xcb_get_property_value(wmClass.get()));
        const auto length =
            static_cast<std::size_t>(std::max(0, xcb_get_property_value_length(wmClass.get())));
        const std::string_view all(data, length);
        const std::string_view instance = all.substr(0, all.find('\0'));
        return !instance.empty() && instance == m_commandName;
    }

    xcb_connection_t *m_conn;
    xcb_window_t m_root;
    std::string m_commandName;
    xcb_atom_t m_netWmPid;
    pid_t m_child = -1;
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int remainingMs(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

Clock::time_point deadlineAfter(double seconds)
{
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// True once the child has ended (and been reaped).
bool childEnded(pid_t child)
{
    int status = 0;
    const pid_t r = waitpid(child, &status, WNOHANG);
    return r == child || (r < 0 && errno == ECHILD);
}

// Ends the child politely, then not.
void endChild(pid_t child)
{
    kill(child, SIGTERM);
    const auto deadline = deadlineAfter(3);
    while (Clock::now() < deadline) {
        if (childEnded(child))
            return;
        usleep(20'000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The CPU time all the threads of a process have run, in milliseconds: the first field of each
// /proc/PID/task/TID/schedstat, in nanoseconds. Negative when it cannot be read.
double runMilliseconds(pid_t pid)
{
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    bool any = false;
    for (const auto &task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        if (schedstat >> runNs) {
            ns += runNs;
            any = true;
        }
    }
    return any ? ns / 1e6 : -1;
}

std::string baseName(const char *path)
{
    const std::string_view p = path;
    const auto slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: mapwatch [--timeout SECONDS] [--hold SECONDS] -- COMMAND [ARG...]\n");
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t *conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "mapwatch: cannot connect to the X server (DISPLAY?)\n");
        xcb_disconnect(conn);
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    Watcher watcher(conn, root, baseName(options.command.front()));

    // Subscribed, and the subscription confirmed by a round trip, before the child exists, so
    // that not even its first window can slip past.
    const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const XcbReply<xcb_generic_error_t> subscribeError(xcb_request_check(
        conn, xcb_change_window_attributes_checked(conn, root, XCB_CW_EVENT_MASK, &rootMask)));
    if (subscribeError) {
        std::fprintf(stderr, "mapwatch: cannot watch the root window\n");
        xcb_disconnect(conn);
        return 2;
    }

    std::signal(SIGINT, forwardSignal);
    std::signal(SIGTERM, forwardSignal);
    std::signal(SIGHUP, forwardSignal);

    const pid_t parent = getpid();
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("mapwatch: fork");
        xcb_disconnect(conn);
        return 2;
    }
    if (child == 0) {
        // The child must not outlive us, nor share our X connection or standard output.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        close(xcb_get_file_descriptor(conn));
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(options.command.front(), options.command.data());
        std::perror("mapwatch: exec");
        _exit(127);
    }
    g_child = child;
    watcher.setChild(child);

    const auto mapDeadline = deadlineAfter(options.timeoutSeconds);
    pollfd xfd{xcb_get_file_descriptor(conn), POLLIN, 0};
    bool mapped = false;
    double mappedMs = 0;
    double cpuMs = -1;
    while (!mapped && Clock::now() < mapDeadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(conn)) {
            const bool hit = watcher.handle(event);
            std::free(event);
            if (hit) {
                mappedMs = millisecondsSince(start);
                cpuMs = runMilliseconds(child);
                mapped = true;
                break;
            }
        }
        if (mapped)
            break;
        if (xcb_connection_has_error(conn)) {
            std::fprintf(stderr, "mapwatch: lost the X connection\n");
            endChild(child);
            return 2;
        }
        if (childEnded(child)) {
            std::fprintf(stderr, "mapwatch: the command ended without mapping a window\n");
            xcb_disconnect(conn);
            return 3;
        }
        // Short waits, so that a child that dies is noticed as well as an event.
        poll(&xfd, 1, std::min(remainingMs(mapDeadline), 50));
    }
    xcb_disconnect(conn);

    if (!mapped) {
        std::fprintf(stderr, "mapwatch: no window mapped within %.1f s\n", options.timeoutSeconds);
        endChild(child);
        return 1;
    }

    std::printf("%d %.1f %.1f\n", static_cast<int>(child), mappedMs, cpuMs);
    std::fflush(stdout);

    const auto holdDeadline = deadlineAfter(options.holdSeconds);
    while (Clock::now() < holdDeadline) {
        if (childEnded(child))
            return 0;
        usleep(20'000);
    }
    endChild(child);
    return 0;
}
