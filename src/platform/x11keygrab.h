// SPDX-License-Identifier: MIT
#pragma once

#include "keychord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace prismal::platform {

// A key held on the root window of an X display of its own (not the toolkit's: the pick key's
// listener runs without one), so that its presses reach this process whichever window has the
// focus. The key is grabbed with each combination of Num Lock and Caps Lock as well, which
// otherwise turn the press into another chord.
class X11KeyGrab
{
public:
    // Opens the display (empty: $DISPLAY); nullptr when it cannot be opened.
    static std::unique_ptr<X11KeyGrab> open(const std::string &display);
    ~X11KeyGrab();
    X11KeyGrab(const X11KeyGrab &) = delete;
    X11KeyGrab &operator=(const X11KeyGrab &) = delete;

    enum class Outcome
    {
        Grabbed,
        Taken,         // another program grabbed the same key first (BadAccess)
        NotOnKeyboard, // no key of the keyboard's map gives that keysym
    };
    // Grabs the chord in place of whatever this connection held before.
    Outcome grab(const pickkey::KeyChord &chord);

    // The connection's socket, to wait on with poll().
    int fileDescriptor() const;

    struct Events
    {
        int presses = 0;   // presses of the grabbed key
        bool gone = false; // the connection broke: the X server or the session ended
    };
    // Handles everything the server has sent, without waiting. A new keyboard map grabs the key
    // again on its new key codes.
    Events readEvents();

private:
    explicit X11KeyGrab(xcb_connection_t *connection);
    void ungrab();
    bool grabbed(std::uint8_t keycode, std::uint16_t state) const;

    xcb_connection_t *m_connection = nullptr;
    std::vector<std::uint32_t> m_roots;
    pickkey::KeyChord m_chord;
    std::vector<std::uint8_t> m_keycodes;
    std::uint16_t m_modifiers = 0; // the chord's own modifier mask, without the lock variants
    std::uint16_t m_ignored = 0;   // Num Lock and Caps Lock
};

} // namespace prismal::platform
