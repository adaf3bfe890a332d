/*
 * Compiles both level followers, peak and windowed RMS, for float.
 */
#include "dsp/PeakFollower.h"
#include "dsp/RmsWindow.h"

template class PeakFollower<float>;
template class RmsWindow<float>;
