/*
 * Compiles the tanh pair saturator for float samples here.
 */
#include "dsp/Saturator.h"

template class Saturator<float>;
