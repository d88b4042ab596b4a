// SPDX-License-Identifier: MIT
#include "templatesettings.h"

#include <QSettings>
#include <homefolder.h>

namespace prismal::formats {

namespace {

constexpr auto kGroup = "templates";

} // namespace

UserTemplates loadUserTemplates()
{
    UserTemplates out;
    // The settings file is handed to the toolkit only when it can read it without harm.
    if (!files::usableSettingsFile())
        return out;
    QSettings s(QStringLiteral("prismal"), QStringLiteral("prismal"));
    s.beginGroup(QLatin1StringView(kGroup));
    for (const QString &key : s.childKeys()) {
        // An unquoted text with commas comes back from the INI format as a list of its pieces.
        const QVariant value = s.value(key);
        const QString text = value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(QStringLiteral(", "))
                                 : value.toString();
        ColourTemplate t{key.toStdString(), text.toStdString()};
        const std::string problem = templateProblem(t);
        if (problem.empty())
            out.templates.push_back(std::move(t));
        else
            out.problems << QString::fromStdString(problem);
    }
    return out;
}

} // namespace prismal::formats
