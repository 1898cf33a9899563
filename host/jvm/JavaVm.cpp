#include "JavaVm.h"

#include <cstdlib>

namespace javavm {

JNIEnv* start(const std::string& classPath, const std::string& gameLibrary, std::string& error) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string libraryOption = "-Dcatgame.gameLibrary=" + gameLibrary;
    JavaVMOption options[] = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>(libraryOption.c_str()), nullptr},
        // Misuse of JNI (calls with an exception pending, wrong types) is reported, not silently ignored.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The VM leaves the process's signals alone, so Ctrl-C and the sanitizers still work.
        {const_cast<char*>("-Xrs"), nullptr},
    };
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_6;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        error = "JNI_CreateJavaVM returned " + std::to_string(status);
        return nullptr;
    }
    return env;
}

std::string whyNotHere() {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    if (options == nullptr || std::string(options).find("handle_segv=0") == std::string::npos)
        return "the JVM runs under AddressSanitizer only with ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:"
               "detect_leaks=0";
#endif
    return "";
}

}  // namespace javavm
