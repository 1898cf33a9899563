#pragma once
// A Java VM inside this process, for the Java hosts of the bridges: the runner's and the tests'.
#include <jni.h>

#include <string>

namespace javavm {

// Starts the VM with the class path and the game library the host classes load (as the system property
// "catgame.gameLibrary"); the calling thread stays attached. Null, with the reason in error, when it fails.
JNIEnv* start(const std::string& classPath, const std::string& gameLibrary, std::string& error);

// Why the VM cannot run in this process ("" when it can): under AddressSanitizer it needs
// ASAN_OPTIONS with handle_segv=0, or its own signal handling crashes the process.
std::string whyNotHere();

}  // namespace javavm
