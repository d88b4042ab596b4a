// SPDX-License-Identifier: MIT
// The splash and About close alike: by OK or a close request, once, and never as the
// program's last window.
#include "frmabout.h"
#include "frmsplash.h"
#include "windowtest.h"

#include <QPushButton>
#include <QTest>

namespace {

using prismal::test::control;

template <class Window> class Closing : public prismal::test::OneWindow<Window>
{
protected:
    void clickOk()
    {
        QTest::mouseClick(control<QPushButton>(this->window, "cmdOK"), Qt::LeftButton);
    }
};

using Windows = ::testing::Types<prismal::FrmSplash, prismal::FrmAbout>;
TYPED_TEST_SUITE(Closing, Windows);

TYPED_TEST(Closing, OkClosesIt)
{
    this->clickOk();
    this->expectClosedAndReleased();
}

// The close box and the system's close command both arrive as a close request.
TYPED_TEST(Closing, ACloseRequestClosesItOnce)
{
    this->window->close();
    this->window->close();
    this->expectClosedAndReleased();
}

TYPED_TEST(Closing, ClosingDoesNotCloseTheLastWindow)
{
    this->expectNoLastWindowClosed([this] { this->clickOk(); });
}

} // namespace
