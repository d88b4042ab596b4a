// SPDX-License-Identifier: MIT
#include "colourobserver.h"

#include <QObject>

namespace prismal::forms {

namespace {

void removeWith(QObject &owner, FieldSet &fields, FieldSet::ObserverId id)
{
    QObject::connect(&owner, &QObject::destroyed, [&fields, id] { fields.removeObserver(id); });
}

} // namespace

void followSettledColour(QObject &owner, FieldSet &fields, FieldSet::SettledObserver observer)
{
    removeWith(owner, fields, fields.addSettledObserver(std::move(observer)));
}

void followEachField(QObject &owner, FieldSet &fields, FieldSet::Observer observer)
{
    removeWith(owner, fields, fields.addObserver(std::move(observer)));
}

} // namespace prismal::forms
