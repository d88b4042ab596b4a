// SPDX-License-Identifier: MIT
#pragma once

#include "colourtemplate.h"

#include <QStringList>
#include <vector>

// The user's own output templates, kept in Prismal's settings file
// ($XDG_CONFIG_HOME/prismal/prismal.conf), group [templates], one "name=text" a line. This is
// the only place that reads them, so that a settings unit can take it over whole.
namespace prismal::formats {

struct UserTemplates
{
    std::vector<ColourTemplate> templates; // the usable ones, by name
    QStringList problems;                  // one sentence for each that was left out
};

UserTemplates loadUserTemplates();

} // namespace prismal::formats
