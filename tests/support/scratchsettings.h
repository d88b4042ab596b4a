// SPDX-License-Identifier: MIT
// The settings of one test in a folder of its own. Several tests run in one process (the
// filtered runs at other scale factors): the settings' folder is set for the process, not read
// from the environment again, and put back after the test.
#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class ScratchSettings
{
public:
    ScratchSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }
    ~ScratchSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME"));
    }
    ScratchSettings(const ScratchSettings &) = delete;
    ScratchSettings &operator=(const ScratchSettings &) = delete;
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
