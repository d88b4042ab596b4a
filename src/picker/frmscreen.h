// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollBar;

namespace prismal {

namespace platform {
struct CaptureResult;
}

class FrmHelp;
class PictureBox;

// The screen colour picker: captures the active window into its viewer, shows the colour under
// the pointer, and a double-click makes that colour the current colour of the field set.
//
// It deletes itself when closed, so every "From Screen" after a close gets a fresh one.
// However it closes, the field set is normalised as it goes; the window that opened it is shown
// again by whoever opened it.
class FrmScreen : public QWidget
{
    Q_OBJECT
public:
    // framedLike: a visible window already framed by the window manager, whose frame this one
    // will have too (none: this window's own, once it is framed).
    explicit FrmScreen(FieldSet &fields, const QWidget *framedLike = nullptr,
                       QWidget *parent = nullptr);
    ~FrmScreen() override;

    // Run once by the constructor: records the opening sizes, sets the scroll bars' limits.
    void Form_Load();
    void Form_Resize();
    void hscHt_Change();
    void hscWd_Change();
    void cmdActWin_Click();
    void cmdClear_Click();
    void cmdHelp_Click();
    void Command1_Click();
    // Positions are in the viewer's own units (see PictureBox).
    void Picture2_MouseMove(QPointF position);
    void Picture2_DblClick();

    PictureBox *viewer() const { return m_Picture2; }
    PictureBox *hoverSwatch() const { return m_Picture1; }
    PictureBox *selectedSwatch() const { return m_Picture3; }
    QLabel *hexLabel() const { return m_lblHEX; }
    QScrollBar *heightBar() const { return m_hscHt; }
    QScrollBar *widthBar() const { return m_hscWd; }
    FrmHelp *helpWindow() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void capture();
    void captureFinished(const platform::CaptureResult &result);
    void showAgain();
    void viewerDoubleClicked(QPointF position);

    FieldSet &m_fields;
    QPointer<const QWidget> m_framedLike;
    QPointer<FrmHelp> m_help;

    QScrollBar *m_hscHt = nullptr;
    QScrollBar *m_hscWd = nullptr;
    QPushButton *m_cmdActWin = nullptr;
    QPushButton *m_Command1 = nullptr;
    QPushButton *m_cmdClear = nullptr;
    QPushButton *m_cmdHelp = nullptr;
    PictureBox *m_Picture1 = nullptr;
    PictureBox *m_Picture2 = nullptr;
    PictureBox *m_Picture3 = nullptr;
    QLabel *m_lblHEX = nullptr;

    // Recorded by Form_Load, in pixels: the reference of every later resize.
    QSize m_clientAtLoad;
    QSize m_viewerAtLoad;
    // What the frame adds to the client area, as estimated at load.
    QSize m_frame;

    bool m_capturing = false;
    // Whether the hover swatch holds a colour read from the picture now shown.
    bool m_hoverCurrent = false;
    bool m_validated = false;
};

} // namespace prismal
