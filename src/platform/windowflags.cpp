// SPDX-License-Identifier: MIT
#include "windowflags.h"

#ifdef PRISMAL_PLATFORM_X11
#include "skiptaskbarkeeper.h"
#endif

#include <QWidget>

namespace prismal::platform {

void setSkipTaskbar(QWidget *window)
{
    if (!window)
        return;
#ifdef PRISMAL_PLATFORM_X11
    SkipTaskbarKeeper::keep(window->window());
#endif
}

} // namespace prismal::platform
