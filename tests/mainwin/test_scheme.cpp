// SPDX-License-Identifier: MIT
// The page scheme on the main window: preview colours on the real widgets, the message, the
// tag and its copy.
#include "frmprismal.h"
#include "mainwindowtest.h"
#include "qtprint.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace prismal;

namespace {

class SchemeTest : public test::MainWindowShown
{
protected:
    void SetUp() override
    {
        MainWindowShown::SetUp();
        systemText = QApplication::palette().color(QPalette::WindowText);
    }

    QGroupBox *frame() const { return window->findChild<QGroupBox *>(QStringLiteral("frmLink")); }
    QRadioButton *option(int i) const
    {
        return window->findChild<QRadioButton *>(QStringLiteral("optBGTL%1").arg(i));
    }
    QPushButton *button(const char *name) const
    {
        return window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QPlainTextEdit *code() const
    {
        return window->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"));
    }
    static QColor face(const QWidget *w) { return w->palette().color(QPalette::Window); }
    static QColor caption(const QWidget *w) { return w->palette().color(QPalette::WindowText); }

    void setColour(int r, int g, int b) { window->fields().applyColour(r, g, b); }

    // Selects an attribute and assigns the current colour to it.
    void assignTo(int attribute)
    {
        QTest::mouseClick(option(attribute), Qt::LeftButton);
        QTest::mouseClick(button("cmdCpLink"), Qt::LeftButton);
    }

    QString copiedTag()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
        QTest::mouseClick(button("cmdCopy"), Qt::LeftButton);
        return QGuiApplication::clipboard()->text();
    }

    QColor systemText;
};

const QString kDefaultTag = QStringLiteral(
    R"(<BODY BGCOLOR="#FFFFFF" TEXT="#000000" LINK="#000000" ALINK="#000000" VLINK="#000000">)");

TEST_F(SchemeTest, LoadPaintsAWhitePreviewWithBlackCaptions)
{
    EXPECT_EQ(face(frame()), QColor(Qt::white));
    EXPECT_EQ(caption(frame()), systemText)
        << "the system caption colour until the first assignment";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(face(option(i)), QColor(Qt::white));
        EXPECT_EQ(caption(option(i)), QColor(Qt::black));
        EXPECT_FALSE(option(i)->isChecked());
    }
    const QImage grab = frame()->grab().toImage();
    EXPECT_EQ(QColor(grab.pixel(grab.width() - 20, grab.height() / 2)), QColor(Qt::white));
}

TEST_F(SchemeTest, AssigningWithNothingSelectedShowsTheMessage)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QString title, message;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            message = box->text();
            icon = box->icon();
            box->accept();
        });
        QTest::mouseClick(button("cmdCpLink"), Qt::LeftButton);
        EXPECT_EQ(title, QStringLiteral("Prismal"));
        EXPECT_EQ(message, QStringLiteral("Please select an attribute to color."));
        EXPECT_EQ(icon, QMessageBox::Information);
        EXPECT_EQ(window->scheme().hexText(1), round == 0 ? "#000000" : "#FF0000");
        // A successful assignment clears the selection, so the second round meets it again.
        if (round == 0) {
            setColour(255, 0, 0);
            assignTo(1);
            EXPECT_FALSE(option(1)->isChecked());
            setColour(0, 0, 0);
        }
    }
}

TEST_F(SchemeTest, ThePreviewFollowsTheAssignments)
{
    setColour(255, 255, 255);
    assignTo(1); // white text on the white preview
    EXPECT_EQ(caption(option(1)), QColor(Qt::white));
    setColour(200, 0, 0);
    assignTo(2);
    EXPECT_EQ(caption(option(2)), QColor(200, 0, 0));
    EXPECT_EQ(caption(frame()), QColor(Qt::black));

    setColour(0, 0, 0);
    assignTo(0);
    EXPECT_EQ(face(frame()), QColor(Qt::black));
    EXPECT_EQ(caption(frame()), QColor(Qt::white));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(face(option(i)), QColor(Qt::black));
        EXPECT_EQ(caption(option(i)), QColor(Qt::white));
    }
    const QImage dark = frame()->grab().toImage();
    EXPECT_EQ(QColor(dark.pixel(dark.width() - 20, dark.height() / 2)), QColor(Qt::black));
    const QImage opt = option(3)->grab().toImage();
    EXPECT_EQ(QColor(opt.pixel(opt.width() - 3, opt.height() / 2)), QColor(Qt::black));

    setColour(1, 0, 0); // nearly black is not black
    assignTo(0);
    EXPECT_EQ(face(frame()), QColor(1, 0, 0));
    EXPECT_EQ(caption(frame()), QColor(Qt::black));
    EXPECT_EQ(caption(option(0)), QColor(Qt::black));
    EXPECT_EQ(caption(option(2)), QColor(200, 0, 0));
    EXPECT_EQ(face(option(4)), QColor(1, 0, 0));
}

TEST_F(SchemeTest, TheTagIsASnapshotCopiedAsItStands)
{
    EXPECT_EQ(copiedTag(), QString()) << "nothing generated yet";
    QTest::mouseClick(button("cmdCode"), Qt::LeftButton);
    QTest::mouseClick(button("cmdCode"), Qt::LeftButton);
    EXPECT_EQ(code()->toPlainText(), kDefaultTag);
    EXPECT_EQ(copiedTag(), kDefaultTag);

    setColour(255, 0, 0);
    assignTo(2);
    EXPECT_EQ(code()->toPlainText(), kDefaultTag) << "until Generate Code again";
    QTest::mouseClick(button("cmdCode"), Qt::LeftButton);
    EXPECT_TRUE(code()->toPlainText().contains(QStringLiteral(R"(LINK="#FF0000")")));

    code()->setFocus();
    code()->moveCursor(QTextCursor::End);
    QTest::keyClicks(code(), QStringLiteral(" edited"));
    EXPECT_TRUE(copiedTag().endsWith(QStringLiteral("> edited")));

    // Reset Values touches neither the scheme nor the tag.
    const QString tag = code()->toPlainText();
    QTest::mouseClick(button("cmdClear"), Qt::LeftButton);
    EXPECT_EQ(code()->toPlainText(), tag);
    EXPECT_EQ(window->scheme().hexText(2), "#FF0000");
    EXPECT_EQ(caption(option(2)), QColor(255, 0, 0));
}

TEST_F(SchemeTest, HandTypedSummariesAreAssignedVerbatim)
{
    auto *rgb = window->findChild<QLineEdit *>(QStringLiteral("txtRGBLast"));
    auto *hex = window->findChild<QLineEdit *>(QStringLiteral("txtHEXLast"));
    rgb->selectAll();
    QTest::keyClicks(rgb, QStringLiteral("300,x"));
    hex->selectAll();
    QTest::keyClicks(hex, QStringLiteral("#\"odd"));
    assignTo(3);
    EXPECT_EQ(window->scheme().hexText(3), "#\"odd");
    EXPECT_EQ(caption(option(3)), QColor(255, 0, 0));
}

} // namespace
