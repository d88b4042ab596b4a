// SPDX-License-Identifier: MIT
// Linked against prismal_core alone; the test reads which shared libraries it needs.
#include "fieldset.h"

int main()
{
    prismal::FieldSet s;
    s.load();
    s.applyColour(1, 2, 3);
    return s.text(prismal::Field::txtHEXLast) == "#010203" ? 0 : 1;
}
