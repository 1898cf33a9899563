#pragma once
// The runner's default job: the real start into the house, half an hour of the cat's life there,
// then the background step that saves it. Returns the process status.
int runCatLifeJob(double simulatedSeconds);
