// SPDX-License-Identifier: MIT
#include "iccprofile.h"

#include <array>
#include <boundedfile.h>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <lcms2.h>
#include <system_error>
#include <vector>

namespace prismal::print {

namespace {

constexpr std::size_t kHeaderBytes = 128;
// LittleCMS reads the tag count right after the header.
constexpr std::size_t kSmallestProfile = kHeaderBytes + 4;
constexpr std::size_t kLongestDescription = 256;

std::string inQuotes(std::string_view label)
{
    return "\u201c" + std::string(label) + "\u201d";
}

std::string tooLarge(std::string_view label)
{
    return inQuotes(label) + " is larger than 32 MiB, too large for a colour profile.";
}

std::string notAProfile(std::string_view label)
{
    return inQuotes(label) + " is not an ICC colour profile.";
}

// What a profile of another class is for, in the words a user knows.
std::string classWords(std::uint32_t deviceClass)
{
    switch (deviceClass) {
    case cmsSigDisplayClass:
        return "a display profile";
    case cmsSigInputClass:
        return "an input (scanner or camera) profile";
    case cmsSigLinkClass:
        return "a device link";
    case cmsSigAbstractClass:
        return "an abstract profile";
    case cmsSigColorSpaceClass:
        return "a colour space profile";
    case cmsSigNamedColorClass:
        return "a named colour profile";
    default:
        return "a profile of an unknown kind";
    }
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The description comes from the file, which anyone can have written: it is shown in lists,
// on a terminal and in JSON, so it keeps to printable characters on one line.
std::string descriptionOf(cmsHPROFILE handle)
{
    const cmsUInt32Number bytes =
        cmsGetProfileInfo(handle, cmsInfoDescription, "en", "US", nullptr, 0);
    if (bytes == 0)
        return {};
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(handle, cmsInfoDescription, "en", "US", text.data(),
                      static_cast<cmsUInt32Number>(text.size() * sizeof(wchar_t)));
    std::string out;
    std::size_t kept = 0;
    bool space = false;
    for (const wchar_t w : text) {
        if (w == L'\0' || kept == kLongestDescription)
            break;
        const auto c = static_cast<char32_t>(static_cast<std::uint32_t>(w));
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        const bool invalid = c > 0x10FFFF || (c >= 0xD800 && c < 0xE000);
        if (control || c == U' ') {
            space = !out.empty();
            continue;
        }
        if (invalid)
            continue;
        if (space)
            out += ' ';
        space = false;
        appendUtf8(out, c);
        ++kept;
    }
    return out;
}

// A total of ink that a paper can take: from a little more than one ink's whole (newsprint
// takes about 240 %) to all four. "100% K" in a description names no limit.
std::optional<double> plausibleLimit(double percent)
{
    if (percent >= 150.0 && percent <= 400.0)
        return percent;
    return std::nullopt;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t numberLength(std::string_view text)
{
    std::size_t length = 0;
    while (length < text.size() && (isDigit(text[length]) || text[length] == '.'))
        ++length;
    return length;
}

// The number at the start of the text ("300", "300.0"); nothing when it starts otherwise.
std::optional<double> leadingNumber(std::string_view text)
{
    const std::size_t length = numberLength(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + length, value);
    if (length == 0 || error != std::errc() || end != text.data() + length)
        return std::nullopt;
    return value;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The characterisation data ('targ') is CGATS text; the tools that make profiles from
// measurements keep the ink limit they separated with as a keyword line:
// TOTAL_INK_LIMIT "300.0".
std::optional<double> characterisationInkLimit(cmsHPROFILE handle)
{
    if (!cmsIsTag(handle, cmsSigCharTargetTag))
        return std::nullopt;
    const auto *text = static_cast<const cmsMLU *>(cmsReadTag(handle, cmsSigCharTargetTag));
    if (!text)
        return std::nullopt;
    const cmsUInt32Number bytes = cmsMLUgetASCII(text, "en", "US", nullptr, 0);
    if (bytes == 0)
        return std::nullopt;
    std::string ascii(bytes, '\0');
    cmsMLUgetASCII(text, "en", "US", ascii.data(), bytes);
    constexpr std::string_view kKeyword = "TOTAL_INK_LIMIT";
    std::string_view rest(ascii.c_str());
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.starts_with(kKeyword) || line.size() == kKeyword.size() ||
            !std::isspace(static_cast<unsigned char>(line[kKeyword.size()])))
            continue;
        std::string_view value = trimmed(line.substr(kKeyword.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = trimmed(value.substr(1, value.size() - 2));
        const auto number = leadingNumber(value);
        return number && value.size() == numberLength(value) ? plausibleLimit(*number)
                                                             : std::nullopt;
    }
    return std::nullopt;
}

bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.';
}

// "ISO Coated v2 300% (ECI)", "… 300 % …" or "… TAC 300 …": a total of ink named in the
// description. A number that is part of a word or of a longer number ("v2300%") is none.
std::optional<double> describedInkLimit(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::size_t start = 0;
        std::size_t end = 0;
        if (text[at] == '%') {
            end = at > 0 && text[at - 1] == ' ' ? at - 1 : at;
            start = end;
            while (start > 0 && (isDigit(text[start - 1]) || text[start - 1] == '.'))
                --start;
            if (start > 0 && isWordCharacter(text[start - 1]))
                continue;
        } else if (text.substr(at).starts_with("TAC") &&
                   (at == 0 || !isWordCharacter(text[at - 1]))) {
            start = at + 3;
            while (start < text.size() && (text[start] == ' ' || text[start] == ':'))
                ++start;
            end = start + numberLength(text.substr(start));
            if (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                continue;
        } else {
            continue;
        }
        if (const auto number = leadingNumber(text.substr(start, end - start)))
            if (const auto limit = plausibleLimit(*number))
                return limit;
    }
    return std::nullopt;
}

// LittleCMS falls back from an intent's table to the perceptual one (0), so any will do.
constexpr std::array kTablesFromCmyk{cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag,
                                     cmsSigDToB0Tag, cmsSigDToB1Tag, cmsSigDToB2Tag};
constexpr std::array kTablesToCmyk{cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag,
                                   cmsSigBToD0Tag, cmsSigBToD1Tag, cmsSigBToD2Tag};

template <std::size_t N>
bool hasTable(cmsHPROFILE handle, const std::array<cmsTagSignature, N> &tags)
{
    for (const cmsTagSignature tag : tags)
        if (cmsIsTag(handle, tag))
            return true;
    return false;
}

bool isColourTable(std::uint32_t signature)
{
    for (const auto &tags : {kTablesFromCmyk, kTablesToCmyk})
        for (const cmsTagSignature tag : tags)
            if (signature == static_cast<std::uint32_t>(tag))
                return true;
    return false;
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

IccProfile::IccProfile(void *handle, std::string description, std::filesystem::path path,
                       std::optional<double> inkLimit)
    : m_handle(handle), m_description(std::move(description)), m_path(std::move(path)),
      m_inkLimit(inkLimit)
{}

IccProfile::~IccProfile()
{
    cmsCloseProfile(m_handle);
}

IccProfile::Opened IccProfile::fromMemory(std::string_view bytes, std::string_view label,
                                          std::filesystem::path path)
{
    if (bytes.size() > kMaxBytes)
        return {nullptr, tooLarge(label)};
    // The header's signature first: LittleCMS would say no more than that it failed.
    if (bytes.size() < kSmallestProfile || bigEndian32(bytes, 36) != cmsMagicNumber)
        return {nullptr, notAProfile(label)};

    // A file cut short says how long it was meant to be.
    const std::uint32_t declared = bigEndian32(bytes, 0);
    if (declared > bytes.size())
        return {nullptr, inQuotes(label) + " is damaged: it ends after " +
                             std::to_string(bytes.size()) + " of its " + std::to_string(declared) +
                             " bytes."};

    // LittleCMS leaves out a tag that lies outside the file and reads on, which would make a
    // profile whose colour tables are cut off look like one without them. Other tags may be a
    // little off in profiles that work, and LittleCMS does without them.
    const std::uint32_t tags = bigEndian32(bytes, kHeaderBytes);
    if (tags > (bytes.size() - kSmallestProfile) / 12)
        return {nullptr, inQuotes(label) + " is damaged: its table of contents cannot be read."};
    for (std::uint32_t i = 0; i < tags; ++i) {
        const std::size_t entry = kSmallestProfile + 12 * std::size_t{i};
        const std::uint32_t signature = bigEndian32(bytes, entry);
        const std::uint64_t offset = bigEndian32(bytes, entry + 4);
        const std::uint64_t size = bigEndian32(bytes, entry + 8);
        if (isColourTable(signature) && offset + size > bytes.size())
            return {nullptr,
                    inQuotes(label) + " is damaged: a colour table lies outside the file."};
    }

    // LittleCMS copies the bytes it is given, so they need not outlive the profile.
    cmsHPROFILE handle =
        cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!handle)
        return {nullptr, inQuotes(label) + " is damaged: its table of contents cannot be read."};
    std::string error;
    // Read from the header as plain numbers: a file may hold any value there, which
    // LittleCMS's enumerations do not have.
    const std::uint32_t deviceClass = bigEndian32(bytes, 12);
    const std::uint32_t space = bigEndian32(bytes, 16);
    const std::uint32_t pcs = bigEndian32(bytes, 20);
    if (deviceClass != cmsSigOutputClass) {
        error = inQuotes(label) + " is " + classWords(deviceClass) +
                ", not a printer profile: choose a CMYK printer profile.";
    } else if (space != cmsSigCmykData) {
        error = inQuotes(label) + " is a printer profile, but not for CMYK.";
    } else if (pcs != cmsSigLabData && pcs != cmsSigXYZData) {
        error = notAProfile(label);
    } else if (!hasTable(handle, kTablesFromCmyk) || !hasTable(handle, kTablesToCmyk)) {
        error = inQuotes(label) + " lacks the tables that convert colours to and from its CMYK.";
    }
    if (!error.empty()) {
        cmsCloseProfile(handle);
        return {nullptr, error};
    }
    std::string description = descriptionOf(handle);
    std::optional<double> inkLimit = characterisationInkLimit(handle);
    if (!inkLimit)
        inkLimit = describedInkLimit(description);
    if (description.empty())
        description = std::string(label);
    return {std::shared_ptr<const IccProfile>(
                new IccProfile(handle, std::move(description), std::move(path), inkLimit)),
            {}};
}

IccProfile::Opened IccProfile::fromFile(const std::filesystem::path &path)
{
    const std::string label = path.filename().string();
    // Opened without blocking and read only as a regular file of a profile's size: a FIFO
    // named as a profile is refused, not waited on.
    const files::ReadResult file = files::readBounded(path.string(), kMaxBytes);
    switch (file.status) {
    case files::ReadStatus::Ok:
        break;
    case files::ReadStatus::Missing:
        return {nullptr, "There is no file " + inQuotes(path.string()) + "."};
    case files::ReadStatus::NotRegular:
        return {nullptr, inQuotes(path.string()) + " is not a file."};
    case files::ReadStatus::TooLarge:
        return {nullptr, tooLarge(label)};
    case files::ReadStatus::LinkOut:
    case files::ReadStatus::Failed:
        return {nullptr, inQuotes(path.string()) + " cannot be read."};
    }
    const std::string &bytes = file.bytes;
    return fromMemory(bytes, label, path);
}

} // namespace prismal::print
