/*
 * Tests an RMS over the most recent block values, kept in a ring whose size comes from rate, block
 * size and window length in ms.
 */
#include "dsp/RmsWindow.h"

#include <gtest/gtest.h>

struct SlotCase
{
    float sampleRate, blockSize;
    std::size_t slots;
};
// Only whole blocks count: 0.3 * 44100 / 512 = 25.8 gives 25 slots, and a block longer than the
// window gives none.
constexpr SlotCase slotCases[] { { 44100.0f, 512.0f, 25 }, { 48000.0f, 512.0f, 28 }, { 48000.0f, 256.0f, 56 }, { 44100.0f, 16384.0f, 0 } };

TEST (RmsWindow, holdsTheWholeBlocksOfItsWindow)
{
    for (auto c : slotCases)
    {
        SCOPED_TRACE (c.blockSize);
        RmsWindow<float> window;
        window.prepare (c.sampleRate, c.blockSize, 300);
        EXPECT_EQ (window.size(), c.slots);
        EXPECT_EQ (window.getRms(), 0.0f);
    }
}

TEST (RmsWindow, averagesTheLastBlocksWithUnwrittenSlotsAsSilence)
{
    RmsWindow<float> window;
    window.prepare (44100.0f, 512.0f, 300);

    for (int i = 0; i < 5; ++i)
        window.push (i % 2 == 0 ? 0.5f : -0.5f);
    // Five squares of 0.25 over all 25 slots: sqrt (1.25 / 25) = 0.2236.
    EXPECT_NEAR (window.getRms(), 0.2236f, 1.0e-4f);

    // More pushes than slots, so the old values and the silence are all overwritten.
    for (int i = 0; i < 40; ++i)
        window.push (0.5f);
    EXPECT_FLOAT_EQ (window.getRms(), 0.5f);
}

TEST (RmsWindow, withoutSlotsIgnoresEveryPush)
{
    RmsWindow<float> window;
    window.prepare (44100.0f, 16384.0f, 300);
    window.push (1.0f);
    EXPECT_EQ (window.getRms(), 0.0f);
}
