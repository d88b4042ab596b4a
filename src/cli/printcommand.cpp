// SPDX-License-Identifier: MIT
#include "printcommand.h"

#include "colourargument.h"
#include "hextext.h"
#include "printconverter.h"
#include "printtext.h"
#include "profilecatalogue.h"

namespace prismal::cli {

using namespace prismal::print;

namespace {

std::string iccJsonMember(const PrintResult &result, const IccProfile &profile, Intent intent)
{
    const std::string &profileName = profile.description();
    const std::string profilePath = profile.path().string();
    std::string out = "\"icc\": {\"profile\": ";
    appendJsonString(out, profileName);
    out += ", \"file\": ";
    appendJsonString(out, profilePath);
    out += ", \"intent\": ";
    appendJsonString(out, intentName(intent));
    out += ", \"cmyk\": [";
    const Cmyk &k = result.cmyk;
    out += percentText(k.c) + ", " + percentText(k.m) + ", " + percentText(k.y) + ", " +
           percentText(k.k);
    out += "], \"totalInk\": " + percentText(totalInk(k));
    out += ", \"inkLimit\": " + percentText(profile.inkLimit());
    out += ", \"inGamut\": ";
    out += result.outOfGamut ? "false" : "true";
    out += ", \"deltaE\": " + deltaEText(result.deltaE);
    out += ", \"proof\": \"" + colour::hexText(result.proof) + "\"}";
    return out;
}

} // namespace

Press openPress(const std::string &profile, const std::optional<std::string> &intent)
{
    Press result;
    const std::optional<Intent> chosen = intent ? intentNamed(*intent) : Intent::Relative;
    if (!chosen) {
        result.error =
            "--intent takes relative, perceptual, saturation or absolute, not '" + *intent + "'";
        return result;
    }
    result.intent = *chosen;
    // A file is opened without looking through the folders; a name needs them.
    const bool named = profile.find('/') == std::string::npos;
    const ProfileCatalogue catalogue =
        named ? ProfileCatalogue::scan(ProfileCatalogue::standardFolders()) : ProfileCatalogue();
    const IccProfile::Opened opened = catalogue.open(profile);
    if (!opened.profile) {
        result.error = opened.error;
        if (named && catalogue.profiles().empty())
            result.error += " No CMYK printer profiles are installed: give a profile's file.";
        else if (named)
            result.error += " See --list-profiles, or give a profile's file.";
        return result;
    }
    PrintConverter::Created created = PrintConverter::create(opened.profile);
    result.converter = std::move(created.converter);
    result.error = created.error;
    return result;
}

PrintCommandResult convertForPrint(const std::string &profile,
                                   const std::optional<std::string> &intent, int red, int green,
                                   int blue)
{
    PrintCommandResult result;
    const Press press = openPress(profile, intent);
    if (!press.converter) {
        result.error = press.error;
        return result;
    }
    const PrintResult printed = press.converter->convert({red, green, blue}, press.intent);
    const IccProfile &chosen = press.converter->profile();
    const std::string &name = chosen.description();
    result.ok = true;
    result.line = iccLine(printed, name);
    result.jsonMember = iccJsonMember(printed, chosen, press.intent);
    return result;
}

PrintCommandResult listProfiles()
{
    PrintCommandResult result;
    const auto folders = ProfileCatalogue::standardFolders();
    const ProfileCatalogue catalogue = ProfileCatalogue::scan(folders);
    if (catalogue.profiles().empty()) {
        std::string where;
        for (const auto &folder : folders)
            where += (where.empty() ? "" : ", ") + folder.string();
        result.error = "No CMYK printer profiles were found in " + where + ".";
        return result;
    }
    for (const auto &profile : catalogue.profiles())
        result.line += profile->description() + "\t" + profile->path().string() + "\n";
    result.ok = true;
    return result;
}

std::string withJsonMember(std::string object, const std::string &member)
{
    const auto end = object.rfind('}');
    if (end == std::string::npos)
        return object;
    object.insert(end, ", " + member);
    return object;
}

} // namespace prismal::cli
