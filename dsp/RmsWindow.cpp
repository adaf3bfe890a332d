/*
 * Compiles the moving RMS over block levels for float.
 */
#include "dsp/RmsWindow.h"

template class RmsWindow<float>;
