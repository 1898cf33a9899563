#pragma once
// The runner's default job: the cat lives for a stretch of simulated time and the result is saved.

// secondsAway: how long the cat is taken to have been alone since the last run's simulated end, when
// that end lies after the real now. Returns the process exit code.
int runCatLifeJob(double simulatedSeconds, double secondsAway);
