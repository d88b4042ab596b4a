// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

namespace prismal::platform {

// Holds _NET_WM_STATE_SKIP_TASKBAR on one top-level window for as long as the window lives.
// It sits on the window as a child and an event filter; a window manager removes the state when
// the window is withdrawn, so every show puts it back before Qt maps the window.
class SkipTaskbarKeeper : public QObject
{
    Q_OBJECT

public:
    // Applies the state to the window now (when it has a native window) and at every show.
    // Once per window: a second call only applies it again. Nothing happens off X11.
    static void keep(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SkipTaskbarKeeper(QWidget *window);
    void apply(bool alreadyShown);

    QWidget *m_window;
};

} // namespace prismal::platform
