/*
 * Compiles the one-pole parameter glide for float control values.
 */
#include "dsp/ParameterSmoother.h"

template class ParameterSmoother<float>;
