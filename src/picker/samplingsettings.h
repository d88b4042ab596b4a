// SPDX-License-Identifier: MIT
#pragma once

#include "sampleaverage.h"

class QWidget;
class QString;

namespace prismal {

class PictureBox;

// The mean a pick averages with, as the settings keep it, and its change kept there.
SampleMean storedSampleMean();
void storeSampleMean(SampleMean mean);

// What a change of the sample says: "5 × 5 average", "One pixel", "Mean of linear light".
QString samplingSpeech(int side, SampleMean mean, bool meanChanged);

// The screen picker's viewer reads with the sample size and mean the user chose last in it,
// keeps each change in the settings and says it. A viewer never changed reads one pixel, as it
// always has.
void keepViewerSampling(PictureBox *viewer);

} // namespace prismal
