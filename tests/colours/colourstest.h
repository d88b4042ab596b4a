// SPDX-License-Identifier: MIT
// The Colours window's tests share this: a session in a temporary folder with the main window
// over it, and the window opened as a user opens it (Ctrl+H).
#pragma once

#include "colourlist.h"
#include "colourswindow.h"
#include "frmprismal.h"
#include "session.h"
#include "startup.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace prismal {

class ColoursTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings (the window's place among them) of this process alone, before the
        // first use fixes where they are: tests running at once must not read each other's.
        static QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ASSERT_TRUE(dir.isValid());
        session = std::make_unique<Session>(
            HistoryFile(dir.filePath(QStringLiteral("h.json"))),
            palette::PaletteStore(dir.filePath(QStringLiteral("palettes"))));
        main = std::make_unique<FrmPrismal>(session->fields(), session->scheme());
        main->Form_Load();
        connectWindows(*main, *session);
        main->show();
    }
    void TearDown() override
    {
        delete colours.data();
        main.reset();
        session.reset();
    }

    std::vector<QString> shown() const
    {
        std::vector<QString> rows;
        rows.reserve(static_cast<std::size_t>(colours->historyList()->count()));
        for (int i = 0; i < colours->historyList()->count(); ++i)
            rows.push_back(colours->historyList()->item(i)->text());
        return rows;
    }
    ColoursWindow *open()
    {
        QApplication::setActiveWindow(main.get());
        QTest::keyClick(main.get(), Qt::Key_H, Qt::ControlModifier);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<ColoursWindow *>(w))
                colours = window;
        return colours;
    }
    QPushButton *button(const char *name) const
    {
        return colours->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    std::unique_ptr<FrmPrismal> main;
    QPointer<ColoursWindow> colours;
};

} // namespace prismal
