/*
 * Declares the singleton that forwards events, the debug flag and the end of a session to the Java
 * object received by init, with private construction so that getInstance is the way in.
 */
#pragma once
// The Java analytics host.
#include <jni.h>

#include <map>
#include <string>

#include "BroloFramework/MoxetaLibrary/JavaHost.h"

class AnalyticsJNI {
public:
    static AnalyticsJNI* getInstance();

    bool init(JNIEnv* env, jobject host);
    void sendEvent(std::string name, std::string value);
    void sendEvent(std::string name, std::string value, std::map<std::string, std::string> parameters);
    void setDebugMode(bool debug);
    bool getDebugMode();
    void endSession();
    void sendAdjustEvent(std::string token) {}

private:
    AnalyticsJNI();
    JavaHost host_;
};
