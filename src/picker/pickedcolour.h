// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"

namespace prismal {

// A colour picked anywhere on the screen becomes the current colour as the picker's own pick
// makes it: the notation options cleared, then the colour applied, every field following.
void takePickedColour(FieldSet &fields, PackedColour colour);

} // namespace prismal
