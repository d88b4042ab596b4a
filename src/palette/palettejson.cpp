// SPDX-License-Identifier: MIT
#include "palettejson.h"

namespace prismal::palette {

void appendString(std::string &out, std::string_view text)
{
    constexpr std::string_view hex = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (isC1At(text, i)) {
            // Escaped as the C0 controls are: the export carries it, no terminal obeys it.
            out += "\\u00";
            out += hex[static_cast<unsigned char>(text[i + 1]) >> 4];
            out += hex[static_cast<unsigned char>(text[i + 1]) & 0x0f];
            i += 2;
            continue;
        }
        if (byte >= 0x80) {
            // The longest valid sequence from here, or one byte replaced.
            std::size_t length = (byte & 0xe0) == 0xc0 ? 2 : (byte & 0xf0) == 0xe0 ? 3 : 4;
            if (i + length <= text.size() && isValidUtf8(text.substr(i, length))) {
                out += text.substr(i, length);
                i += length;
            } else {
                out += "\xEF\xBF\xBD";
                ++i;
            }
            continue;
        }
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0x0f];
        } else {
            out += static_cast<char>(byte);
        }
        ++i;
    }
    out += '"';
}

std::string jsonString(std::string_view text)
{
    std::string out;
    appendString(out, text);
    return out;
}

std::string writePaletteJson(const Palette &palette)
{
    std::string out = "{\n  \"name\": ";
    appendString(out, palette.name);
    out += ",\n  \"columns\": ";
    out += palette.columns ? std::to_string(*palette.columns) : "null";
    out += ",\n  \"comment\": ";
    appendString(out, palette.comment);
    out += ",\n  \"colours\": [";
    bool first = true;
    for (const PaletteEntry &e : palette.entries) {
        out += first ? "\n    {\"name\": " : ",\n    {\"name\": ";
        first = false;
        appendString(out, e.name);
        out += ", \"hex\": \"" + hexText(e) + "\", \"rgb\": [" + std::to_string(e.red) + ", " +
               std::to_string(e.green) + ", " + std::to_string(e.blue) + "]";
        if (e.converted)
            out += ", \"converted\": true";
        out += '}';
    }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace prismal::palette
