// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <Qt>

class QCloseEvent;
class QColor;
class QLabel;
class QWidget;

// Building blocks of the splash and About windows, whose layouts are designed in twips.
namespace prismal::startup {

// "Arial" at a point size; fontconfig resolves it to Liberation Sans, which has its metrics.
QFont arial(qreal points, bool bold = false);

// Paints the widget's face in a fixed colour, with black text: the text colour is fixed too, so
// that a dark desktop theme cannot put light text on the light faces.
void setFace(QWidget *widget, const QColor &colour);

struct LabelSpec
{
    QString name;
    QString caption;
    QRect box; // in pixels, relative to the parent: twipsRect() of the design's figures
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool sizedToText = false;
};

// A label as the windows' designs give it. A label sized to its text shrinks or grows to fit
// it: a left-aligned or centred one keeps its top-left corner, a right-aligned one its
// top-right corner, so that a column of right-aligned labels stays lined up.
QLabel *addLabel(QWidget *parent, const LabelSpec &spec);

// A window's close event, for a window that tells once that it has closed: accepts the close and,
// the first time, hides the window and returns true, whereupon the window emits its signal. The
// receiver can thus show another window before this close is complete; were the signal emitted
// only later, when the window is deleted, Qt would meanwhile have seen its last visible window
// close and quit.
bool hideOnFirstClose(QWidget *window, QCloseEvent *event, bool &closedBefore);

} // namespace prismal::startup
