// SPDX-License-Identifier: MIT
// The fixture of the widget tests of the main window: the window loaded and shown, active, as
// the program shows it once the splash is dismissed.
#pragma once

#include "frmprismal.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace prismal::test {

class MainWindowShown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<FrmPrismal>();
        window->Form_Load();
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    void TearDown() override { window.reset(); }

    std::unique_ptr<FrmPrismal> window;
};

} // namespace prismal::test
