/*
 * Compiles the 20 ms gliding linear gain for float.
 */
#include "dsp/SmoothedGain.h"

template class SmoothedGain<float>;
