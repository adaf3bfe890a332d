#pragma once

/** The kinds of second-order section that makeBiquadCoefficients knows. */
enum class BiquadType : int
{
    peak = 0,
    lowShelf = 1,
    highShelf = 2,
    lowPass = 3,
    highPass = 4
};
