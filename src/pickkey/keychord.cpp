// SPDX-License-Identifier: MIT
#include "keychord.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace prismal::pickkey {

namespace {

struct ModifierName
{
    std::string_view name;
    unsigned bit;
};

constexpr std::array<ModifierName, 8> kModifierNames{{
    {"ctrl", kControl},
    {"control", kControl},
    {"alt", kAlt},
    {"super", kSuper},
    {"meta", kSuper},
    {"logo", kSuper},
    {"win", kSuper},
    {"shift", kShift},
}};

// Written in this order, with these names; the portal's names beside them.
struct ModifierOut
{
    unsigned bit;
    std::string_view text;
    std::string_view portal;
};
constexpr std::array<ModifierOut, 4> kModifierOrder{{
    {kControl, "Ctrl", "CTRL"},
    {kAlt, "Alt", "ALT"},
    {kSuper, "Super", "LOGO"},
    {kShift, "Shift", "SHIFT"},
}};

// Keys that type nothing, by the name written and the keysym name the portal reads.
struct NamedKey
{
    std::string_view text;
    std::string_view keysymName;
    std::uint32_t keysym;
};
constexpr std::array<NamedKey, 14> kNamedKeys{{
    {"Print", "Print", 0xff61},
    {"Pause", "Pause", 0xff13},
    {"ScrollLock", "Scroll_Lock", 0xff14},
    {"Insert", "Insert", 0xff63},
    {"Delete", "Delete", 0xffff},
    {"Home", "Home", 0xff50},
    {"End", "End", 0xff57},
    {"PageUp", "Page_Up", 0xff55},
    {"PageDown", "Page_Down", 0xff56},
    {"Menu", "Menu", 0xff67},
    {"Left", "Left", 0xff51},
    {"Up", "Up", 0xff52},
    {"Right", "Right", 0xff53},
    {"Down", "Down", 0xff54},
}};
// Space types a character, like the letters and digits.
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kF1 = 0xffbe;
constexpr int kLastFunctionKey = 24;

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<std::uint32_t> keysymOf(std::string_view name)
{
    if (name.size() == 1) {
        const auto c =
            static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(name[0])));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            return std::uint32_t{c};
        return std::nullopt;
    }
    const std::string wanted = lower(name);
    if (wanted == "space")
        return kSpace;
    if (wanted.size() <= 3 && wanted[0] == 'f' &&
        std::all_of(wanted.begin() + 1, wanted.end(),
                    [](unsigned char c) { return std::isdigit(c) != 0; }) &&
        wanted[1] != '0') {
        const int number = std::stoi(wanted.substr(1));
        if (number >= 1 && number <= kLastFunctionKey)
            return kF1 + static_cast<std::uint32_t>(number - 1);
        return std::nullopt;
    }
    for (const NamedKey &key : kNamedKeys)
        if (lower(key.text) == wanted || lower(key.keysymName) == wanted)
            return key.keysym;
    // The toolkit's short names (QKeySequence writes these).
    constexpr std::array<std::pair<std::string_view, std::uint32_t>, 5> kShortNames{
        {{"pgup", 0xff55},
         {"pgdown", 0xff56},
         {"ins", 0xff63},
         {"del", 0xffff},
         {"sysreq", 0xff61}}};
    for (const auto &[shortName, keysym] : kShortNames)
        if (shortName == wanted)
            return keysym;
    return std::nullopt;
}

bool typesCharacter(std::uint32_t keysym)
{
    return keysym == kSpace || (keysym >= '0' && keysym <= '9') || (keysym >= 'a' && keysym <= 'z');
}

// The key's own name: upper-case letters, "F5", "Print"; the portal's: xkb's keysym names.
std::string keyName(std::uint32_t keysym, bool forPortal)
{
    if (keysym == kSpace)
        return forPortal ? "space" : "Space";
    if (keysym >= 'a' && keysym <= 'z')
        return std::string(1, static_cast<char>(forPortal ? keysym : keysym - 'a' + 'A'));
    if (keysym >= '0' && keysym <= '9')
        return std::string(1, static_cast<char>(keysym));
    if (keysym >= kF1 && keysym < kF1 + kLastFunctionKey)
        return "F" + std::to_string(keysym - kF1 + 1);
    for (const NamedKey &key : kNamedKeys)
        if (key.keysym == keysym)
            return std::string(forPortal ? key.keysymName : key.text);
    return {};
}

std::string joined(const KeyChord &chord, bool forPortal)
{
    std::string out;
    for (const ModifierOut &modifier : kModifierOrder)
        if ((chord.modifiers & modifier.bit) != 0) {
            out += forPortal ? modifier.portal : modifier.text;
            out += '+';
        }
    return out + keyName(chord.keysym, forPortal);
}

} // namespace

std::optional<KeyChord> parseKeyChord(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t plus = text.find('+', start);
        std::string_view part = text.substr(start, plus - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())))
            part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())))
            part.remove_suffix(1);
        parts.push_back(part);
        if (plus == std::string_view::npos)
            break;
        start = plus + 1;
    }
    KeyChord chord;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string name = lower(parts[i]);
        const auto found = std::find_if(kModifierNames.begin(), kModifierNames.end(),
                                        [&](const ModifierName &m) { return m.name == name; });
        if (found == kModifierNames.end() || (chord.modifiers & found->bit) != 0)
            return std::nullopt;
        chord.modifiers |= found->bit;
    }
    const std::optional<std::uint32_t> keysym = keysymOf(parts.back());
    if (!keysym)
        return std::nullopt;
    chord.keysym = *keysym;
    if (typesCharacter(chord.keysym) && (chord.modifiers & ~unsigned{kShift}) == 0)
        return std::nullopt;
    return chord;
}

std::string keyChordText(const KeyChord &chord)
{
    return joined(chord, false);
}

std::string portalTrigger(const KeyChord &chord)
{
    return joined(chord, true);
}

KeyChord defaultKeyChord()
{
    static const KeyChord chord = *parseKeyChord(kDefaultPickKey);
    return chord;
}

} // namespace prismal::pickkey
