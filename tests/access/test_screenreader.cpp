// SPDX-License-Identifier: MIT
// What a screen reader is told beyond the names: roles, a line edit's whole text in one
// attribute run, names before labels' captions, and the picker's size scroll bars under the keys
// (the Orca test in tests/orca hears the same through the real screen reader).
#include "picturebox.h"
#include "screenreader.h"
#include "windows.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace prismal;

namespace {

QAccessibleInterface *faceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

TEST(ScreenReader, EachWindowHasTheRoleOfAWindowOrDialog)
{
    const std::map<std::string, QAccessible::Role> roles = {
        {"frmSplash", QAccessible::Dialog},  {"frmPrismal", QAccessible::Window},
        {"frmConvert", QAccessible::Dialog}, {"frmScreen", QAccessible::Dialog},
        {"frmHelp", QAccessible::Dialog},    {"frmAbout", QAccessible::Dialog},
    };
    test::withEveryWindow([&](const char *label, QWidget *window) {
        SCOPED_TRACE(label);
        const auto wanted = roles.find(window->objectName().toStdString());
        ASSERT_NE(wanted, roles.end());
        EXPECT_EQ(faceOf(window)->role(), wanted->second);
        // The splash has no caption; a screen reader still says which program it is.
        EXPECT_FALSE(faceOf(window)->text(QAccessible::Name).isEmpty());
    });
}

TEST(ScreenReader, ALineEditReportsItsWholeTextAsOneAttributeRun)
{
    // Qt's own interface reports an empty run at each offset, and a screen reader joining the
    // runs drops the last character ("#0AC80"). A line edit of no window of ours.
    forms::installScreenReaderSupport();
    for (const char *text : {"", "0", "000", "#0AC805", "074,0,076,022"}) {
        SCOPED_TRACE(text);
        QLineEdit edit(QString::fromLatin1(text));
        QAccessibleTextInterface *face = faceOf(&edit)->textInterface();
        ASSERT_NE(face, nullptr);
        const int length = int(qstrlen(text));
        EXPECT_EQ(face->characterCount(), length);
        EXPECT_EQ(face->text(0, length), QString::fromLatin1(text));
        for (int offset : {0, length / 2, std::max(0, length - 1)}) {
            int start = -1, end = -1;
            face->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, length);
        }
        edit.selectAll();
        int start = -1, end = -1;
        face->selection(0, &start, &end);
        EXPECT_EQ(face->selectionCount(), length ? 1 : 0);
        if (length) {
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, length);
        }
    }
}

TEST(ScreenReader, AFieldIsReadByItsNameNotByTheLabelBeforeIt)
{
    FieldSet fields;
    FrmConvert dialog(fields);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.setMode(FrmConvert::Mode::Hex);
    auto *first = dialog.findChild<QLineEdit *>(QStringLiteral("txt1"));
    ASSERT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lbl1"))->buddy(), first);
    EXPECT_TRUE(faceOf(first)->relations(QAccessible::Label).isEmpty());
    // A field without a name of its own keeps its label.
    forms::installScreenReaderSupport();
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Caption"), &window);
    auto *unnamed = new QLineEdit(&window);
    label->setBuddy(unnamed);
    EXPECT_EQ(faceOf(unnamed)->relations(QAccessible::Label).size(), 1);
}

TEST(ScreenReader, TheSchemesOptionsAreNotLabelledByTheirFrame)
{
    // Else a screen reader says the frame's name again on every arrow key in it.
    FrmPrismal window;
    auto *frame = window.findChild<QWidget *>(QStringLiteral("frmLink"));
    auto *option = window.findChild<QRadioButton *>(QStringLiteral("optBGTL2"));
    ASSERT_TRUE(frame && option);
    QAccessibleInterface *face = faceOf(option);
    EXPECT_EQ(face->role(), QAccessible::RadioButton);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Links"));
    EXPECT_TRUE(face->relations(QAccessible::Label).isEmpty());
    EXPECT_EQ(face->parent()->object(), frame);
    // Still an option to choose over the bus.
    EXPECT_FALSE(face->state().checked);
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(option->isChecked());
    EXPECT_TRUE(face->state().checked);
}

TEST(ScreenReader, TheSwatchAndThePictureBoxesAreGraphics)
{
    FrmPrismal window;
    QAccessibleInterface *swatch = faceOf(window.textField(Field::txtCOLOR));
    EXPECT_EQ(swatch->role(), QAccessible::Graphic);
    EXPECT_FALSE(swatch->state().editable);
    EXPECT_EQ(swatch->textInterface(), nullptr);

    FieldSet fields;
    FrmScreen picker(fields);
    picker.setAttribute(Qt::WA_DeleteOnClose, false);
    for (const char *name : {"Picture1", "Picture2", "Picture3"}) {
        SCOPED_TRACE(name);
        auto *box = picker.findChild<PictureBox *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(faceOf(box)->role(), QAccessible::Graphic);
        EXPECT_TRUE(faceOf(box)->state().focusable);
    }
}

TEST(ScreenReader, TheSizeBarsGoUpWithRightAndDownWithLeftInWholePixels)
{
    FieldSet fields;
    FrmScreen picker(fields);
    picker.setAttribute(Qt::WA_DeleteOnClose, false);
    picker.show();
    for (QScrollBar *bar : {picker.heightBar(), picker.widthBar()}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        QAccessibleValueInterface *value = faceOf(bar)->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 1.0);
        bar->setFocus();
        const int start = bar->value();
        QTest::keyClick(bar, Qt::Key_Right);
        EXPECT_EQ(bar->value(), start + 1);
        QTest::keyClick(bar, Qt::Key_Left);
        EXPECT_EQ(bar->value(), start);
    }
}

// Right to left the bars are mirrored, their minimum at the right: the arrow keys still move
// the thumb the way they point, so Right lowers the value there.
TEST(ScreenReader, RightToLeftTheArrowKeysMoveTheThumbTheWayTheyPoint)
{
    FieldSet fields;
    FrmScreen picker(fields);
    picker.setAttribute(Qt::WA_DeleteOnClose, false);
    picker.setLayoutDirection(Qt::RightToLeft);
    picker.show();
    for (QScrollBar *bar : {picker.heightBar(), picker.widthBar()}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        ASSERT_TRUE(bar->isRightToLeft());
        bar->setFocus();
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
        const int start = bar->value();
        QTest::keyClick(bar, Qt::Key_Right);
        EXPECT_EQ(bar->value(), start - 1);
        QTest::keyClick(bar, Qt::Key_Left);
        EXPECT_EQ(bar->value(), start);
    }
}

} // namespace
