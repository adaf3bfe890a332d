/*
 * Compiles the whole per-sample chain for float in one place.
 */
#include "dsp/CompressorCore.h"

template class CompressorCore<float>;
