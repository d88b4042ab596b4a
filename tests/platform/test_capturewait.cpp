// SPDX-License-Identifier: MIT
#include "capturewait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace prismal::platform;
using namespace std::chrono_literals;

// The wait's length is shared state, so it is saved before each test and put back afterwards. The
// check for the five-second default relies on that whenever another test has run first.
class CaptureWait : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = captureWaitDuration(); }
    void TearDown() override { setCaptureWaitForTesting(m_saved); }

private:
    std::chrono::milliseconds m_saved{};
};

TEST_F(CaptureWait, LastsFiveSecondsUnlessShortened)
{
    EXPECT_EQ(captureWaitDuration(), 5000ms);
    setCaptureWaitForTesting(250ms);
    EXPECT_EQ(captureWaitDuration(), 250ms);
    // A negative length is held at zero: -3 ms reads back as 0 ms.
    setCaptureWaitForTesting(-3ms);
    EXPECT_EQ(captureWaitDuration(), 0ms);
}

TEST_F(CaptureWait, WaitsTheWholeTimeWhileEventsAreProcessed)
{
    setCaptureWaitForTesting(300ms);
    bool zeroDelayFired = false;
    bool laterTimerFired = false;
    QTimer::singleShot(0, [&] { zeroDelayFired = true; });
    // Falls due a third of the way into the 300 ms wait, so it fires only if events are still
    // processed after the first round.
    QTimer::singleShot(100, [&] { laterTimerFired = true; });

    QElapsedTimer clock;
    clock.start();
    runCaptureWait();
    const qint64 elapsed = clock.elapsed();

    EXPECT_TRUE(zeroDelayFired);
    EXPECT_TRUE(laterTimerFired) << "events stop being processed after the first round";
    EXPECT_GE(elapsed, 299); // the clock counts whole milliseconds
    EXPECT_LT(elapsed, 30000) << "sanity bound only";
}

TEST_F(CaptureWait, ZeroStillProcessesPendingEvents)
{
    setCaptureWaitForTesting(0ms);
    bool fired = false;
    bool lateFired = false;
    // Already due when the wait begins. A wait that returned at once on zero, without a round of
    // events, would leave it unfired.
    QTimer::singleShot(0, [&] { fired = true; });
    // Due long after a zero wait, and well before any real one (the default is 5 s).
    QTimer::singleShot(2000, [&] { lateFired = true; });
    runCaptureWait();
    EXPECT_TRUE(fired);
    EXPECT_FALSE(lateFired) << "a zero wait waited";
}

} // namespace
