// SPDX-License-Identifier: MIT
#include "buttongroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>
#include <vector>

namespace prismal::forms {

void showChoice(QButtonGroup *group, int id)
{
    const QList<QAbstractButton *> buttons = group->buttons();
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(static_cast<std::size_t>(buttons.size()));
    for (QAbstractButton *button : buttons)
        blockers.emplace_back(button);

    if (QAbstractButton *chosen = group->button(id)) {
        chosen->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton *button : buttons)
        button->setChecked(false);
    group->setExclusive(true);
}

} // namespace prismal::forms
