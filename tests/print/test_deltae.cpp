// SPDX-License-Identifier: MIT
// The colour model's CIEDE2000, which the print window shows, against LittleCMS's own.
#include "luminance.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <random>

TEST(DeltaE2000, AgreesWithLittleCms)
{
    std::mt19937 random(2027);
    std::uniform_real_distribution<double> lightness(0.0, 100.0);
    std::uniform_real_distribution<double> axis(-128.0, 128.0);
    std::uniform_real_distribution<double> nearby(-3.0, 3.0);
    for (int i = 0; i < 20000; ++i) {
        const cmsCIELab a{lightness(random), axis(random), axis(random)};
        // Half the pairs far apart, half close together, where the print window's figures lie.
        const cmsCIELab b = i % 2 == 0 ? cmsCIELab{lightness(random), axis(random), axis(random)}
                                       : cmsCIELab{a.L + nearby(random), a.a + nearby(random),
                                                   a.b + nearby(random)};
        const double ours = prismal::colour::deltaE2000({a.L, a.a, a.b}, {b.L, b.a, b.b});
        ASSERT_NEAR(ours, cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0), 1e-9)
            << a.L << ' ' << a.a << ' ' << a.b << " / " << b.L << ' ' << b.a << ' ' << b.b;
    }
}
