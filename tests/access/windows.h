// SPDX-License-Identifier: MIT
// Every window of the program, each in the state a user first meets it in (the value-entry
// dialog once per mode), for tests that walk all their controls.
#pragma once

#include "fieldset.h"
#include "frmabout.h"
#include "frmconvert.h"
#include "frmhelp.h"
#include "frmprismal.h"
#include "frmscreen.h"
#include "frmsplash.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace prismal::test {

struct WindowCase
{
    const char *label;
    std::function<QWidget *(FieldSet &)> make;
};

inline QWidget *convertIn(FieldSet &fields, FrmConvert::Mode mode)
{
    auto *dialog = new FrmConvert(fields);
    dialog->setMode(mode);
    return dialog;
}

inline const std::vector<WindowCase> &everyWindow()
{
    static const std::vector<WindowCase> cases = {
        {"frmSplash", [](FieldSet &) { return new FrmSplash; }},
        {"frmAbout", [](FieldSet &) { return new FrmAbout; }},
        {"frmPrismal",
         [](FieldSet &) {
             auto *main = new FrmPrismal;
             main->Form_Load();
             return main;
         }},
        {"frmConvert RGB", [](FieldSet &f) { return convertIn(f, FrmConvert::Mode::Rgb); }},
        {"frmConvert HEX", [](FieldSet &f) { return convertIn(f, FrmConvert::Mode::Hex); }},
        {"frmConvert CMYK", [](FieldSet &f) { return convertIn(f, FrmConvert::Mode::Cmyk); }},
        {"frmScreen", [](FieldSet &f) { return new FrmScreen(f); }},
        {"frmHelp", [](FieldSet &) { return new FrmHelp; }},
    };
    return cases;
}

// Shows the window, runs the check, and takes the window down again.
template <class Check> void withEveryWindow(Check check)
{
    for (const WindowCase &windowCase : everyWindow()) {
        FieldSet fields;
        fields.load();
        QPointer<QWidget> window = windowCase.make(fields);
        window->show();
        check(windowCase.label, window.data());
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace prismal::test
