// SPDX-License-Identifier: MIT
#include "settings.h"

#include "history.h"

#include <QByteArray>
#include <QMetaType>
#include <QSettings>
#include <algorithm>
#include <array>
#include <homefolder.h>

namespace prismal {

namespace {

struct Row
{
    Setting setting;
    const char *key;
    QMetaType::Type type;
    QVariant fallback;
    int minimum = 0;
    int maximum = 0;
};

const std::array<Row, 9> &rows()
{
    static const std::array<Row, 9> table{{
        {Setting::HistoryLength, "history/length", QMetaType::Int,
         QVariant(History::kDefaultCapacity), History::kMinCapacity, History::kMaxCapacity},
        {Setting::LastPalette, "palettes/last", QMetaType::QString, QVariant(QString())},
        {Setting::ColoursGeometry, "colours/geometry", QMetaType::QByteArray,
         QVariant(QByteArray())},
        {Setting::PickKey, "pickkey/key", QMetaType::QString, QVariant(QString())},
        {Setting::PickSampleSide, "pick/sampleside", QMetaType::Int, QVariant(1), 1, 31},
        {Setting::PickMean, "pick/mean", QMetaType::QString, QVariant(QStringLiteral("linear"))},
        {Setting::ViewerSampleSide, "viewer/sampleside", QMetaType::Int, QVariant(1), 1, 31},
        {Setting::PrintColourGeometry, "printcolour/geometry", QMetaType::QByteArray,
         QVariant(QByteArray())},
        {Setting::PrintSimulatePaper, "print/simulatepaper", QMetaType::Bool, QVariant(false)},
    }};
    return table;
}

const Row &rowOf(Setting setting)
{
    for (const Row &row : rows())
        if (row.setting == setting)
            return row;
    return rows().front();
}

const QString kApplication = QStringLiteral("prismal");

QVariant checked(const Row &row, const QVariant &raw)
{
    if (!raw.isValid())
        return row.fallback;
    if (row.type == QMetaType::Int) {
        bool ok = false;
        const int number = raw.toInt(&ok);
        return ok ? QVariant(std::clamp(number, row.minimum, row.maximum)) : row.fallback;
    }
    QVariant converted = raw;
    if (!converted.convert(QMetaType(row.type)))
        return row.fallback;
    return converted;
}

} // namespace

QVariant Settings::value(Setting setting)
{
    const Row &row = rowOf(setting);
    // Without a home folder the toolkit would keep the settings at the root of the file
    // system, and a FIFO in the settings file's place would block it for good: the defaults
    // hold instead, and nothing is written.
    if (!files::usableSettingsFile())
        return row.fallback;
    const QSettings store(kApplication, kApplication);
    return checked(row, store.value(QString::fromLatin1(row.key)));
}

void Settings::setValue(Setting setting, const QVariant &value)
{
    const Row &row = rowOf(setting);
    if (!files::usableSettingsFile())
        return;
    QSettings store(kApplication, kApplication);
    store.setValue(QString::fromLatin1(row.key), checked(row, value));
}

} // namespace prismal
