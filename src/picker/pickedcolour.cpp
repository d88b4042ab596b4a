// SPDX-License-Identifier: MIT
#include "pickedcolour.h"

namespace prismal {

void takePickedColour(FieldSet &fields, PackedColour colour)
{
    fields.takeColour(colour, ColourSource::PickAnywhere);
}

} // namespace prismal
