// SPDX-License-Identifier: MIT
#include "applicationid.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#ifdef PRISMAL_PLATFORM_X11
#include "xcbsupport.h"
#endif

namespace prismal::platform {

namespace {

#ifdef PRISMAL_PLATFORM_X11
// Sets the id on each top-level window as it is shown: Qt sends the show event after creating
// the native window and before mapping it, so the window manager finds the id at once.
class X11ApplicationId : public QObject
{
public:
    X11ApplicationId(const QString &id, QObject *parent) : QObject(parent), m_id(id.toUtf8()) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow())
                announce(static_cast<xcb_window_t>(widget->winId()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void announce(xcb_window_t window) const
    {
        xcb_connection_t *c = x11::connection();
        if (!c || window == XCB_WINDOW_NONE)
            return;
        const xcb_atom_t utf8 = x11::atom(c, "UTF8_STRING");
        for (const char *name : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"})
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, x11::atom(c, name), utf8, 8,
                                static_cast<uint32_t>(m_id.size()), m_id.constData());
    }

    QByteArray m_id;
};
#endif

} // namespace

void setApplicationId(const QString &desktopFileName)
{
    QGuiApplication::setDesktopFileName(desktopFileName);
#ifdef PRISMAL_PLATFORM_X11
    if (qApp && x11::connection())
        qApp->installEventFilter(new X11ApplicationId(desktopFileName, qApp));
#endif
}

} // namespace prismal::platform
