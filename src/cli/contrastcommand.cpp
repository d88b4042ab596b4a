// SPDX-License-Identifier: MIT
#include "contrastcommand.h"

#include "commandline.h"
#include "convertformats.h"
#include "messagetext.h"
#include "suggestions.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace prismal::cli {

namespace {

using namespace prismal::contrast;

CommandOutput failure(const std::string &line)
{
    return CommandOutput{kExitUsage, {}, "prismal: " + line + "\n"};
}

std::string hexOf(Rgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(c.red),
                  static_cast<unsigned>(c.green), static_cast<unsigned>(c.blue));
    return text;
}

// The shortest text that reads back as the same double.
std::string number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string_view sideName(Side side)
{
    return side == Side::Text ? "text" : "background";
}

std::string_view methodName(Method method)
{
    return method == Method::Lightness ? "lightness" : "nearest";
}

std::string boolean(bool value)
{
    return value ? "true" : "false";
}

std::string plainOutput(const Judgement &judgement, const std::vector<Suggestion> &suggestions,
                        bool suggest)
{
    std::string out = ratioText(judgement.ratio) + "\n";
    for (const LevelInfo &info : levels())
        out += std::string(info.caption) + " (" + thresholdText(info.threshold) +
               "): " + (judgement.passesLevel(info.level) ? "pass" : "fail") + "\n";
    if (!suggest)
        return out;
    for (const Suggestion &s : suggestions) {
        const LevelInfo &info = infoOf(s.level);
        if (!s.colour) {
            // Said once for the side, not once for each method.
            if (s.method == Method::Lightness)
                out += std::string(info.caption) + ": no " + std::string(sideName(s.change)) +
                       " colour reaches " + thresholdText(info.threshold) + "\n";
            continue;
        }
        out += std::string(info.caption) + ": " + std::string(sideName(s.change)) + " " +
               hexOf(*s.colour) + " (" + std::string(methodName(s.method)) + ", " +
               ratioText(s.ratio) + ")\n";
    }
    return out;
}

std::string jsonOutput(Rgb text, Rgb background, const Judgement &judgement,
                       const std::optional<Level> &level,
                       const std::vector<Suggestion> &suggestions, bool suggest)
{
    std::string out = "{\"text\": \"" + hexOf(text) + "\", \"background\": \"" + hexOf(background) +
                      "\", \"ratio\": " + number(judgement.ratio) + ", \"ratio_text\": \"" +
                      ratioText(judgement.ratio) + "\"";
    for (const LevelInfo &info : levels())
        out += ", \"" + std::string(info.key) + "\": " + boolean(judgement.passesLevel(info.level));
    if (level)
        out += ", \"level\": \"" + std::string(infoOf(*level).name) +
               "\", \"passes\": " + boolean(judgement.passesLevel(*level));
    if (suggest) {
        std::string offered;
        std::string unreachable;
        for (const Suggestion &s : suggestions) {
            const std::string head = "{\"level\": \"" + std::string(infoOf(s.level).name) +
                                     "\", \"change\": \"" + std::string(sideName(s.change)) + "\"";
            if (!s.colour) {
                if (s.method == Method::Lightness)
                    unreachable += (unreachable.empty() ? "" : ", ") + head + "}";
                continue;
            }
            offered += (offered.empty() ? "" : ", ") + head + ", \"method\": \"" +
                       std::string(methodName(s.method)) + "\", \"hex\": \"" + hexOf(*s.colour) +
                       "\", \"ratio\": " + number(s.ratio) + "}";
        }
        out += ", \"suggestions\": [" + offered + "], \"unreachable\": [" + unreachable + "]";
    }
    return out + "}\n";
}

} // namespace

ReadColour readColour(const QString &text, std::string_view role)
{
    const ConvertOutcome outcome = runConvert(ConvertRequest{text, std::nullopt, std::nullopt});
    if (outcome.exitCode != 0)
        return {std::nullopt, outcome.err};
    std::string messages = outcome.err;
    const std::string note = "prismal: note: ";
    const std::string named = note + std::string(role) + ": ";
    for (std::size_t at = messages.find(note); at != std::string::npos;
         at = messages.find(note, at + named.size()))
        messages.replace(at, note.size(), named);
    return {outcome.colour, messages};
}

int contrastLevelIndex(const QString &name)
{
    const std::optional<Level> level = levelNamed(name.toStdString());
    return level ? static_cast<int>(*level) : -1;
}

QString contrastLevelName(int index)
{
    const std::string_view name = levels().at(static_cast<std::size_t>(index)).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

CommandOutput runContrast(const ContrastRequest &request)
{
    std::optional<Level> level;
    if (request.level) {
        level = levelNamed(request.level->toStdString());
        if (!level)
            return failure("--level takes " + levelNames() + ", not '" +
                           cleanForMessage(*request.level).toStdString() + "'");
    }
    const ReadColour text = readColour(request.text, "text");
    if (!text.colour)
        return CommandOutput{kExitUsage, {}, text.messages};
    const ReadColour background = readColour(request.background, "background");
    if (!background.colour)
        return CommandOutput{kExitUsage, {}, background.messages};

    const Judgement judgement = judge(*text.colour, *background.colour);
    const std::vector<Suggestion> suggestions =
        request.suggest ? suggest(*text.colour, *background.colour, level)
                        : std::vector<Suggestion>{};
    CommandOutput out;
    out.messages = text.messages + background.messages;
    out.out = request.json ? jsonOutput(*text.colour, *background.colour, judgement, level,
                                        suggestions, request.suggest)
                           : plainOutput(judgement, suggestions, request.suggest);
    out.exitCode = level && !judgement.passesLevel(*level) ? kExitContrastFails : 0;
    return out;
}

} // namespace prismal::cli
