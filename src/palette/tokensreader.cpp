// SPDX-License-Identifier: MIT
#include "tokensreader.h"

#include "colourspaces.h"
#include "gamutmap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace prismal::palette {

namespace {

// Deeper than any token file goes; it also bounds the work, since a group is read once to
// find its $type and once more for its children.
constexpr std::size_t kMaxDepth = 32;

// What went wrong, and where: the first fault ends the read.
struct Fault
{
    std::size_t offset;
    std::string message;
};

// A strict JSON reader over the bytes, which the caller has checked are valid UTF-8. It
// walks the document once; a token's $value is kept as the span of its text and read when
// the token's object ends, when its $type (its own or its group's) is known.
class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    std::size_t at() const { return m_at; }
    [[noreturn]] void fail(std::string message) const { throw Fault{m_at, std::move(message)}; }

    void blanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }
    char peek()
    {
        blanks();
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }
    void expect(char c, const char *what)
    {
        if (peek() != c)
            fail(std::string("expected ") + what);
        ++m_at;
    }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }
    bool atEnd()
    {
        blanks();
        return m_at == m_text.size();
    }

    std::string string()
    {
        expect('"', "a string");
        std::string out;
        while (true) {
            if (m_at >= m_text.size())
                fail("the string does not end");
            const char c = m_text[m_at++];
            if (c == '"')
                return out;
            if (static_cast<unsigned char>(c) < 0x20)
                fail("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                fail("the string does not end");
            const char e = m_text[m_at++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                appendCodePoint(out);
                break;
            default:
                fail("an unknown escape in a string");
            }
        }
    }

    double number()
    {
        blanks();
        const std::size_t start = m_at;
        const auto digits = [&] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        if (m_at < m_text.size() && m_text[m_at] == '-')
            ++m_at;
        const std::size_t intStart = m_at;
        if (digits() == 0 || (m_text[intStart] == '0' && m_at - intStart > 1)) {
            m_at = start;
            fail("expected a number");
        }
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (digits() == 0)
                fail("expected digits after the decimal point");
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (digits() == 0)
                fail("expected digits in the exponent");
        }
        double value = 0;
        const auto [end, error] =
            std::from_chars(m_text.data() + start, m_text.data() + m_at, value);
        if (error != std::errc() || !std::isfinite(value)) {
            m_at = start;
            fail("a number out of range");
        }
        (void)end;
        return value;
    }

    void word(std::string_view w)
    {
        if (m_text.substr(m_at, w.size()) != w)
            fail("expected a value");
        m_at += w.size();
    }

    // Any value, read and thrown away.
    void skipValue(std::size_t depth)
    {
        if (depth > kMaxDepth)
            fail("nested deeper than 32 levels");
        const char c = peek();
        if (c == '{') {
            ++m_at;
            if (take('}'))
                return;
            do {
                string();
                expect(':', "':'");
                skipValue(depth + 1);
            } while (take(','));
            expect('}', "',' or '}'");
        } else if (c == '[') {
            ++m_at;
            if (take(']'))
                return;
            do
                skipValue(depth + 1);
            while (take(','));
            expect(']', "',' or ']'");
        } else if (c == '"') {
            string();
        } else if (c == 't') {
            word("true");
        } else if (c == 'f') {
            word("false");
        } else if (c == 'n') {
            word("null");
        } else {
            number();
        }
    }

    void seek(std::size_t offset) { m_at = offset; }

private:
    unsigned hex4()
    {
        if (m_at + 4 > m_text.size())
            fail("expected four hexadecimal digits");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0)
                fail("expected four hexadecimal digits");
            value = value * 16 + static_cast<unsigned>(d);
        }
        return value;
    }

    void appendCodePoint(std::string &out)
    {
        unsigned cp = hex4();
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            fail("a lone surrogate in a string");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (m_text.substr(m_at, 2) != "\\u")
                fail("a lone surrogate in a string");
            m_at += 2;
            const unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                fail("a lone surrogate in a string");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

using colour::Triple;

// The colour module's spaces this reader knows, each to gamma-encoded sRGB (any range).
std::optional<Triple> srgbOfSpace(const std::string &space, const Triple &c)
{
    if (space == "srgb")
        return c;
    if (space == "srgb-linear")
        return colour::srgbOfLinear(c);
    if (space == "hsl")
        return colour::srgbOfHsl(c);
    if (space == "hwb")
        return colour::srgbOfHwb(c);
    if (space == "lab")
        return colour::srgbOfLab(c);
    if (space == "lch")
        return colour::srgbOfLab(colour::rectangularOfPolar(c));
    if (space == "oklab")
        return colour::srgbOfOklab(c);
    if (space == "oklch")
        return colour::srgbOfOklab(colour::rectangularOfPolar(c));
    if (space == "xyz-d65" || space == "xyz")
        return colour::srgbOfLinear(colour::linearSrgbOfXyzD65(c));
    if (space == "xyz-d50")
        return colour::srgbOfLinear(colour::linearSrgbOfXyzD65(colour::xyzD65OfXyzD50(c)));
    return std::nullopt;
}

// A colour $value: {"colorSpace": "…", "components": [a, b, c], "alpha": n, "hex": "#…"};
// "none" for a component is 0, as CSS reads a missing component.
PaletteEntry colourValue(Reader &r, std::size_t depth, std::optional<std::string> &converted)
{
    const std::size_t start = r.at();
    std::optional<std::string> space;
    std::optional<Triple> components;
    if (r.peek() != '{')
        r.fail("a colour's $value must be an object with colorSpace and components");
    r.expect('{', "'{'");
    if (!r.take('}')) {
        do {
            const std::string key = r.string();
            r.expect(':', "':'");
            if (key == "colorSpace") {
                space = r.string();
            } else if (key == "components") {
                r.expect('[', "the components' '['");
                Triple c{};
                for (std::size_t i = 0; i < 3; ++i) {
                    if (i > 0)
                        r.expect(',', "three components");
                    if (r.peek() == '"') {
                        const std::size_t here = r.at();
                        if (r.string() != "none") {
                            r.seek(here);
                            r.fail("a component must be a number or \"none\"");
                        }
                        c[i] = 0.0;
                    } else {
                        c[i] = r.number();
                    }
                }
                r.expect(']', "three components");
                components = c;
            } else if (key == "alpha") {
                r.number();
            } else if (key == "hex") {
                r.string();
            } else {
                r.skipValue(depth + 1);
            }
        } while (r.take(','));
        r.expect('}', "',' or '}'");
    }
    if (!space || !components) {
        r.seek(start);
        r.fail("a colour's $value must have colorSpace and components");
    }
    const std::optional<Triple> srgb = srgbOfSpace(*space, *components);
    if (!srgb) {
        r.seek(start);
        r.fail("the colour space '" + withoutControls(*space, '?') + "' is not one Prismal reads");
    }
    const colour::GamutMapped inside = colour::mapIntoSrgb(*srgb);
    if (*space != "srgb")
        converted = withoutControls(*space, '?');
    else if (inside.mapped)
        converted = "sRGB beyond its gamut";
    return PaletteEntry::of(colour::bytesOfSrgb(inside.srgb));
}

struct Walk
{
    Reader &reader;
    Palette palette;
    std::size_t skipped = 0;
    std::vector<std::string> convertedFrom;
    std::unordered_set<std::string> used;
    std::unordered_map<std::string, std::size_t> nextNumber;

    void add(PaletteEntry entry, std::string name)
    {
        if (palette.entries.size() >= kMaxEntries)
            reader.fail(std::string(detail::kTooManyColours));
        std::string unique = name;
        if (used.contains(unique)) {
            std::size_t &n = nextNumber.try_emplace(name, 2).first->second;
            do
                unique = name + " (" + std::to_string(n++) + ")";
            while (used.contains(unique));
        }
        used.insert(unique);
        entry.name = std::move(unique);
        palette.entries.push_back(std::move(entry));
    }

    // A group or a token (an object with $value); path names it, type is its group's $type.
    void object(const std::string &path, std::string type, std::size_t depth,
                std::string *description)
    {
        if (depth > kMaxDepth)
            reader.fail("nested deeper than 32 levels");
        reader.expect('{', "an object");
        if (reader.take('}'))
            return;
        std::optional<std::size_t> value;
        struct Child
        {
            std::string name;
            std::size_t offset;
        };
        std::vector<Child> children;
        do {
            reader.blanks();
            const std::size_t keyAt = reader.at();
            const std::string key = reader.string();
            reader.expect(':', "':'");
            if (key == "$type") {
                type = reader.string();
            } else if (key == "$value") {
                reader.blanks();
                value = reader.at();
                reader.skipValue(depth + 1);
            } else if (key == "$description" && description != nullptr && reader.peek() == '"') {
                *description = reader.string();
            } else if (key.starts_with("$")) {
                reader.skipValue(depth + 1);
            } else {
                reader.blanks();
                if (reader.peek() != '{') {
                    reader.seek(keyAt);
                    reader.fail("a token or group must be an object");
                }
                children.push_back({key, reader.at()});
                reader.skipValue(depth + 1);
            }
        } while (reader.take(','));
        reader.expect('}', "',' or '}'");
        const std::size_t end = reader.at();
        if (value) {
            if (type != "color") {
                ++skipped;
            } else {
                reader.seek(*value);
                std::optional<std::string> converted;
                PaletteEntry entry = colourValue(reader, depth + 1, converted);
                entry.converted = converted.has_value();
                if (converted && std::find(convertedFrom.begin(), convertedFrom.end(),
                                           *converted) == convertedFrom.end())
                    convertedFrom.push_back(*converted);
                add(std::move(entry), path.empty() ? "colour" : path);
            }
        } else {
            // Children after their group's $type is known, wherever in the object it stood.
            for (const Child &child : children) {
                reader.seek(child.offset);
                object(path.empty() ? child.name : path + " / " + child.name, type, depth + 1,
                       nullptr);
            }
        }
        reader.seek(end);
    }
};

// The offset of the first byte that is not part of valid UTF-8, if any.
std::optional<std::size_t> invalidUtf8At(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = byte < 0x80             ? 1
                                   : (byte & 0xE0) == 0xC0 ? 2
                                   : (byte & 0xF0) == 0xE0 ? 3
                                   : (byte & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > bytes.size() || !isValidUtf8(bytes.substr(i, length)))
            return i;
        i += length;
    }
    return std::nullopt;
}

} // namespace

ReadResult readDesignTokens(std::string_view bytes, std::string_view fileName)
{
    if (auto refused = detail::refuseOversized(fileName, bytes.size()))
        return *refused;
    if (const auto bad = invalidUtf8At(bytes))
        return detail::failureAtOffset(fileName, *bad, "not valid UTF-8");
    const std::size_t bom = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    Reader reader(bytes);
    reader.seek(bom);
    Walk walk{reader, {}, 0, {}, {}, {}};
    try {
        // A document of one group is that group's palette.
        reader.blanks();
        const std::size_t start = reader.at();
        reader.expect('{', "a JSON object");
        std::vector<std::string> groups;
        if (!reader.take('}')) {
            do {
                const std::string key = reader.string();
                reader.expect(':', "':'");
                reader.skipValue(1);
                if (!key.starts_with("$"))
                    groups.push_back(key);
            } while (reader.take(','));
            reader.expect('}', "',' or '}'");
        }
        if (!reader.atEnd())
            reader.fail("text after the document");
        reader.seek(start);
        std::string description;
        if (groups.size() == 1) {
            // Into the group itself: its path starts below it.
            reader.expect('{', "a JSON object");
            do {
                reader.blanks();
                const std::size_t keyAt = reader.at();
                const std::string key = reader.string();
                reader.expect(':', "':'");
                reader.blanks();
                if (key != groups.front()) {
                    reader.skipValue(1);
                    continue;
                }
                if (reader.peek() != '{') {
                    reader.seek(keyAt);
                    reader.fail("a token or group must be an object");
                }
                walk.object("", "", 1, &description);
            } while (reader.take(','));
            walk.palette.name = groups.front();
        } else {
            walk.object("", "", 0, &description);
            std::string name = nameFromFileName(fileName);
            if (name.size() > 7 && name.ends_with(".tokens"))
                name.resize(name.size() - 7);
            walk.palette.name = name;
        }
        walk.palette.comment = description;
    } catch (const Fault &fault) {
        return detail::failureAtOffset(fileName, fault.offset, fault.message);
    }
    ReadResult result{std::move(walk.palette), {}};
    result.skipped = walk.skipped;
    result.convertedFrom = std::move(walk.convertedFrom);
    return result;
}

} // namespace prismal::palette
