// SPDX-License-Identifier: MIT
// A capture that yields nothing says so and changes nothing; one answered later keeps the
// picker hidden until the answer.
#include "pickerfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace prismal;
using platform::CaptureResult;

namespace {

// A backend that answers from the event loop after a delay, as the portal does.
class LaterCapture : public platform::WindowCapture
{
public:
    CaptureResult answer = CaptureResult::captured({});
    int delayMs = 50;
    int started = 0;

    void capture(QObject *context, platform::CaptureDone done) override
    {
        ++started;
        QTimer::singleShot(delayMs, context, [done, result = answer] { done(result); });
    }
};

class CaptureFailureTest : public PickerTest
{
protected:
    void TearDown() override
    {
        closeMessages();
        PickerTest::TearDown();
    }

    LaterCapture *answerLater()
    {
        auto later = std::make_unique<LaterCapture>();
        LaterCapture *raw = later.get();
        platform::setWindowCaptureForTesting(std::move(later));
        capture = nullptr;
        return raw;
    }

    static std::vector<QMessageBox *> messages()
    {
        std::vector<QMessageBox *> boxes;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows)
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                boxes.push_back(box);
        return boxes;
    }

    static void closeMessages()
    {
        for (QMessageBox *box : messages())
            box->close();
        flushDeletes();
    }

    static void waitUntil(const std::function<bool()> &done)
    {
        for (int i = 0; i < 200 && !done(); ++i)
            QTest::qWait(10);
    }
};

TEST_F(CaptureFailureTest, EveryOutcomeWithoutAnImageIsSaidAndChangesNothing)
{
    struct Case
    {
        const char *what;
        CaptureResult::Kind kind;
        const char *message;
    };
    const Case cases[] = {
        {"unavailable", CaptureResult::Kind::Unavailable, "Nothing can capture here."},
        {"cancelled", CaptureResult::Kind::Cancelled, "The screen capture was cancelled."},
        {"failed", CaptureResult::Kind::Failed, "Nothing was captured: it broke."},
        // A backend claiming success without an image is no success.
        {"captured, but empty", CaptureResult::Kind::Captured, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FrmScreen *picker = openPicker();
        grab(picker, filled(12, 8, Qt::blue));
        ASSERT_EQ(picker->viewer()->picture().size(), QSize(12, 8));
        platform::placeClipboardText(QStringLiteral("the user's text"));

        LaterCapture *later = answerLater();
        later->answer = CaptureResult::notCaptured(c.kind, QString::fromUtf8(c.message));
        picker->cmdActWin_Click();
        EXPECT_FALSE(picker->isVisible()) << "shown before the answer";
        waitUntil([picker] { return picker->isVisible(); });

        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->viewer()->picture().size(), QSize(12, 8));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
        EXPECT_TRUE(platform::clipboardImage().isNull());
        const std::vector<QMessageBox *> boxes = messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->windowTitle(), QStringLiteral("Prismal"));
        EXPECT_EQ(boxes[0]->text(), QString::fromUtf8(c.message));
        EXPECT_EQ(boxes[0]->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(boxes[0]->parentWidget(), picker);
        closeMessages();

        picker->close();
        flushDeletes();
        platform::setWindowCaptureForTesting(nullptr);
        auto dummy = std::make_unique<platform::DummyCapture>();
        capture = dummy.get();
        platform::setWindowCaptureForTesting(std::move(dummy));
    }
}

TEST_F(CaptureFailureTest, ALaterAnswerShowsItsImageAndPlacesItOnTheClipboard)
{
    FrmScreen *picker = openPicker();
    platform::placeClipboardText(QStringLiteral("the user's text"));
    LaterCapture *later = answerLater();
    later->answer = CaptureResult::captured(filled(30, 20, QColor(10, 200, 5)));
    picker->cmdActWin_Click();
    EXPECT_FALSE(picker->isVisible());
    // No second capture while one is under way.
    picker->cmdActWin_Click();
    EXPECT_EQ(later->started, 1);
    waitUntil([picker] { return picker->isVisible(); });
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->viewer()->picture().size(), QSize(30, 20));
    EXPECT_EQ(platform::clipboardImage().pixelColor(3, 3), QColor(10, 200, 5));
    EXPECT_TRUE(messages().empty());
}

TEST_F(CaptureFailureTest, APickerClosedBeforeTheAnswerIsNotAnsweredAndTheProgramGoesOn)
{
    FrmScreen *picker = openPicker();
    LaterCapture *later = answerLater();
    later->answer = CaptureResult::captured(filled(30, 20, Qt::red));
    later->delayMs = 100;
    picker->cmdActWin_Click();
    ASSERT_EQ(later->started, 1);
    picker->close();
    flushDeletes();
    QTest::qWait(200); // past the answer
    // Nothing came of it: no message, nothing on the clipboard, and the main window is back.
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(platform::clipboardImage().isNull());
    EXPECT_EQ(main->pickerWindow(), nullptr);
    EXPECT_TRUE(main->isVisible());
}

} // namespace
