/*
 * Compiles the whole gain computer for float samples here.
 */
#include "dsp/GainComputer.h"

template class GainComputer<float>;
