// SPDX-License-Identifier: MIT
#pragma once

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
class FrmPrismal;
class PictureBox;

// The screen colour picker: captures the active window into its viewer, shows the colour under
// the pointer, and a double-click makes that colour the main window's current colour.
//
// It deletes itself when closed, so every "From Screen" after a close gets a fresh one.
// However it closes, the main window is shown again and normalised first.
class FrmScreen : public QWidget
{
    Q_OBJECT
public:
    explicit FrmScreen(FrmPrismal &main, QWidget *parent = nullptr);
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
    void returnToMainWindow();
    void viewerDoubleClicked(QPointF position);

    QPointer<FrmPrismal> m_main;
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
    bool m_returned = false;
};

} // namespace prismal
