// SPDX-License-Identifier: MIT
#include "frmscreen.h"

#include "accessible.h"
#include "capture.h"
#include "capturewait.h"
#include "clipboard.h"
#include "fittext.h"
#include "focusedclipboard.h"
#include "formparts.h"
#include "frmhelp.h"
#include "keyboard.h"
#include "messagebox.h"
#include "numbertext.h"
#include "picturebox.h"
#include "qtcolour.h"
#include "samplingsettings.h"
#include "screenreader.h"
#include "twips.h"
#include "viewerspeech.h"
#include "windowreturn.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace prismal {

using forms::addButton;
using forms::addLabel;
using forms::kTwipsPerPixel;
using forms::twips;
using forms::twipsRect;
using forms::utf8;

namespace {

const QColor kFace(255, 255, 192);

// What a screen reader calls the controls that show no caption, and the viewer's keys.
const forms::AccessibleText kAccessibleNames[] = {
    {"Picture2", "Captured image", kViewerKeysDescription},
    {"Picture1", "Current color"},
    {"Picture3", "Selected color"},
    {"hscHt", "Window height", "pixels"},
    {"hscWd", "Window width", "pixels"},
};

// A scroll-bar limit in twips as the 16-bit integer a scroll bar holds; a limit beyond that
// range (a screen of more than 2184 pixels) is held at the range's end.
int scrollLimit(long long twipsValue)
{
    const double value = static_cast<double>(twipsValue);
    if (const auto rounded = RoundToInteger(value))
        return *rounded;
    return twipsValue < 0 ? -32768 : 32767;
}

// How much a window's frame adds to its width and height; nothing before it is framed. The
// window's own margins, not QWidget::frameGeometry(), which can be briefly wrong on X11 just
// after the window manager has framed the window.
QSize frameExtent(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (!handle)
        return {};
    const QMargins margins = handle->frameMargins();
    return QSize(std::max(0, margins.left() + margins.right()),
                 std::max(0, margins.top() + margins.bottom()));
}

// The client width or height, in pixels and never below one, of a window whose outer one is
// given in twips.
int clientPixels(int outerTwips, int frame)
{
    return std::max(1, twips(outerTwips) - frame);
}

} // namespace

FrmScreen::FrmScreen(FieldSet &fields, const QWidget *framedLike, QWidget *parent)
    : QWidget(parent, Qt::Window), m_fields(fields), m_framedLike(framedLike)
{
    forms::setUpWindow(this, {"frmScreen", "Active Window Color Conversion", kFace,
                              QFont(QStringLiteral("Arial"), 8)});
    forms::setAccessibleRole(this, QAccessible::Dialog);
    // Not centred: the client area opens near the screen's top-left corner.
    setGeometry(twipsRect(60, 390, 6810, 5265));

    buildControls();
    // The scroll bars hold twips; a screen reader gives the size in pixels.
    forms::reportTwipsAsPixels(m_hscHt);
    forms::reportTwipsAsPixels(m_hscWd);
    forms::arrowKeysFollowTheThumb(m_hscHt);
    forms::arrowKeysFollowTheThumb(m_hscWd);
    forms::nameControls(this, kAccessibleNames);
    forms::fitTexts(this);
    Form_Load();

    // Filled first, connected after, so that setting the limits runs no handler.
    connect(m_hscHt, &QScrollBar::valueChanged, this, &FrmScreen::hscHt_Change);
    connect(m_hscWd, &QScrollBar::valueChanged, this, &FrmScreen::hscWd_Change);
    connect(m_cmdActWin, &QPushButton::clicked, this, &FrmScreen::cmdActWin_Click);
    connect(m_Command1, &QPushButton::clicked, this, &FrmScreen::Command1_Click);
    connect(m_cmdClear, &QPushButton::clicked, this, &FrmScreen::cmdClear_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &FrmScreen::cmdHelp_Click);
    connect(m_Picture2, &PictureBox::mouseMoved, this, &FrmScreen::Picture2_MouseMove);
    connect(m_Picture2, &PictureBox::doubleClicked, this, &FrmScreen::viewerDoubleClicked);
}

FrmScreen::~FrmScreen()
{
    // The help window is a window of its own; it goes with the picker it would return to.
    delete m_help.data();
}

void FrmScreen::buildControls()
{
    struct LabelSpec
    {
        QLabel **slot;
        const char *name;
        const char *caption;
        int left, top;
    };
    QLabel *unnamed = nullptr;
    const LabelSpec labels[] = {
        {&unnamed, "lblWHt", "Window Height:", 120, 120},
        {&unnamed, "lblWWid", "Window Width : ", 120, 480},
        {&unnamed, "Label1", "Current Color", 120, 2880},
        {&unnamed, "Label2", "Current Selected Color", 120, 3840},
        {&m_lblHEX, "lblHEX", "", 240, 4800},
    };
    for (const auto &row : labels) {
        *row.slot = addLabel(this, {.name = QString::fromLatin1(row.name),
                                    .caption = utf8(row.caption),
                                    .box = twipsRect(row.left, row.top, 0, 0),
                                    .sizedToText = true});
    }

    const auto scrollBar = [this](const char *name, int top) {
        auto *bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setGeometry(twipsRect(1320, top, 5295, 255));
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setTracking(false); // a drag sizes the window once, on release
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    };
    m_hscHt = scrollBar("hscHt", 120);
    m_hscWd = scrollBar("hscWd", 480);

    struct ButtonSpec
    {
        QPushButton **slot;
        const char *name;
        const char *caption;
        const char *toolTip;
        int top;
    };
    const ButtonSpec buttons[] = {
        {&m_cmdActWin, "cmdActWin", "Grab Active Window", "Get a screen shot of the active window",
         960},
        {&m_Command1, "Command1", "Copy The Selected Color",
         "Copies the value of the current color to the selected color", 1440},
        {&m_cmdClear, "cmdClear", "Clear The Current View",
         "Refresh the view or capture a new window", 1920},
        {&m_cmdHelp, "cmdHelp", "Help", nullptr, 2400},
    };
    for (const auto &row : buttons) {
        QPushButton *button = addButton(
            this, {row.name, row.caption, row.toolTip, twipsRect(120, row.top, 1935, 375)});
        // Enter presses the focused button, as the space bar does.
        button->setAutoDefault(true);
        *row.slot = button;
    }

    const auto pictureBox = [this](const char *name, QRect box) {
        auto *picture = new PictureBox(this);
        picture->setObjectName(QString::fromLatin1(name));
        forms::setAccessibleRole(picture, QAccessible::Graphic);
        picture->setGeometry(box);
        picture->setFocusPolicy(Qt::StrongFocus);
        return picture;
    };
    m_Picture1 = pictureBox("Picture1", twipsRect(120, 3120, 1935, 615));
    m_Picture3 = pictureBox("Picture3", twipsRect(120, 4080, 1935, 615));
    m_Picture2 = pictureBox("Picture2", twipsRect(2160, 960, 4575, 4215));
    m_Picture2->setMouseTracking(true); // the hover swatch follows the pointer
    speakReadPointMoves(m_Picture2);
    keepViewerSampling(m_Picture2);

    QWidget *const order[] = {m_Command1, m_Picture1, m_Picture2, m_Picture3, m_cmdHelp,
                              m_hscHt,    m_hscWd,    m_cmdClear, m_cmdActWin};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_Command1->setFocus();
}

void FrmScreen::Form_Load()
{
    // This window is not framed yet; the window that opens it, framed by the same window
    // manager, has a frame like it will have. The frame is taken once, so that the scroll bars
    // at their minimum always give back the opening size.
    m_frame = frameExtent(m_framedLike && m_framedLike->isVisible() ? m_framedLike.data() : this);
    m_clientAtLoad = size();
    m_viewerAtLoad = m_Picture2->size();

    const QSize outer = m_clientAtLoad + m_frame;
    const QSize screen = forms::screenSizeTwips(this);
    m_hscHt->setRange(scrollLimit(static_cast<long long>(outer.height()) * kTwipsPerPixel),
                      scrollLimit(screen.height() - 5LL));
    m_hscWd->setRange(scrollLimit(static_cast<long long>(outer.width()) * kTwipsPerPixel),
                      scrollLimit(screen.width() - 5LL));
    m_hscHt->setValue(m_hscHt->minimum());
    m_hscWd->setValue(m_hscWd->minimum());
}

void FrmScreen::hscHt_Change()
{
    resize(width(), clientPixels(m_hscHt->value(), m_frame.height()));
}

void FrmScreen::hscWd_Change()
{
    resize(clientPixels(m_hscWd->value(), m_frame.width()), height());
}

void FrmScreen::Form_Resize()
{
    // The frame does not change with the size, so the change of the outer size is the change
    // of the client area. The viewer keeps its margins; a window made smaller than the viewer
    // allows (or minimised) leaves it empty rather than of a negative size.
    const QSize grown = size() - m_clientAtLoad;
    const int viewerHeight = std::max(0, m_viewerAtLoad.height() + grown.height());
    const int viewerWidth = std::max(0, m_viewerAtLoad.width() + grown.width());
    m_Picture2->resize(viewerWidth, viewerHeight);
    m_Picture2->update();
}

void FrmScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmScreen::cmdActWin_Click()
{
    capture();
}

void FrmScreen::cmdClear_Click()
{
    // A capture that yields nothing then leaves the viewer empty instead of showing an older
    // image. Nothing while a capture is under way: its answer is still to come.
    if (m_capturing)
        return;
    platform::clearClipboard();
    m_Picture2->setPicture(QImage());
    m_hoverCurrent = false;
    capture();
}

void FrmScreen::capture()
{
    if (m_capturing)
        return;
    m_capturing = true;
    // Both of the program's windows are now hidden, so the user can bring the window to be
    // captured to the front; no command of the program can start meanwhile.
    hide();
    const QPointer<FrmScreen> alive(this);
    platform::runCaptureWait();
    if (!alive) // the program was taken down during the wait
        return;
    // A backend that asks the desktop answers later; the picker stays hidden until then.
    platform::windowCapture().capture(
        this, [this](const platform::CaptureResult &result) { captureFinished(result); });
}

void FrmScreen::captureFinished(const platform::CaptureResult &result)
{
    m_capturing = false;
    const bool captured =
        result.kind == platform::CaptureResult::Kind::Captured && !result.image.isNull();
    if (captured) {
        // The image goes to the viewer directly; the clipboard gets it too, as a capture always
        // left it there, but only once the picker has the focus again: a Wayland desktop takes
        // the clipboard only from the focused program.
        m_Picture2->setPicture(result.image);
        m_hoverCurrent = false;
    }
    showAgain();
    if (captured) {
        platform::placeClipboardImageOnceFocused(this, result.image);
    } else {
        // Nothing changed: say so, rather than leave the user picking from an old or empty view
        // as if it were the capture. Not a nested loop: the answer may come from the bus.
        forms::openMessage(this, result.message, forms::MessageIcon::None);
    }
}

void FrmScreen::showAgain()
{
    show();
    // The captured window was active; the picker comes back in front of it.
    activateWindow();
}

FrmHelp *FrmScreen::helpWindow() const
{
    return m_help;
}

void FrmScreen::cmdHelp_Click()
{
    hide();
    if (!m_help) {
        m_help = new FrmHelp;
        forms::returnOnClose(m_help, this);
    }
    m_help->show();
    m_help->activateWindow();
}

void FrmScreen::Picture2_MouseMove(QPointF position)
{
    // The pointer outside the viewer (a button held down while it left) changes nothing.
    const auto colour = m_Picture2->colourAt(position);
    if (!colour)
        return;
    m_Picture1->setBackColor(toQColor(*colour));
    m_hoverCurrent = true;
    m_Picture2->setToolTip(QStringLiteral("Double-Click to select"));
}

void FrmScreen::viewerDoubleClicked(QPointF position)
{
    // A pick takes the colour of the last pointer movement. When the pointer has not moved
    // over the picture now shown (it was there already as the picker came back from a
    // capture), that colour belongs to no pixel of it: read the point of the double-click.
    if (!m_hoverCurrent)
        Picture2_MouseMove(position);
    Picture2_DblClick();
}

void FrmScreen::Picture2_DblClick()
{
    const QColor hover = m_Picture1->backColor();
    m_Picture3->setBackColor(hover);
    const Rgb rgb = SplitColour(fromQColor(hover));
    const std::string pairs = hexPair(rgb.red) + hexPair(rgb.green) + hexPair(rgb.blue);
    m_lblHEX->setText(QStringLiteral("HEX Value: ") + QString::fromStdString(pairs));
    m_lblHEX->adjustSize();
    m_fields.takeColour(PackColour(rgb), ColourSource::Picker);
}

void FrmScreen::Command1_Click()
{
    close();
}

void FrmScreen::closeEvent(QCloseEvent *event)
{
    // The close box and the system's close command end the picker as "Copy The Selected Color"
    // does. The field set has held the picked colour since the double-click; nothing is copied,
    // it is only normalised.
    if (!std::exchange(m_validated, true))
        m_fields.Validate();
    event->accept();
}

} // namespace prismal
