/*
 * Compiles the abstract engine interface for float, destructor body included.
 */
#include "dsp/DynamicsEngine.h"

template class DynamicsEngine<float>;
