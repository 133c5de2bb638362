#pragma once
// Blinking text as a VGA shows it. In text mode the card refreshes 70 times a second and turns
// every blinking character on or off together every 16 frames (about 229 ms). Each front end
// shows blink itself by this one rule, so that all of them blink in step and at the PC's rate.
#include <cstdint>

namespace quorx::pc {

constexpr uint64_t VGA_FRAMES_PER_SECOND = 70;
constexpr uint64_t BLINK_PHASE_FRAMES = 16;

// The blink phase at a time given in microseconds on a steady clock: 0 while blinking characters
// show, 1 while they show as blank (their foreground drawn in the background colour).
constexpr int blinkPhase(uint64_t micros) {
    return static_cast<int>((micros * VGA_FRAMES_PER_SECOND / 1'000'000 / BLINK_PHASE_FRAMES) % 2);
}

// Microseconds from `micros` until the phase next turns (at least 1).
constexpr uint64_t microsUntilBlinkTurns(uint64_t micros) {
    const uint64_t phaseIndex = micros * VGA_FRAMES_PER_SECOND / 1'000'000 / BLINK_PHASE_FRAMES;
    const uint64_t numerator = (phaseIndex + 1) * BLINK_PHASE_FRAMES * 1'000'000;
    const uint64_t nextTurn = (numerator + VGA_FRAMES_PER_SECOND - 1) / VGA_FRAMES_PER_SECOND;
    return nextTurn - micros;
}

}  // namespace quorx::pc
