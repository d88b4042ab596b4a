// SPDX-License-Identifier: MIT
#include "samplingsettings.h"

#include "picturebox.h"
#include "screenreader.h"
#include "settings.h"

#include <QCoreApplication>
#include <QString>

namespace prismal {

SampleMean storedSampleMean()
{
    return Settings::value(Setting::PickMean).toString() == QLatin1String("srgb")
               ? SampleMean::SrgbValues
               : SampleMean::LinearLight;
}

void storeSampleMean(SampleMean mean)
{
    Settings::setValue(Setting::PickMean, mean == SampleMean::SrgbValues
                                              ? QStringLiteral("srgb")
                                              : QStringLiteral("linear"));
}

QString samplingSpeech(int side, SampleMean mean, bool meanChanged)
{
    if (meanChanged)
        return QCoreApplication::translate("Sampling", "Mean of %1").arg(sampleMeanName(mean));
    if (side <= 1)
        return QCoreApplication::translate("Sampling", "One pixel");
    return QCoreApplication::translate("Sampling", "%1 × %1 average").arg(side);
}

void keepViewerSampling(PictureBox *viewer)
{
    viewer->setSampling(Settings::value(Setting::ViewerSampleSide).toInt(), storedSampleMean());
    QObject::connect(viewer, &PictureBox::samplingChanged, viewer,
                     [viewer, mean = viewer->sampleMean()]() mutable {
                         const bool meanChanged = viewer->sampleMean() != mean;
                         mean = viewer->sampleMean();
                         Settings::setValue(Setting::ViewerSampleSide, viewer->sampleSide());
                         storeSampleMean(mean);
                         forms::announce(viewer,
                                         samplingSpeech(viewer->sampleSide(), mean, meanChanged));
                     });
}

} // namespace prismal
