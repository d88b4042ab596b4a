// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, compiled into the program as Qt resources (drawn by tools/make-logo).
namespace prismal::startup {

// The reverse-DNS name under which the desktop file, the AppStream metainfo and the icon
// theme know the program.
inline constexpr char16_t appId[] = u"example.larkwell.Prismal";

// The program's icon, with a hand-rendered picture for every usual size, for
// QWidget::setWindowIcon() or QApplication::setWindowIcon().
QIcon appIcon();

// The 150 x 99 logo: the name over a prism and its spectrum, in 24-bit colour. On screens of
// more device pixels than logical ones (by default: the finest screen the program has) it is
// drawn from its rendering at twice the size, so that it stays sharp.
QPixmap logoPixmap(qreal devicePixelRatio = 0);

} // namespace prismal::startup
