// SPDX-License-Identifier: MIT
// What assistive technology is told of the windows, read through Qt's accessibility interfaces
// (the end-to-end test reads the same over the desktop's accessibility bus).
#include "picturebox.h"
#include "windows.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <gtest/gtest.h>

using namespace prismal;

namespace {

QString accessibleText(QWidget *control, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(which) : QString();
}

TEST(AccessibleNames, EveryFocusableControlHasAUniqueName)
{
    test::withEveryWindow([](const char *windowName, QWidget *window) {
        SCOPED_TRACE(windowName);
        QSet<QString> names;
        int focusable = 0;
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *control : all) {
            if (control->isWindow() || !control->isVisibleTo(window) ||
                !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
                continue;
            ++focusable;
            const QString name = accessibleText(control, QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString() << " has no name";
            EXPECT_FALSE(names.contains(name)) << control->objectName().toStdString() << ": \""
                                               << name.toStdString() << "\" twice";
            names.insert(name);
        }
        EXPECT_GT(focusable, 0);
    });
}

TEST(AccessibleNames, CaptionsAndToolTipsStayAsDesigned)
{
    FrmPrismal window;
    for (const char *name : {"cmdCopyRGB", "cmdCopyHex", "cmdCopyCMYK"}) {
        auto *button = window.findChild<QAbstractButton *>(QString::fromLatin1(name));
        EXPECT_EQ(button->text(), QStringLiteral("Copy")) << name;
    }
    EXPECT_EQ(window.findChild<QAbstractButton *>(QStringLiteral("cmdCopyHex"))->toolTip(),
              QStringLiteral("Copy the HEX Value to the clipboard"));
    EXPECT_EQ(accessibleText(window.findChild<QWidget *>(QStringLiteral("cmdCopyHex")),
                             QAccessible::Name),
              QStringLiteral("Copy HEX"));
}

TEST(AccessibleNames, TheValueEntryFieldsAreNamedByTheirMode)
{
    struct ModeNames
    {
        FrmConvert::Mode mode;
        std::vector<const char *> names;
    };
    const ModeNames cases[] = {
        {FrmConvert::Mode::Rgb, {"Red", "Green", "Blue"}},
        {FrmConvert::Mode::Hex, {"HEX red", "HEX green", "HEX blue"}},
        {FrmConvert::Mode::Cmyk, {"Cyan", "Magenta", "Yellow", "Black"}},
    };
    FieldSet fields;
    for (const ModeNames &c : cases) {
        FrmConvert dialog(fields);
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.setMode(c.mode);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("txt%1").arg(i + 1));
            EXPECT_EQ(accessibleText(edit, QAccessible::Name), QString::fromLatin1(c.names[i]));
        }
        // The first label names the first field.
        EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lbl1"))->buddy(),
                  dialog.findChild<QLineEdit *>(QStringLiteral("txt1")));
    }
}

TEST(AccessibleNames, TheSwatchDescribesTheCurrentColour)
{
    FrmPrismal window;
    window.Form_Load();
    auto *swatch = window.findChild<QWidget *>(QStringLiteral("txtCOLOR"));
    EXPECT_EQ(accessibleText(swatch, QAccessible::Name), QStringLiteral("Current colour"));
    EXPECT_EQ(accessibleText(swatch, QAccessible::Description), QStringLiteral("#000000"));
    auto *red = window.findChild<QScrollBar *>(QStringLiteral("vscRed"));
    red->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(accessibleText(swatch, QAccessible::Description), QStringLiteral("#010000"));
    window.fields().applyColour(18, 52, 86);
    EXPECT_EQ(accessibleText(swatch, QAccessible::Description), QStringLiteral("#123456"));
}

TEST(AccessibleNames, ThePickersScrollBarsSpeakPixels)
{
    FieldSet fields;
    FrmScreen picker(fields);
    picker.setAttribute(Qt::WA_DeleteOnClose, false);
    for (QScrollBar *bar : {picker.heightBar(), picker.widthBar()}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(face, nullptr);
        QAccessibleValueInterface *value = face->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), bar->value() / 15.0);
        EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), bar->maximum() / 15.0);
        EXPECT_EQ(face->role(), QAccessible::ScrollBar);
        // Set in pixels, held in twips: the window follows.
        value->setCurrentValue(bar->minimum() / 15.0 + 20);
        EXPECT_EQ(bar->value(), bar->minimum() + 300);
    }
    EXPECT_EQ(accessibleText(picker.viewer(), QAccessible::Name), QStringLiteral("Captured image"));
    EXPECT_TRUE(accessibleText(picker.viewer(), QAccessible::Description).contains(u"Enter"));
}

} // namespace
