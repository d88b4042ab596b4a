// SPDX-License-Identifier: MIT
#include "convertformats.h"

#include "codeliteral.h"
#include "colourargument.h"
#include "colourtemplate.h"
#include "csscolour.h"
#include "messagetext.h"
#include "namedcolours.h"
#include "notation.h"
#include "numbertext.h"
#include "templatesettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <variant>
#include <vector>

namespace prismal::cli {

namespace {

using namespace prismal::formats;
// The core has a Notation of its own: the designed three a colour is entered in.
using formats::Notation;

// A designed summary is named by its designed notation: the RGB, HEX or CMYK line.
using Summary = prismal::Notation;

// One line of output: a designed summary, a notation or a template.
using Format = std::variant<Summary, Notation, ColourTemplate>;

std::string nameOf(const Format &f)
{
    if (const auto *s = std::get_if<Summary>(&f))
        return *s == Summary::Rgb ? "rgb" : (*s == Summary::Hex ? "hex" : "cmyk");
    if (const auto *n = std::get_if<Notation>(&f))
        return std::string(infoOf(*n).name);
    return std::get<ColourTemplate>(f).name;
}

std::vector<Format> builtIns()
{
    std::vector<Format> all{Summary::Rgb, Summary::Hex, Summary::Cmyk};
    for (const NotationInfo &info : notations())
        all.emplace_back(info.notation);
    return all;
}

ConvertOutcome failed(std::string err)
{
    ConvertOutcome outcome;
    outcome.exitCode = 2;
    outcome.err = std::move(err);
    return outcome;
}

ConvertOutcome usage(const std::string &message)
{
    return failed("prismal: " + message + "\nTry 'prismal --help' for more information.\n");
}

// The requested formats in their order, or the reason they cannot be.
std::variant<std::vector<Format>, std::string> formatsNamed(const QString &list)
{
    std::vector<Format> out;
    std::optional<UserTemplates> user;
    for (const QString &piece : list.split(QLatin1Char(','))) {
        const std::string name = piece.trimmed().toLower().toStdString();
        if (name.empty())
            return std::string("--format takes names separated by commas; one is empty");
        if (name == "rgb" || name == "hex" || name == "cmyk") {
            out.emplace_back(name == "rgb" ? Summary::Rgb
                                           : (name == "hex" ? Summary::Hex : Summary::Cmyk));
            continue;
        }
        if (const auto notation = notationNamed(name)) {
            out.emplace_back(*notation);
            continue;
        }
        // The settings are read only when a name calls for them.
        if (!user)
            user = loadUserTemplates();
        if (name == "all") {
            const std::vector<Format> all = builtIns();
            out.insert(out.end(), all.begin(), all.end());
            for (const ColourTemplate &t : user->templates)
                out.emplace_back(t);
            continue;
        }
        const auto t = std::find_if(user->templates.begin(), user->templates.end(),
                                    [&](const ColourTemplate &c) { return c.name == name; });
        if (t == user->templates.end())
            return "--format: '" + cleanForMessage(piece.trimmed()).toStdString() +
                   "' is not a format (see --list-formats)";
        out.emplace_back(*t);
    }
    return out;
}

std::string quoted(const QString &colour)
{
    return "\"" + cleanForMessage(colour).toStdString() + "\"";
}

// The designed forms keep their own conversion: R,G,B with commas, six hex digits.
bool designedForm(std::string_view text)
{
    if (text.find('(') != std::string_view::npos)
        return false;
    if (text.find(',') != std::string_view::npos)
        return true;
    const std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
    return digits.size() == 6 && std::all_of(digits.begin(), digits.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// Whether a text that is no colour at all was meant as CSS (a function, a # colour, a name),
// so that its error is told in CSS terms; the designed forms' errors stay as they were.
bool meantAsCss(std::string_view text)
{
    return text.find('(') != std::string_view::npos || text.starts_with('#') ||
           (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-';
           }));
}

std::string jsonString(const std::string &text)
{
    // Qt's JSON writer escapes the text; the array's brackets are cut off again.
    const QByteArray array =
        QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2).toStdString();
}

std::string textOf(const Format &f, const ColourSummaries &s, Rgb colour)
{
    if (const auto *summary = std::get_if<Summary>(&f)) {
        if (*summary == Summary::Rgb)
            return s.rgb;
        return *summary == Summary::Hex ? s.hex : s.cmyk;
    }
    if (const auto *n = std::get_if<Notation>(&f))
        return formatAs(*n, colour);
    return expandTemplate(std::get<ColourTemplate>(f).text, colour);
}

std::string lineOf(const Format &f, const ColourSummaries &s, Rgb colour)
{
    if (const auto *summary = std::get_if<Summary>(&f)) {
        // The designed lines, exactly as the default output writes them.
        const std::string all = SummariesAsText(s);
        std::size_t start = 0;
        for (int skip = static_cast<int>(*summary); skip > 0; --skip)
            start = all.find('\n', start) + 1;
        return all.substr(start, all.find('\n', start) + 1 - start);
    }
    return textOf(f, s, colour) + "\n";
}

std::string jsonOf(const std::vector<Format> &formats, const ColourSummaries &s, Rgb colour,
                   const CssColour &read)
{
    std::string out = SummariesAsJson(s);
    out.erase(out.rfind('}'));
    out += ", \"alpha\": " + decimal(read.alpha, 4);
    out += std::string(", \"mapped\": ") + (read.mapped ? "true" : "false");
    out += std::string(", \"name-exact\": ") + (nearestName(colour).exact ? "true" : "false");
    out += ", \"formats\": {";
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += jsonString(nameOf(formats[i])) + ": " + jsonString(textOf(formats[i], s, colour));
    }
    out += "}}\n";
    return out;
}

} // namespace

struct ColourConverter::Formats
{
    std::optional<std::vector<Format>> chosen; // none: the designed summaries
};

ColourConverter::ColourConverter(const ConvertRequest &request)
    : m_request(request), m_formats(std::make_unique<Formats>())
{
    if (request.formats) {
        auto named = formatsNamed(*request.formats);
        if (const auto *problem = std::get_if<std::string>(&named)) {
            m_problem = usage(*problem);
            return;
        }
        m_formats->chosen = std::get<std::vector<Format>>(std::move(named));
    }
    if (request.from) {
        m_from =
            designedNotationNamed(request.from->toStdString()).value_or(prismal::Notation::None);
        if (m_from == prismal::Notation::None)
            m_problem = usage("--from takes rgb, hex or cmyk, not '" +
                              cleanForMessage(*request.from).toStdString() + "'");
    }
}

ColourConverter::~ColourConverter() = default;

ConvertOutcome ColourConverter::convert(const std::string &text) const
{
    if (m_problem)
        return *m_problem;
    const std::string_view trimmed = trimSpaces(text);
    std::optional<ColourSummaries> summaries;
    CssColour read;
    if (m_from != prismal::Notation::None || designedForm(trimmed)) {
        const ColourArgumentResult result = ConvertColourArgument(text, m_from);
        if (!result.summaries)
            return failed("prismal: " + result.error + "\n");
        summaries = result.summaries;
        read.rgb = {summaries->red, summaries->green, summaries->blue};
    } else {
        const CssParse css = parseColourText(text);
        if (!css.colour) {
            if (!meantAsCss(trimmed))
                return failed("prismal: " +
                              ConvertColourArgument(text, prismal::Notation::None).error + "\n");
            return failed("prismal: " + quoted(QString::fromStdString(text)) +
                          " is not a colour: " + css.reason() + "\n");
        }
        read = *css.colour;
        summaries = SummariesOfColour(read.rgb);
    }

    ConvertOutcome outcome;
    outcome.colour = read.rgb;
    if (read.alpha < 1.0)
        outcome.err += "prismal: note: the alpha " + decimal(read.alpha, 4) +
                       " is left out: Prismal's colours are opaque\n";
    if (read.mapped)
        outcome.err += "prismal: note: the colour lies outside sRGB and was mapped into it\n";
    const auto &formats = m_formats->chosen;
    if (!formats) {
        outcome.out = m_request.json ? SummariesAsJson(*summaries) : SummariesAsText(*summaries);
        return outcome;
    }
    if (m_request.json) {
        outcome.out = jsonOf(*formats, *summaries, read.rgb, read);
        return outcome;
    }
    for (const Format &f : *formats)
        outcome.out += lineOf(f, *summaries, read.rgb);
    return outcome;
}

ConvertOutcome runConvert(const ConvertRequest &request)
{
    return ColourConverter(request).convert(request.colour.toStdString());
}

std::string listFormats()
{
    const Rgb example{10, 200, 5};
    const ColourSummaries s = SummariesOfColour(example);
    const auto row = [](const std::string &name, std::string_view what, const std::string &text) {
        std::string line = name;
        line.resize(std::max<std::size_t>(line.size() + 1, 15), ' ');
        std::string description(what);
        description.resize(std::max<std::size_t>(description.size() + 1, 26), ' ');
        return line + description + text + "\n";
    };
    std::string out = row("rgb", "RGB summary (default)", s.rgb) +
                      row("hex", "HEX summary (default)", s.hex) +
                      row("cmyk", "CMYK summary (default)", s.cmyk);
    for (const NotationInfo &info : notations())
        out += row(std::string(info.name), info.caption, formatAs(info.notation, example));
    const UserTemplates user = loadUserTemplates();
    for (const ColourTemplate &t : user.templates)
        out += row(t.name, "your template", expandTemplate(t.text, example));
    out += "all            every format above\n";
    for (const QString &problem : user.problems)
        out += "(left out: " + problem.toStdString() + ")\n";
    return out;
}

} // namespace prismal::cli
