/*
 * Compiles the two-channel second-order filter section for float samples.
 */
#include "dsp/StereoBiquad.h"

template class StereoBiquad<float>;
