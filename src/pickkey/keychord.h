// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prismal::pickkey {

// The modifiers a pick key may hold, as bits of KeyChord::modifiers.
enum Modifier : unsigned
{
    kShift = 1U << 0,
    kControl = 1U << 1,
    kAlt = 1U << 2,
    kSuper = 1U << 3,
};

// A key with its modifiers, the key named by its X keysym (the names and numbers every Linux
// keyboard layer shares, X11 and xkbcommon alike).
struct KeyChord
{
    unsigned modifiers = 0;
    std::uint32_t keysym = 0;

    friend bool operator==(const KeyChord &, const KeyChord &) = default;
};

// Super+Shift+P: none of the major desktops binds it by default (GNOME, KDE Plasma, Xfce,
// Cinnamon, MATE, i3, sway, Hyprland). Super+Shift+C, the other obvious choice, reloads the
// configuration of i3 and sway, whose own grab would take it first.
inline constexpr std::string_view kDefaultPickKey = "Super+Shift+P";

// Reads a key as the settings file and the key dialog write it: modifiers and one key joined by
// "+", in any case, e.g. "Super+Shift+P", "ctrl+alt+F12", "Print". Super is also "Meta", "Logo"
// or "Win", Control "Ctrl". No key, an unknown name, a modifier twice, or a key that types a
// character with nothing but Shift (it would take that character from every program) is no
// pick key.
std::optional<KeyChord> parseKeyChord(std::string_view text);

// The chord as parseKeyChord reads it back: modifiers in the order Ctrl, Alt, Super, Shift,
// then the key ("Ctrl+Alt+F12", "Super+Shift+P").
std::string keyChordText(const KeyChord &chord);

// The chord as the desktop's shortcut portal takes a preferred trigger (the XDG shortcuts
// format): "LOGO+SHIFT+p".
std::string portalTrigger(const KeyChord &chord);

// The default chord, parsed once.
KeyChord defaultKeyChord();

} // namespace prismal::pickkey
