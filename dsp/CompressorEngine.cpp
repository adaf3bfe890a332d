/*
 * Compiles the engine for float, including members nobody calls here.
 */
#include "dsp/CompressorEngine.h"

template class CompressorEngine<float>;
