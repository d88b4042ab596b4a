// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"
#include "frmconvert.h"
#include "pagescheme.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace prismal {

class ColourLine;
class SchemeView;

// The main window. It shows the field set and mirrors every change of it; user edits, released
// sliders and chosen options go back into the field set, which does all the converting.
// The models belong to the session that hands them in; a window made without them (a test's)
// makes its own.
class FrmPrismal : public QWidget
{
    Q_OBJECT
public:
    FrmPrismal(FieldSet &fields, PageScheme &scheme, QWidget *parent = nullptr);
    explicit FrmPrismal(QWidget *parent = nullptr);
    ~FrmPrismal() override;

    FieldSet &fields() { return m_fields; }
    const FieldSet &fields() const { return m_fields; }
    const PageScheme &scheme() const { return m_scheme; }

signals:
    // A summary went to the clipboard (Copy RGB, HEX or CMYK): the current colour was used.
    void colourCopied(PackedColour colour);

public:
    // The widget that shows a text field or the swatch (txtCOLOR), for extensions that add to
    // its context menu or read its place; null for the fields that have no widget of their own.
    QLineEdit *textField(Field field) const;

    // The load handling: run once, while the window is still hidden.
    void Form_Load();

    // The windows this one opens and hides itself for. Each factory creates the window (which
    // deletes itself when closed); this window shows itself again when it is gone.
    using WindowFactory = std::function<QWidget *()>;
    void setAboutFactory(WindowFactory factory) { m_aboutFactory = std::move(factory); }
    void setPickerFactory(WindowFactory factory) { m_pickerFactory = std::move(factory); }
    QWidget *aboutWindow() const { return m_about; }
    QWidget *pickerWindow() const { return m_picker; }

    void cmdClear_Click();
    void cmdExit_Click();
    void cmdAbout_Click();
    void cmdFrScr_Click();
    void cmdCopyRGB_Click();
    void cmdCopyHex_Click();
    void cmdCopyCMYK_Click();
    void cmdSelf_Click();
    void cmdCnvrt_Click();
    FrmConvert *convertWindow() const { return m_convert; }
    void cmdCpLink_Click();
    void cmdCode_Click();
    void cmdCopy_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct OwnModels
    {
        FieldSet fields;
        PageScheme scheme;
    };
    FrmPrismal(std::unique_ptr<OwnModels> own, QWidget *parent);

    void buildControls();
    void setTabOrderFromTable();
    void connectControls();
    void mirror(Field field);
    void mirrorWhenSettled(Field field);
    void copySummary(Field summary);
    // The window in the slot, made by the factory unless it is still open; this window is
    // shown again as it closes.
    template <class Window>
    Window *openOwned(QPointer<Window> &slot, const std::function<Window *()> &factory);
    void fieldDoubleClicked(Notation notation);

    std::unique_ptr<OwnModels> m_own; // only when made without a session
    FieldSet &m_fields;
    FieldSet::ObserverId m_mirrorObserver = 0;
    FieldSet::ObserverId m_settledMirror = 0;
    std::vector<Field> m_unmirrored; // changed in the change under way, in the order changed

    std::array<QRadioButton *, 3> m_optSelf{};
    QButtonGroup *m_optSelfGroup = nullptr;
    std::array<QLineEdit *, kTextFieldCount> m_texts{}; // indexed by Field
    std::array<QScrollBar *, 3> m_sliders{};
    QLineEdit *m_txtCOLOR = nullptr;
    ColourLine *m_Line2 = nullptr;

    PageScheme &m_scheme;
    SchemeView *m_frmLink = nullptr;
    QPlainTextEdit *m_txtCode = nullptr;

    QPushButton *m_cmdCopyRGB = nullptr, *m_cmdCopyHex = nullptr, *m_cmdCopyCMYK = nullptr;
    QPushButton *m_cmdSelf = nullptr, *m_cmdClear = nullptr, *m_cmdFrScr = nullptr;
    QPushButton *m_cmdCnvrt = nullptr, *m_cmdExit = nullptr, *m_cmdAbout = nullptr;
    QPushButton *m_cmdCpLink = nullptr, *m_cmdCode = nullptr, *m_cmdCopy = nullptr;

    WindowFactory m_aboutFactory;
    WindowFactory m_pickerFactory;
    QPointer<QWidget> m_about;
    QPointer<QWidget> m_picker;
    QPointer<FrmConvert> m_convert;
};

} // namespace prismal
