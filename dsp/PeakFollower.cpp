/*
 * Compiles the instant-rise, exponential-fall peak follower for float samples.
 */
#include "dsp/PeakFollower.h"

template class PeakFollower<float>;
