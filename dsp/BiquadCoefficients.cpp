/*
 * Compiles the float section and its coefficient function in one place.
 */
#include "dsp/BiquadCoefficients.h"

template struct BiquadCoefficients<float>;
template BiquadCoefficients<float> makeBiquadCoefficients<float> (BiquadType, float, float, float, float) noexcept;
