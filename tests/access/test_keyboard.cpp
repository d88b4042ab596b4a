// SPDX-License-Identifier: MIT
// The desktop's keys on windows that are not dialogs: Enter on a button, Enter in a value-entry
// field, Escape, and arrow keys in the option groups.
#include "mainwindowtest.h"
#include "windowreturn.h"
#include "windows.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace prismal;

namespace {

void releaseClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Keyboard, EnterPressesTheFocusedButtonInEveryWindow)
{
    test::withEveryWindow([](const char *windowName, QWidget *window) {
        SCOPED_TRACE(windowName);
        // On the splash any key that produces a character dismisses it, as its OK does.
        if (window->objectName() == QStringLiteral("frmSplash"))
            return;
        const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            if (!button->isVisibleTo(window))
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            // What the button does is its own test's business: here only that it is pressed.
            QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
            QSignalSpy clicked(button, &QPushButton::clicked);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(button, Qt::Key_Space);
            EXPECT_EQ(clicked.count(), 3);
        }
    });
}

struct ConvertCase
{
    FrmConvert::Mode mode;
    std::vector<const char *> typed;
    const char *rgbSummary;
};

TEST(Keyboard, EnterInAValueEntryFieldConverts)
{
    const ConvertCase cases[] = {
        {FrmConvert::Mode::Rgb, {"10", "20", "30"}, "010,020,030"},
        {FrmConvert::Mode::Hex, {"FF", "80", "00"}, "255,128,000"},
        {FrmConvert::Mode::Cmyk, {"0", "100", "100", "0"}, "255,000,000"},
    };
    for (const ConvertCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        FieldSet fields;
        fields.load();
        QPointer<FrmConvert> dialog = new FrmConvert(fields);
        dialog->setMode(c.mode);
        dialog->show();
        int closings = 0;
        forms::onClosing(dialog, [&closings] { ++closings; });
        QLineEdit *last = nullptr;
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            last = dialog->findChild<QLineEdit *>(QStringLiteral("txt%1").arg(i + 1));
            ASSERT_NE(last, nullptr);
            QTest::keyClicks(last, QString::fromLatin1(c.typed[i]));
        }
        QTest::keyClick(last, Qt::Key_Return);
        EXPECT_EQ(closings, 1);
        EXPECT_EQ(fields.text(Field::txtRGBLast), c.rgbSummary);
        releaseClosed();
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST(Keyboard, EscapeClosesTheValueEntryDialogConvertingNothing)
{
    FieldSet fields;
    fields.load();
    QPointer<FrmConvert> dialog = new FrmConvert(fields);
    dialog->setMode(FrmConvert::Mode::Rgb);
    dialog->show();
    int closings = 0;
    forms::onClosing(dialog, [&closings] { ++closings; });
    auto *first = dialog->findChild<QLineEdit *>(QStringLiteral("txt1"));
    QTest::keyClicks(first, QStringLiteral("200"));
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(fields.text(Field::txtRGB1), "000");
    releaseClosed();
    EXPECT_TRUE(dialog.isNull());
}

template <class Window> void expectEscapePressesOk(Window *window, QWidget *focused)
{
    QPointer<Window> alive = window;
    window->show();
    auto *ok = window->template findChild<QPushButton *>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QTest::keyClick(focused ? focused : window->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(clicked.count(), 1);
    releaseClosed();
    EXPECT_TRUE(alive.isNull());
}

TEST(Keyboard, EscapePressesOkOnAboutAndHelp)
{
    expectEscapePressesOk(new FrmAbout, nullptr);
    auto *help = new FrmHelp;
    // From the help text, where the focus is when it opens.
    expectEscapePressesOk(help, help->findChild<QWidget *>(QStringLiteral("Text1")));
}

class OptionKeys : public prismal::test::MainWindowShown
{
protected:
    QRadioButton *option(const QString &name) const
    {
        auto *found = window->findChild<QRadioButton *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
};

TEST_F(OptionKeys, ArrowsSelectANotationAsAClickWould)
{
    struct Step
    {
        Qt::Key key;
        int selected; // and focused
    };
    // From the first option, with none selected; round at either end.
    const Step steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Down, 0},
                          {Qt::Key_Up, 2},   {Qt::Key_Left, 1},  {Qt::Key_Up, 0}};
    option(QStringLiteral("optSelf0"))->setFocus();
    ASSERT_EQ(window->fields().optSelf(), kNoOption);
    for (const Step &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(window->fields().optSelf(), step.selected);
        EXPECT_EQ(QApplication::focusWidget(),
                  option(QStringLiteral("optSelf%1").arg(step.selected)));
        EXPECT_TRUE(option(QStringLiteral("optSelf%1").arg(step.selected))->isChecked());
    }
}

TEST_F(OptionKeys, ArrowsSelectASchemeAttributeSoThatItCanBeAssigned)
{
    option(QStringLiteral("optBGTL0"))->setFocus();
    ASSERT_EQ(window->scheme().selected(), -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window->scheme().selected(), 1);
    EXPECT_TRUE(option(QStringLiteral("optBGTL1"))->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_EQ(window->scheme().selected(), 4);

    // "Assign Current Color" takes the attribute the keys chose, without a word.
    window->fields().applyColour(255, 0, 0);
    window->cmdCpLink_Click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window->cmdCode_Click();
    EXPECT_NE(window->scheme().bodyTag().find("VLINK=\"#FF0000\""), std::string::npos)
        << window->scheme().bodyTag();
}

TEST_F(OptionKeys, ArrowsLeaveTheOtherControlsAsTheyWere)
{
    // Arrow keys on a slider still step it; on a field they move the cursor.
    auto *bar = window->findChild<QAbstractSlider *>(QStringLiteral("vscRed"));
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_EQ(window->fields().optSelf(), kNoOption);
    EXPECT_EQ(window->fields().text(Field::txtRGB1), "001");
}

} // namespace
