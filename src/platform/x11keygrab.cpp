// SPDX-License-Identifier: MIT
#include "x11keygrab.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <xcb/xcb.h>

namespace prismal::platform {

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

constexpr std::uint8_t kBadAccess = 10;
constexpr std::uint32_t kAltL = 0xffe9, kAltR = 0xffea, kSuperL = 0xffeb, kSuperR = 0xffec,
                        kNumLock = 0xff7f;

// The keyboard's map: for each key code, its keysyms.
struct KeyboardMap
{
    xcb_keycode_t first = 0;
    int perKeycode = 0;
    std::vector<xcb_keysym_t> keysyms;

    bool has(xcb_keycode_t keycode, xcb_keysym_t keysym, int columns) const
    {
        if (keycode < first || perKeycode == 0)
            return false;
        const std::size_t row = std::size_t{keycode} - first;
        for (int column = 0; column < std::min(columns, perKeycode); ++column) {
            const std::size_t at =
                row * static_cast<std::size_t>(perKeycode) + static_cast<std::size_t>(column);
            if (at < keysyms.size() && keysyms[at] == keysym)
                return true;
        }
        return false;
    }
};

KeyboardMap keyboardMap(xcb_connection_t *c)
{
    KeyboardMap map;
    const xcb_setup_t *setup = xcb_get_setup(c);
    map.first = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const Reply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr));
    if (!reply)
        return map;
    map.perKeycode = reply->keysyms_per_keycode;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    map.keysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    return map;
}

// The modifier bits that Alt, Super and Num Lock sit on in this server's modifier map.
struct ModifierBits
{
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t super = XCB_MOD_MASK_4;
    std::uint16_t numLock = XCB_MOD_MASK_2;
};

ModifierBits modifierBits(xcb_connection_t *c, const KeyboardMap &map)
{
    ModifierBits bits;
    const Reply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!reply)
        return bits;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    bool altFound = false, superFound = false, numFound = false;
    // Mod1 to Mod5 are the rows 3 to 7 (after Shift, Lock and Control).
    for (int row = 3; row < 8; ++row) {
        const auto bit = static_cast<std::uint16_t>(1U << row);
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t keycode = keycodes[row * perModifier + i];
            if (keycode == 0)
                continue;
            const int all = map.perKeycode;
            if (!altFound && (map.has(keycode, kAltL, all) || map.has(keycode, kAltR, all))) {
                bits.alt = bit;
                altFound = true;
            }
            if (!superFound && (map.has(keycode, kSuperL, all) || map.has(keycode, kSuperR, all))) {
                bits.super = bit;
                superFound = true;
            }
            if (!numFound && map.has(keycode, kNumLock, all)) {
                bits.numLock = bit;
                numFound = true;
            }
        }
    }
    return bits;
}

} // namespace

std::unique_ptr<X11KeyGrab> X11KeyGrab::open(const std::string &display)
{
    xcb_connection_t *c = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return nullptr;
    }
    // The pick this process starts must not inherit the connection.
    const int fd = xcb_get_file_descriptor(c);
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    return std::unique_ptr<X11KeyGrab>(new X11KeyGrab(c));
}

X11KeyGrab::X11KeyGrab(xcb_connection_t *connection) : m_connection(connection)
{
    for (xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
         screens.rem > 0; xcb_screen_next(&screens))
        m_roots.push_back(screens.data->root);
}

X11KeyGrab::~X11KeyGrab()
{
    xcb_disconnect(m_connection);
}

int X11KeyGrab::fileDescriptor() const
{
    return xcb_get_file_descriptor(m_connection);
}

void X11KeyGrab::ungrab()
{
    for (const xcb_keycode_t keycode : m_keycodes)
        for (const std::uint32_t root : m_roots)
            xcb_ungrab_key(m_connection, keycode, root, XCB_MOD_MASK_ANY);
    m_keycodes.clear();
    xcb_flush(m_connection);
}

X11KeyGrab::Outcome X11KeyGrab::grab(const pickkey::KeyChord &chord)
{
    ungrab();
    m_chord = chord;
    const KeyboardMap map = keyboardMap(m_connection);
    const ModifierBits bits = modifierBits(m_connection, map);
    m_modifiers = 0;
    if ((chord.modifiers & pickkey::kShift) != 0)
        m_modifiers |= XCB_MOD_MASK_SHIFT;
    if ((chord.modifiers & pickkey::kControl) != 0)
        m_modifiers |= XCB_MOD_MASK_CONTROL;
    if ((chord.modifiers & pickkey::kAlt) != 0)
        m_modifiers |= bits.alt;
    if ((chord.modifiers & pickkey::kSuper) != 0)
        m_modifiers |= bits.super;
    m_ignored = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | bits.numLock);

    // The key codes whose unshifted or shifted symbol is the key (a letter's lower case is on
    // its first column).
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    for (int keycode = setup->min_keycode; keycode <= setup->max_keycode; ++keycode)
        if (map.has(static_cast<xcb_keycode_t>(keycode), chord.keysym, 2))
            m_keycodes.push_back(static_cast<xcb_keycode_t>(keycode));
    if (m_keycodes.empty())
        return Outcome::NotOnKeyboard;

    const std::array<std::uint16_t, 4> variants{
        0, XCB_MOD_MASK_LOCK, bits.numLock,
        static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | bits.numLock)};
    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t keycode : m_keycodes)
        for (const std::uint32_t root : m_roots)
            for (const std::uint16_t variant : variants)
                cookies.push_back(xcb_grab_key_checked(
                    m_connection, 1, root, static_cast<std::uint16_t>(m_modifiers | variant),
                    keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool taken = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        const Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
        taken = taken || (error && error->error_code == kBadAccess);
    }
    if (taken) {
        // Half a key is no key: the variants that were granted go too.
        ungrab();
        return Outcome::Taken;
    }
    return Outcome::Grabbed;
}

bool X11KeyGrab::grabbed(std::uint8_t keycode, std::uint16_t state) const
{
    if ((state & ~m_ignored & 0xff) != m_modifiers)
        return false;
    for (const xcb_keycode_t own : m_keycodes)
        if (own == keycode)
            return true;
    return false;
}

X11KeyGrab::Events X11KeyGrab::readEvents()
{
    Events events;
    bool remapped = false;
    while (xcb_generic_event_t *raw = xcb_poll_for_event(m_connection)) {
        const Reply<xcb_generic_event_t> event(raw);
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS: {
            const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(raw);
            if (grabbed(press->detail, press->state)) {
                ++events.presses;
                // The grab that the press started would hold the keyboard until the key is
                // released; the overlay about to open needs it at once.
                xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
            }
            break;
        }
        case XCB_MAPPING_NOTIFY: {
            const auto *mapping = reinterpret_cast<const xcb_mapping_notify_event_t *>(raw);
            remapped = remapped || mapping->request != XCB_MAPPING_POINTER;
            break;
        }
        default:
            break;
        }
    }
    if (remapped && !m_keycodes.empty())
        grab(m_chord);
    xcb_flush(m_connection);
    events.gone = xcb_connection_has_error(m_connection) != 0;
    return events;
}

} // namespace prismal::platform
