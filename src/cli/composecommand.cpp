// SPDX-License-Identifier: MIT
#include "composecommand.h"

#include "blend.h"
#include "commandline.h"
#include "contrastcommand.h"
#include "harmony.h"
#include "hextext.h"
#include "messagetext.h"
#include "notation.h"
#include "palettestore.h"
#include "scale.h"

#include <QCommandLineParser>
#include <charconv>
#include <vector>

namespace prismal::cli {

namespace {

CommandOutput refused(const std::string &line)
{
    return CommandOutput{kExitUsage, {}, "prismal: " + line + "\n"};
}

std::string quoted(const QString &text)
{
    return "'" + cleanForMessage(text).toStdString() + "'";
}

// The shortest text that reads back as the same double.
std::string number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// One colour made, with what the JSON says of it beyond its colour.
struct Made
{
    Rgb colour;
    std::string name;    // the palette entry's name: "triadic 2", "500", "50%"
    std::string members; // extra JSON members, each starting ", "
};

struct Composed
{
    std::vector<Made> colours;
    std::string head;     // the JSON object's leading members, each ending ", "
    std::string messages; // notes for standard error
    std::string title;    // what the colours are, for the palette's comment
};

std::string boolean(bool value)
{
    return value ? "true" : "false";
}

std::string mappedNote(std::size_t mapped)
{
    if (mapped == 0)
        return {};
    return "prismal: note: " + std::to_string(mapped) +
           (mapped == 1 ? " colour lay outside sRGB and was"
                        : " colours lay outside sRGB and were") +
           " gamut mapped\n";
}

Composed harmonyOf(compose::Rule rule, Rgb base)
{
    const compose::Harmony h = compose::harmony(rule, base);
    Composed out;
    const std::string name(compose::infoOf(rule).name);
    out.head = "\"rule\": \"" + name + "\", \"base\": \"" + colour::hexText(base) +
               "\", \"grey\": " + boolean(h.grey) + ", ";
    out.title = name + " of " + colour::hexText(base);
    std::size_t mapped = 0;
    for (std::size_t i = 0; i < h.swatches.size(); ++i) {
        const compose::Swatch &s = h.swatches[i];
        mapped += s.mapped ? 1 : 0;
        out.colours.push_back(
            {s.colour, name + " " + std::to_string(i + 1),
             ", \"base\": " + boolean(s.isBase) + ", \"mapped\": " + boolean(s.mapped)});
    }
    if (h.grey)
        out.messages += "prismal: note: " + colour::hexText(base) +
                        " is a grey, with no hue: turning the hue gives greys of its lightness\n";
    out.messages += mappedNote(mapped);
    return out;
}

Composed scaleOf(Rgb base)
{
    const compose::Scale sc = compose::scale(base);
    Composed out;
    const int baseStep = sc.steps[sc.baseIndex].name;
    out.head = "\"base\": \"" + colour::hexText(base) +
               "\", \"base_step\": " + std::to_string(baseStep) +
               ", \"grey\": " + boolean(sc.grey) + ", ";
    out.title = "scale of " + colour::hexText(base);
    std::size_t mapped = 0;
    for (const compose::ScaleStep &step : sc.steps) {
        mapped += step.swatch.mapped ? 1 : 0;
        out.colours.push_back({step.swatch.colour, std::to_string(step.name),
                               ", \"step\": " + std::to_string(step.name) +
                                   ", \"base\": " + boolean(step.swatch.isBase) +
                                   ", \"mapped\": " + boolean(step.swatch.mapped) +
                                   ", \"contrast_on_white\": " + number(step.contrastOnWhite) +
                                   ", \"contrast_on_black\": " + number(step.contrastOnBlack)});
    }
    out.messages +=
        "prismal: note: " + colour::hexText(base) + " is step " + std::to_string(baseStep) + "\n";
    out.messages += mappedNote(mapped);
    return out;
}

Composed blendOf(Rgb a, Rgb b, std::size_t steps, formats::CssSpace space,
                 const std::string &spaceName)
{
    Composed out;
    out.head = "\"space\": \"" + spaceName + "\", \"from\": \"" + colour::hexText(a) +
               "\", \"to\": \"" + colour::hexText(b) + "\", ";
    out.title =
        "blend of " + colour::hexText(a) + " and " + colour::hexText(b) + " in " + spaceName;
    std::size_t mapped = 0;
    for (const compose::BlendStep &step : compose::blend(a, b, steps, space)) {
        mapped += step.mapped ? 1 : 0;
        out.colours.push_back({step.colour, number(step.percentOfB) + "%",
                               ", \"percent\": " + number(step.percentOfB) +
                                   ", \"mapped\": " + boolean(step.mapped)});
    }
    out.messages += mappedNote(mapped);
    return out;
}

std::optional<std::size_t> stepCount(const QString &text)
{
    const std::string digits = text.toStdString();
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        value < compose::kMinBlendSteps || value > compose::kMaxBlendSteps)
        return std::nullopt;
    return value;
}

// Stores the colours as a new palette, numbered when the name is taken, as an import is.
std::optional<CommandOutput> saved(const Composed &composed, const QString &name)
{
    palette::PaletteStore store;
    if (store.keptInMemory())
        return CommandOutput{
            1, {}, "prismal: " + palette::PaletteStore::noHome().toStdString() + "\n"};
    palette::Palette made;
    made.name = name.toStdString();
    made.comment = "Made by Prismal: " + composed.title;
    for (const Made &m : composed.colours)
        made.entries.push_back(palette::PaletteEntry::of(m.colour, m.name));
    const palette::PaletteStore::Saved done = store.add(std::move(made));
    if (!done.ok)
        return CommandOutput{1, {}, "prismal: " + done.error.toStdString() + "\n"};
    if (done.name != name)
        return CommandOutput{0,
                             {},
                             "prismal: a palette named " + quoted(name) +
                                 " exists already; saved as " + quoted(done.name) + "\n"};
    return std::nullopt;
}

} // namespace

ComposeOptions::ComposeOptions()
    : m_harmony(QStringLiteral("harmony"),
                QStringLiteral("Print the five colours of the harmony RULE of COLOUR (given after "
                               "the options), turned in OKLCH: %1.")
                    .arg(QString::fromStdString(compose::ruleNames())),
                QStringLiteral("RULE")),
      m_scale(QStringLiteral("scale"),
              QStringLiteral("Print the 50 to 950 tint and shade scale of COLOUR, lightest first; "
                             "standard error says which step COLOUR is."),
              QStringLiteral("COLOUR")),
      m_blend(QStringLiteral("blend"),
              QStringLiteral("Print the colours from one COLOUR to another (both given after the "
                             "options), each as color-mix() mixes them.")),
      m_steps(QStringLiteral("steps"),
              QStringLiteral("With --blend: how many colours, the two given included (2 to 64; "
                             "default 5)."),
              QStringLiteral("N")),
      m_space(QStringLiteral("space"),
              QStringLiteral("With --blend: the space mixed in: %1 (default oklab).")
                  .arg(QString::fromStdString(compose::blendSpaceNames())),
              QStringLiteral("SPACE"))
{}

void ComposeOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOptions({m_harmony, m_scale, m_blend, m_steps, m_space});
}

bool ComposeOptions::asked(const QCommandLineParser &parser) const
{
    return parser.isSet(m_harmony) || parser.isSet(m_blend);
}

std::optional<CommandOutput> ComposeOptions::run(const QCommandLineParser &parser) const
{
    const int commands =
        int{parser.isSet(m_harmony)} + int{parser.isSet(m_scale)} + int{parser.isSet(m_blend)};
    if (commands == 0) {
        if (parser.isSet(m_steps) || parser.isSet(m_space))
            return refused("--steps and --space go with --blend");
        return std::nullopt;
    }
    if (commands > 1)
        return refused("--harmony, --scale and --blend go one at a time");
    static const QStringList kAllowed{QStringLiteral("harmony"), QStringLiteral("scale"),
                                      QStringLiteral("blend"),   QStringLiteral("steps"),
                                      QStringLiteral("space"),   QStringLiteral("format"),
                                      QStringLiteral("json"),    QStringLiteral("palette-save")};
    for (const QString &option : parser.optionNames())
        if (!kAllowed.contains(option))
            return refused("--harmony, --scale and --blend go with --format, --json and "
                           "--palette-save only (--blend also with --steps and --space)");
    if (!parser.isSet(m_blend) && (parser.isSet(m_steps) || parser.isSet(m_space)))
        return refused("--steps and --space go with --blend");

    formats::Notation notation = formats::Notation::CssHex;
    if (parser.isSet(QStringLiteral("format"))) {
        const QString name = parser.value(QStringLiteral("format"));
        const auto named = formats::notationNamed(name.toStdString());
        if (!named)
            return refused("--format takes one colour notation here (see --list-formats), not " +
                           quoted(name));
        notation = *named;
    }
    QString paletteName;
    if (parser.isSet(QStringLiteral("palette-save"))) {
        paletteName = parser.value(QStringLiteral("palette-save")).trimmed();
        if (paletteName.isEmpty())
            return refused("--palette-save needs a name");
    }

    const QStringList colours = parser.positionalArguments();
    Composed composed;
    std::string notes;
    if (parser.isSet(m_blend)) {
        if (colours.size() != 2)
            return refused("--blend takes two colours");
        std::size_t steps = 5;
        if (parser.isSet(m_steps)) {
            const auto count = stepCount(parser.value(m_steps));
            if (!count)
                return refused("--steps takes a whole number from 2 to 64, not " +
                               quoted(parser.value(m_steps)));
            steps = *count;
        }
        const std::string spaceName =
            parser.isSet(m_space) ? parser.value(m_space).toStdString() : "oklab";
        const auto space = compose::blendSpaceNamed(spaceName);
        if (!space)
            return refused("--space takes " + compose::blendSpaceNames() + ", not " +
                           quoted(parser.value(m_space)));
        const ReadColour from = readColour(colours[0], "first");
        if (!from.colour)
            return CommandOutput{kExitUsage, {}, from.messages};
        const ReadColour to = readColour(colours[1], "second");
        if (!to.colour)
            return CommandOutput{kExitUsage, {}, to.messages};
        notes = from.messages + to.messages;
        composed = blendOf(*from.colour, *to.colour, steps, *space, spaceName);
    } else if (parser.isSet(m_harmony)) {
        const auto rule = compose::ruleNamed(parser.value(m_harmony).toStdString());
        if (!rule)
            return refused("--harmony takes " + compose::ruleNames() + ", not " +
                           quoted(parser.value(m_harmony)));
        if (colours.size() != 1)
            return refused("--harmony RULE takes one colour");
        const ReadColour base = readColour(colours[0], "base");
        if (!base.colour)
            return CommandOutput{kExitUsage, {}, base.messages};
        notes = base.messages;
        composed = harmonyOf(*rule, *base.colour);
    } else {
        const ReadColour base = readColour(parser.value(m_scale), "base");
        if (!base.colour)
            return CommandOutput{kExitUsage, {}, base.messages};
        notes = base.messages;
        composed = scaleOf(*base.colour);
    }

    CommandOutput out;
    out.messages = notes + composed.messages;
    const bool json = parser.isSet(QStringLiteral("json"));
    std::string items;
    for (const Made &m : composed.colours) {
        const std::string text = formats::formatAs(notation, m.colour);
        if (json)
            items += std::string(items.empty() ? "" : ", ") + "{\"hex\": \"" +
                     colour::hexText(m.colour) + "\", \"text\": " + jsonString(text) + m.members +
                     "}";
        else
            out.out += text + "\n";
    }
    if (json)
        out.out = "{" + composed.head + "\"colours\": [" + items + "]}\n";
    if (!paletteName.isEmpty())
        if (const std::optional<CommandOutput> failed = saved(composed, paletteName)) {
            if (failed->exitCode != 0)
                return CommandOutput{failed->exitCode, {}, out.messages + failed->messages};
            out.messages += failed->messages;
        }
    return out;
}

} // namespace prismal::cli
