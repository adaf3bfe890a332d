/*
 * Compiles every member of the envelope for float in one place.
 */
#include "dsp/AttackReleaseEnvelope.h"

template class AttackReleaseEnvelope<float>;
