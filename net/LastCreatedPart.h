#pragma once
// The hand-over between a part create message and whoever reads it: the
// message's receive builds the part and remembers it here, and the reader
// takes it (the layer's client view). The part is held as a persistent object
// since the network layer knows nothing of layers.

class CPersistentObject;

// A part set before and not taken is deleted, as is one left at the engine's reset.
void SetLastCreatedPart(CPersistentObject* part);
// The part the last received create message built; forgotten by the call.
CPersistentObject* TakeLastCreatedPart();
