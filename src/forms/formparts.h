// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <Qt>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

// Building blocks of the program's windows, whose layouts are designed in twips and written down
// as tables of design rows.
namespace prismal::forms {

// The design tables hold their texts as UTF-8 literals.
inline QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// "Arial" at a point size; fontconfig resolves it to Liberation Sans, which has its metrics.
QFont arial(qreal points, bool bold = false);

// Paints the widget's face in a fixed colour, with black text: the text colour is fixed too, so
// that a dark desktop theme cannot put light text on the light faces.
void setFace(QWidget *widget, const QColor &colour);

struct WindowDesign
{
    const char *name;
    const char *title; // nullptr: set later, or none
    QColor face;
    QFont font;
};

// What every window of the program sets up the same way: its name, caption, face colour and
// font (the one every control that names none of its own inherits), and that it is discarded
// when closed, so that its next opening starts from the design state.
void setUpWindow(QWidget *window, const WindowDesign &design);

struct LabelSpec
{
    QString name;
    QString caption;
    QRect box; // in pixels, relative to the parent: twipsRect() of the design's figures
    std::optional<QFont> font = std::nullopt; // none: the parent's
    Qt::Alignment alignment = Qt::AlignLeft;
    bool sizedToText = false;
    QColor colour = QColor(); // of the caption; invalid: the parent's text colour
};

// A label as the windows' designs give it. A label sized to its text shrinks or grows to fit
// it: a left-aligned or centred one keeps its top-left corner, a right-aligned one its
// top-right corner, so that a column of right-aligned labels stays lined up.
QLabel *addLabel(QWidget *parent, const LabelSpec &row);

struct ButtonSpec
{
    const char *name;
    const char *caption;
    const char *toolTip; // nullptr: none
    QRect box;           // in pixels, relative to the parent
};

QPushButton *addButton(QWidget *parent, const ButtonSpec &row);

} // namespace prismal::forms
