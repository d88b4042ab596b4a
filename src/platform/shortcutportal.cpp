// SPDX-License-Identifier: MIT
#include "shortcutportal.h"

#include <algorithm>
#include <cstring>
#include <dbus/dbus.h>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>
#include <utility>

namespace prismal::platform {

namespace {

constexpr const char *kDesktop = "org.freedesktop.portal.Desktop";
constexpr const char *kDesktopPath = "/org/freedesktop/portal/desktop";
constexpr const char *kShortcuts = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char *kRequest = "org.freedesktop.portal.Request";
constexpr const char *kSession = "org.freedesktop.portal.Session";
constexpr const char *kRegistry = "org.freedesktop.host.portal.Registry";
constexpr const char *kDescription = "Pick a colour anywhere on the screen";

// A D-Bus error that frees itself.
struct Error
{
    DBusError error;
    Error() { dbus_error_init(&error); }
    ~Error() { dbus_error_free(&error); }
    Error(const Error &) = delete;
    Error &operator=(const Error &) = delete;
    bool set() const { return dbus_error_is_set(&error) != 0; }
    bool is(const char *name) const { return dbus_error_has_name(&error, name) != 0; }
    std::string text() const
    {
        return set() ? std::string(error.name) +
                           (error.message ? std::string(": ") + error.message : std::string())
                     : std::string();
    }
    bool noAnswer() const
    {
        return is(DBUS_ERROR_NO_REPLY) || is(DBUS_ERROR_TIMEOUT) || is(DBUS_ERROR_TIMED_OUT);
    }
};

struct Unref
{
    void operator()(DBusMessage *m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, Unref>;

int milliseconds(std::chrono::milliseconds wait)
{
    return static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), 1 << 30));
}

Message portalCall(const char *interface, const char *method)
{
    return Message(dbus_message_new_method_call(kDesktop, kDesktopPath, interface, method));
}

// Appends an a{sv} of string values.
void appendOptions(DBusMessageIter *into,
                   std::initializer_list<std::pair<const char *, std::string>> entries)
{
    DBusMessageIter dict;
    dbus_message_iter_open_container(into, DBUS_TYPE_ARRAY, "{sv}", &dict);
    for (const auto &[key, value] : entries) {
        DBusMessageIter entry, variant;
        dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
        const char *text = value.c_str();
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&dict, &entry);
    }
    dbus_message_iter_close_container(into, &dict);
}

// In an a{sv} the iterator stands on, the variant of that key: false when there is none.
bool findOption(DBusMessageIter *dict, const char *key, DBusMessageIter *value)
{
    if (dbus_message_iter_get_arg_type(dict) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(dict) != DBUS_TYPE_DICT_ENTRY)
        return false;
    DBusMessageIter entries;
    dbus_message_iter_recurse(dict, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING)
            continue;
        const char *name = nullptr;
        dbus_message_iter_get_basic(&entry, &name);
        if (std::strcmp(name, key) != 0 || !dbus_message_iter_next(&entry) ||
            dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT)
            continue;
        dbus_message_iter_recurse(&entry, value);
        return true;
    }
    return false;
}

// A string or object path where the iterator stands; empty for anything else.
std::string textAt(DBusMessageIter *at)
{
    const int type = dbus_message_iter_get_arg_type(at);
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH)
        return {};
    const char *text = nullptr;
    dbus_message_iter_get_basic(at, &text);
    return text ? std::string(text) : std::string();
}

std::string stringOption(DBusMessageIter *dict, const char *key)
{
    DBusMessageIter value;
    return findOption(dict, key, &value) ? textAt(&value) : std::string();
}

// The trigger_description of the pick shortcut in a BindShortcuts answer; false when the
// answer does not list it.
bool boundTrigger(DBusMessageIter *results, std::string &trigger)
{
    DBusMessageIter list;
    if (!findOption(results, "shortcuts", &list) ||
        dbus_message_iter_get_arg_type(&list) != DBUS_TYPE_ARRAY)
        return false;
    DBusMessageIter items;
    dbus_message_iter_recurse(&list, &items);
    for (; dbus_message_iter_get_arg_type(&items) == DBUS_TYPE_STRUCT;
         dbus_message_iter_next(&items)) {
        DBusMessageIter item;
        dbus_message_iter_recurse(&items, &item);
        if (textAt(&item) != ShortcutPortal::kShortcutId || !dbus_message_iter_next(&item))
            continue;
        trigger = stringOption(&item, "trigger_description");
        return true;
    }
    return false;
}

bool isNameOwnerChange(DBusMessage *message, bool &gone)
{
    if (!dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged"))
        return false;
    const char *name = nullptr, *before = nullptr, *after = nullptr;
    if (!dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                               DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID))
        return false;
    if (std::strcmp(name, kDesktop) != 0)
        return false;
    gone = after[0] == '\0';
    return true;
}

} // namespace

std::unique_ptr<ShortcutPortal> ShortcutPortal::connect(std::string &error)
{
    Error failure;
    DBusConnection *connection = dbus_bus_get_private(DBUS_BUS_SESSION, &failure.error);
    if (!connection) {
        error = failure.set() ? failure.text() : std::string("no session bus");
        return nullptr;
    }
    // The connection ends with the bus; the listener decides what that means, not libdbus.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    int fd = -1;
    if (dbus_connection_get_unix_fd(connection, &fd))
        ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    return std::unique_ptr<ShortcutPortal>(new ShortcutPortal(connection));
}

ShortcutPortal::ShortcutPortal(DBusConnection *connection) : m_connection(connection)
{
    const std::string owner = std::string("type='signal',sender='") + DBUS_SERVICE_DBUS +
                              "',interface='" + DBUS_INTERFACE_DBUS +
                              "',member='NameOwnerChanged',arg0='" + kDesktop + "'";
    const std::string fromPortal = std::string("type='signal',sender='") + kDesktop + "'";
    dbus_bus_add_match(m_connection, owner.c_str(), nullptr);
    dbus_bus_add_match(m_connection, fromPortal.c_str(), nullptr);
}

ShortcutPortal::~ShortcutPortal()
{
    if (!m_session.empty() && dbus_connection_get_is_connected(m_connection)) {
        Message close(dbus_message_new_method_call(kDesktop, m_session.c_str(), kSession, "Close"));
        dbus_connection_send(m_connection, close.get(), nullptr);
        dbus_connection_flush(m_connection);
    }
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

int ShortcutPortal::fileDescriptor() const
{
    int fd = -1;
    dbus_connection_get_unix_fd(m_connection, &fd);
    return fd;
}

std::string ShortcutPortal::nextToken()
{
    return "prismal_" + std::to_string(::getpid()) + "_" + std::to_string(++m_tokens);
}

// The Response of the request object the portal makes for a call: the request path follows
// from our unique name and the token, and its signal is matched already (every signal of the
// portal is), so an answer that comes at once is not missed.
DBusMessage *ShortcutPortal::awaitResponse(const std::string &request,
                                           std::chrono::milliseconds wait, Binding &failure)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        while (DBusMessage *raw = dbus_connection_pop_message(m_connection)) {
            Message message(raw);
            bool gone = false;
            if (dbus_message_is_signal(raw, kRequest, "Response") &&
                request == dbus_message_get_path(raw))
                return message.release();
            if (dbus_message_is_signal(raw, DBUS_INTERFACE_LOCAL, "Disconnected") ||
                (isNameOwnerChange(raw, gone) && gone)) {
                failure = {Outcome::Failed, "the desktop portal left the session bus", {}};
                return nullptr;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            failure = {Outcome::NoAnswer, "the desktop portal did not answer", {}};
            return nullptr;
        }
        if (!dbus_connection_read_write(m_connection, milliseconds(left))) {
            failure = {Outcome::Failed, "the session bus went away", {}};
            return nullptr;
        }
    }
}

ShortcutPortal::Binding ShortcutPortal::bind(const std::string &appId,
                                             const pickkey::KeyChord &preferred, const Waits &waits)
{
    const int answer = milliseconds(waits.answer);
    // The host registry (newer portals) must hear the app id before any other call of this
    // connection; a portal without it answers with an error, which changes nothing.
    {
        Message call = portalCall(kRegistry, "Register");
        DBusMessageIter args;
        dbus_message_iter_init_append(call.get(), &args);
        const char *id = appId.c_str();
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &id);
        appendOptions(&args, {});
        Error error;
        Message reply(dbus_connection_send_with_reply_and_block(m_connection, call.get(), answer,
                                                                &error.error));
        if (error.noAnswer())
            return {Outcome::NoAnswer, "the desktop portal did not answer", {}};
    }
    {
        Message call(
            dbus_message_new_method_call(kDesktop, kDesktopPath, DBUS_INTERFACE_PROPERTIES, "Get"));
        const char *interface = kShortcuts;
        const char *property = "version";
        dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                 &property, DBUS_TYPE_INVALID);
        Error error;
        Message reply(dbus_connection_send_with_reply_and_block(m_connection, call.get(), answer,
                                                                &error.error));
        if (error.noAnswer())
            return {Outcome::NoAnswer, "the desktop portal did not answer", {}};
        DBusMessageIter args, variant;
        if (!reply || !dbus_message_iter_init(reply.get(), &args) ||
            dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_VARIANT)
            return {Outcome::NoPortal, error.text(), {}};
        dbus_message_iter_recurse(&args, &variant);
        if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_UINT32) {
            dbus_uint32_t version = 0;
            dbus_message_iter_get_basic(&variant, &version);
            m_version = version;
        }
        if (m_version == 0)
            return {Outcome::NoPortal, "no global shortcuts in the desktop portal", {}};
    }

    std::string sender = dbus_bus_get_unique_name(m_connection);
    sender.erase(0, 1);
    for (char &c : sender)
        if (c == '.')
            c = '_';
    const std::string requests = std::string(kDesktopPath) + "/request/" + sender + "/";

    Binding failure;
    {
        const std::string token = nextToken();
        Message call = portalCall(kShortcuts, "CreateSession");
        DBusMessageIter args;
        dbus_message_iter_init_append(call.get(), &args);
        // The same session name every run: KDE Plasma files the shortcut under it (with no
        // app id to go by), and keeps the key its user gave it from one run to the next.
        appendOptions(&args,
                      {{"handle_token", token}, {"session_handle_token", "prismal_pick_key"}});
        Error error;
        Message reply(dbus_connection_send_with_reply_and_block(m_connection, call.get(), answer,
                                                                &error.error));
        if (!reply)
            return {error.noAnswer() ? Outcome::NoAnswer : Outcome::Refused,
                    error.noAnswer() ? "the desktop portal did not answer" : error.text(),
                    {}};
        Message response(awaitResponse(requests + token, waits.answer, failure));
        if (!response)
            return failure;
        dbus_uint32_t code = 2;
        DBusMessageIter results;
        dbus_message_iter_init(response.get(), &results);
        if (dbus_message_iter_get_arg_type(&results) == DBUS_TYPE_UINT32)
            dbus_message_iter_get_basic(&results, &code);
        dbus_message_iter_next(&results);
        if (code != 0)
            return {Outcome::Refused, "the desktop refused a shortcut session", {}};
        m_session = stringOption(&results, "session_handle");
        if (m_session.empty() || !dbus_validate_path(m_session.c_str(), nullptr)) {
            m_session.clear();
            return {Outcome::Failed, "the desktop portal answered without a session", {}};
        }
    }

    const std::string token = nextToken();
    Message call = portalCall(kShortcuts, "BindShortcuts");
    DBusMessageIter args, list, item;
    dbus_message_iter_init_append(call.get(), &args);
    const char *session = m_session.c_str();
    dbus_message_iter_append_basic(&args, DBUS_TYPE_OBJECT_PATH, &session);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "(sa{sv})", &list);
    dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &item);
    const char *id = kShortcutId;
    dbus_message_iter_append_basic(&item, DBUS_TYPE_STRING, &id);
    appendOptions(&item,
                  {{"description", kDescription}, {"preferred_trigger", portalTrigger(preferred)}});
    dbus_message_iter_close_container(&list, &item);
    dbus_message_iter_close_container(&args, &list);
    const char *parentWindow = "";
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parentWindow);
    appendOptions(&args, {{"handle_token", token}});
    Error error;
    Message reply(
        dbus_connection_send_with_reply_and_block(m_connection, call.get(), answer, &error.error));
    if (!reply)
        return {error.noAnswer() ? Outcome::NoAnswer : Outcome::Refused,
                error.noAnswer() ? "the desktop portal did not answer" : error.text(),
                {}};
    Message response(awaitResponse(requests + token, waits.userChoice, failure));
    if (!response)
        return failure;
    dbus_uint32_t code = 2;
    DBusMessageIter results;
    dbus_message_iter_init(response.get(), &results);
    if (dbus_message_iter_get_arg_type(&results) == DBUS_TYPE_UINT32)
        dbus_message_iter_get_basic(&results, &code);
    dbus_message_iter_next(&results);
    if (code == 1)
        return {Outcome::Refused, "the key was not accepted on the desktop", {}};
    if (code != 0)
        return {Outcome::Refused, "the desktop bound no key", {}};
    // KDE Plasma 5.27 lists nothing: it keeps the shortcut without a key until its user gives
    // it one in the desktop's settings.
    Binding bound{Outcome::Bound, {}, {}};
    boundTrigger(&results, bound.trigger);
    return bound;
}

bool ShortcutPortal::configure()
{
    if (m_version < 2 || m_session.empty())
        return false;
    Message call = portalCall(kShortcuts, "ConfigureShortcuts");
    DBusMessageIter args;
    dbus_message_iter_init_append(call.get(), &args);
    const char *session = m_session.c_str();
    dbus_message_iter_append_basic(&args, DBUS_TYPE_OBJECT_PATH, &session);
    const char *parentWindow = "";
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parentWindow);
    appendOptions(&args, {});
    // No answer is waited for: the desktop shows its settings in its own time.
    const bool sent = dbus_connection_send(m_connection, call.get(), nullptr) != 0;
    dbus_connection_flush(m_connection);
    return sent;
}

void ShortcutPortal::take(DBusMessage *message, Events &events)
{
    bool gone = false;
    if (dbus_message_is_signal(message, DBUS_INTERFACE_LOCAL, "Disconnected")) {
        events.busGone = true;
    } else if (isNameOwnerChange(message, gone)) {
        events.portalGone = events.portalGone || gone;
    } else if (dbus_message_is_signal(message, kSession, "Closed") &&
               m_session == dbus_message_get_path(message)) {
        events.closed = true;
    } else if (dbus_message_is_signal(message, kShortcuts, "Activated")) {
        DBusMessageIter args;
        if (!dbus_message_iter_init(message, &args) || textAt(&args) != m_session ||
            !dbus_message_iter_next(&args) || textAt(&args) != kShortcutId)
            return;
        ++events.activations;
        // The timestamp, then the options.
        if (dbus_message_iter_next(&args) && dbus_message_iter_next(&args))
            events.activationToken = stringOption(&args, "activation_token");
    }
}

ShortcutPortal::Events ShortcutPortal::readEvents()
{
    Events events;
    if (!dbus_connection_read_write(m_connection, 0))
        events.busGone = true;
    while (DBusMessage *raw = dbus_connection_pop_message(m_connection)) {
        const Message message(raw);
        take(raw, events);
    }
    events.busGone = events.busGone || !dbus_connection_get_is_connected(m_connection);
    // A bus that shuts down first tells of every name going, the portal's among them: that is
    // the session ending, not the portal leaving it.
    if (events.portalGone && !events.busGone) {
        Message call(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                  DBUS_INTERFACE_DBUS, "GetId"));
        Error error;
        Message reply(dbus_connection_send_with_reply_and_block(m_connection, call.get(), 1000,
                                                                &error.error));
        events.busGone = !reply;
    }
    return events;
}

} // namespace prismal::platform
