// SPDX-License-Identifier: MIT
// The checks drawn on the scheme's preview: contrast badges and tool tips from load on, the
// colour-vision views, and "Copy as CSS" from the tag field's context menu.
#include "frmprismal.h"
#include "mainwindowtest.h"
#include "qtprint.h"
#include "schemeview.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using namespace prismal;

namespace {

class SchemeCheckTest : public test::MainWindowShown
{
protected:
    SchemeView *frame() const { return window->findChild<SchemeView *>(QStringLiteral("frmLink")); }
    QRadioButton *option(int i) const { return frame()->option(i); }
    QPlainTextEdit *code() const
    {
        return window->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"));
    }
    QString badge(int i) const { return QString::fromStdString(frame()->check(i).badge); }

    void assign(int attribute, int r, int g, int b)
    {
        window->fields().applyColour(r, g, b);
        QTest::mouseClick(option(attribute), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdCpLink")),
                          Qt::LeftButton);
    }

    // How many pixels near a black or white the preview shows in the badge space beside an option.
    int badgePixels(int attribute, const QColor &colour) const
    {
        const QImage image = frame()->grab().toImage();
        const QRect row = option(attribute)->geometry();
        int count = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 93; x < 180; ++x)
                count += std::abs(qGray(image.pixel(x, y)) - qGray(colour.rgb())) < 64;
        return count;
    }

    // The right part of the frame shows the bare background.
    QColor emptyPart() const
    {
        const QImage image = frame()->grab().toImage();
        return QColor(image.pixel(image.width() - 20, image.height() / 2));
    }

    // Opens a widget's context menu as a right click would, and finds the menu.
    static QMenu *contextMenu(QWidget *target)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        const auto menus = target->window()->findChildren<QMenu *>();
        return menus.isEmpty() ? nullptr : menus.last();
    }
    static QAction *entry(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions())
            if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == text)
                return action;
        return nullptr;
    }
};

const QString kAAA =
    QStringLiteral("Text on background: 21.00:1 \u2014 passes AA and AAA for normal text");

TEST_F(SchemeCheckTest, BadgesAndToolTipsFromLoad)
{
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(badge(i), QStringLiteral("21.0:1 AAA"));
        EXPECT_GT(badgePixels(i, Qt::black), 20) << "black text drawn on the white face";
        EXPECT_FALSE(option(i)->toolTip().isEmpty());
    }
    EXPECT_EQ(option(1)->toolTip(), kAAA);
    EXPECT_EQ(option(2)->toolTip(),
              QStringLiteral("Links on background: 21.00:1 \u2014 passes AA and AAA for normal "
                             "text\nLinks against text: 1.00:1 \u2014 fails the 3:1 that sets "
                             "links apart from text"));
    EXPECT_TRUE(option(0)->toolTip().isEmpty()) << "the background has nothing to be read on";
    EXPECT_EQ(emptyPart(), QColor(Qt::white));
}

TEST_F(SchemeCheckTest, BadgesFollowTheAssignments)
{
    assign(1, 119, 119, 119);
    EXPECT_EQ(badge(1), QStringLiteral("4.4:1 AA large"));
    EXPECT_EQ(option(1)->toolTip(),
              QStringLiteral("Text on background: 4.47:1 \u2014 fails AA for normal text; "
                             "passes AA for large text only"));
    // Below AA the badge is a black box with white letters: far more black than a passing one.
    EXPECT_GT(badgePixels(1, Qt::black), 3 * badgePixels(2, Qt::black));
    EXPECT_EQ(badge(2), QStringLiteral("21.0:1 AAA")) << "links still black on white";
    EXPECT_TRUE(option(2)->toolTip().contains(QStringLiteral("Links against text: 4.68:1")));

    assign(1, 118, 118, 118);
    EXPECT_EQ(badge(1), QStringLiteral("4.5:1 AA"));
    EXPECT_EQ(emptyPart(), QColor(Qt::white));
}

TEST_F(SchemeCheckTest, APureBlackBackgroundKeepsItsCaptionsAndFailsItsText)
{
    assign(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(option(i)->palette().color(QPalette::WindowText), QColor(Qt::white))
            << "the designed all-white captions";
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(badge(i), QStringLiteral("1.0:1 fail")) << i;
        // White on the black face, and inverted: a white box.
        EXPECT_GT(badgePixels(i, Qt::white), 200) << i;
    }
    EXPECT_EQ(emptyPart(), QColor(Qt::black));

    assign(0, 1, 0, 0); // near black: black captions on it, and the badge says so too
    EXPECT_EQ(option(1)->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(badge(1), QStringLiteral("1.0:1 fail"));
}

TEST_F(SchemeCheckTest, VisionViewsRepaintOnlyThePreview)
{
    assign(2, 255, 0, 0);
    window->fields().applyColour(10, 20, 30);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdCode")), Qt::LeftButton);
    const std::string tag = window->scheme().bodyTag();
    const QString code = this->code()->toPlainText();
    const auto rgbSummary = window->fields().text(Field::txtRGBLast);
    const QString redBadge = badge(2);
    const QString redTip = option(2)->toolTip();

    QMenu *menu = contextMenu(option(4)); // a right click on an option opens the frame's menu
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Normal vision"), QStringLiteral("Protanopia"),
                                    QStringLiteral("Deuteranopia"), QStringLiteral("Tritanopia"),
                                    QStringLiteral("Greyscale")}));
    EXPECT_TRUE(entry(menu, QStringLiteral("Normal vision"))->isChecked());
    entry(menu, QStringLiteral("Protanopia"))->trigger();
    menu->close();

    EXPECT_EQ(frame()->vision(), Vision::Protanopia);
    EXPECT_EQ(frame()->caption(), QStringLiteral("Background, Text, and Link Colors (Protanopia)"));
    EXPECT_EQ(option(2)->palette().color(QPalette::WindowText), QColor(94, 94, 13))
        << "red as a protanope sees it";
    EXPECT_EQ(frame()->palette().color(QPalette::Window), QColor(Qt::white));
    // Nothing but the painting changed.
    EXPECT_EQ(window->scheme().rgbText(2), "255,000,000");
    EXPECT_EQ(window->scheme().bodyTag(), tag);
    EXPECT_EQ(window->scheme().preview().optionCaption[2], PackColour(255, 0, 0));
    EXPECT_EQ(this->code()->toPlainText(), code);
    EXPECT_EQ(window->fields().text(Field::txtRGBLast), rgbSummary);
    EXPECT_EQ(badge(2), redBadge) << "the ratio of the real colours";
    EXPECT_EQ(option(2)->toolTip(), redTip);

    frame()->setVision(Vision::Greyscale);
    EXPECT_EQ(option(2)->palette().color(QPalette::WindowText), QColor(127, 127, 127));
    // An assignment made meanwhile is shown in the same view.
    assign(1, 0, 0, 255);
    EXPECT_EQ(option(1)->palette().color(QPalette::WindowText), QColor(76, 76, 76));

    menu = contextMenu(frame());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(entry(menu, QStringLiteral("Greyscale"))->isChecked());
    entry(menu, QStringLiteral("Normal vision"))->trigger();
    menu->close();
    EXPECT_EQ(frame()->caption(), QStringLiteral("Background, Text, and Link Colors"));
    EXPECT_EQ(option(2)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(option(1)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(SchemeCheckTest, CopyAsCssPutsTheSchemeOnTheClipboard)
{
    assign(0, 255, 255, 240);
    assign(2, 0, 0, 238);
    assign(4, 85, 26, 139);
    // The field shows something else: the rule set comes from the scheme.
    code()->setPlainText(QStringLiteral("typed by hand"));

    QMenu *menu = contextMenu(code()->viewport());
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(entry(menu, QStringLiteral("Select All")), nullptr) << "the field's own entries stay";
    QAction *copy = entry(menu, QStringLiteral("Copy as CSS"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(menu->actions().last(), copy);
    QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
    copy->trigger();
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("body { background-color: #FFFFF0; color: #000000; }\n"
                             "a:link { color: #0000EE; }\n"
                             "a:visited { color: #551A8B; }\n"
                             "a:active { color: #000000; }"));
    EXPECT_EQ(code()->toPlainText(), QStringLiteral("typed by hand"));
}

} // namespace
