// SPDX-License-Identifier: MIT
#pragma once

#include "keychord.h"

#include <chrono>
#include <memory>
#include <string>

struct DBusConnection;
struct DBusMessage;

namespace prismal::platform {

// The desktop's global shortcuts portal (org.freedesktop.portal.GlobalShortcuts), through which
// a Wayland desktop binds a key for a program, after asking its user. Spoken over libdbus on a
// private connection to the session bus, so that the pick key's listener needs no toolkit.
class ShortcutPortal
{
public:
    // The shortcut's id, the same for every run, so that the desktop remembers the user's key.
    static constexpr const char *kShortcutId = "pick";

    struct Waits
    {
        // For the portal's answer to a call that asks no one.
        std::chrono::milliseconds answer{std::chrono::seconds(10)};
        // For the binding, which the desktop may first put to its user in a dialog.
        std::chrono::milliseconds userChoice{std::chrono::minutes(2)};
    };

    // Connects to the session bus; nullptr, with the reason, when there is none.
    static std::unique_ptr<ShortcutPortal> connect(std::string &error);
    ~ShortcutPortal();
    ShortcutPortal(const ShortcutPortal &) = delete;
    ShortcutPortal &operator=(const ShortcutPortal &) = delete;

    enum class Outcome
    {
        Bound,
        NoPortal, // no portal on the bus offers global shortcuts
        Refused,  // the portal or its user said no
        NoAnswer, // the portal did not answer in time
        Failed,   // the portal went away, or answered with what it should not
    };
    struct Binding
    {
        Outcome outcome = Outcome::Failed;
        std::string detail;  // for everything but Bound: what went wrong, for the sentence
        std::string trigger; // for Bound: the key as the desktop describes it (may be empty)
    };
    // Registers the app id where the portal has the host registry, opens a session and binds
    // the pick shortcut with its description and the preferred key.
    Binding bind(const std::string &appId, const pickkey::KeyChord &preferred, const Waits &waits);

    // The portal interface's version, known once bind() has asked; 0 before.
    unsigned version() const { return m_version; }
    // Asks the desktop to let its user change the key (version 2 and later); false when the
    // portal has no such call or refused it.
    bool configure();

    // The bus socket, to wait on with poll().
    int fileDescriptor() const;

    struct Events
    {
        int activations = 0;         // presses of the pick shortcut
        std::string activationToken; // the last one's token for the window it opens, if any
        bool busGone = false;        // the session bus went away: the session has ended
        bool closed = false;         // the desktop closed the session
        bool portalGone = false;     // the portal left the bus
    };
    // Handles everything the bus has sent, without waiting.
    Events readEvents();

private:
    explicit ShortcutPortal(DBusConnection *connection);
    DBusMessage *awaitResponse(const std::string &request, std::chrono::milliseconds wait,
                               Binding &failure);
    void take(DBusMessage *message, Events &events);
    std::string nextToken();

    DBusConnection *m_connection = nullptr;
    std::string m_session;
    unsigned m_version = 0;
    unsigned m_tokens = 0;
};

} // namespace prismal::platform
