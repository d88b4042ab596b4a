// SPDX-License-Identifier: MIT
#include "pickedcolour.h"

namespace prismal {

void takePickedColour(FieldSet &fields, PackedColour colour)
{
    fields.setOptSelf(kNoOption);
    fields.applyPackedColour(colour, ColourSource::PickAnywhere);
}

} // namespace prismal
