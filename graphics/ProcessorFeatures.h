#pragma once
// The processor feature test behind the choice between the "MMX" routines
// (SSE2 on this platform) and the plain ones.

// True when the processor runs the packed-integer instructions the MMX
// routines use. Computed on the first call and cached.
bool HasMmx();

// Tests only: forces the answer of HasMmx (so that both forms run), or with
// reset returns to the processor's own answer.
void OverrideHasMmx(bool hasMmx);
void ResetHasMmxOverride();
