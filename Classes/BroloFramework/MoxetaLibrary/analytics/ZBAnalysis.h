#pragma once
// Named analytics events for the Java host.
#include <cstdint>
#include <map>
#include <string>

class ZBAnalysis {
public:
    static ZBAnalysis* getInstance();
    virtual ~ZBAnalysis() = default;

    void sendEvent(std::string name, std::string value);
    void sendEvent(std::string name, std::string value, std::map<std::string, std::string> parameters);
    void sendAdjustEvent(std::string token);
    void setDebugMode(bool debug);
    bool getDebugMode();
    void endSession();
    // One start time for every timed event.
    void beginEvent(std::string name);
    // Sends the whole seconds since the last beginEvent as the value.
    void endEvent(std::string name);
    static int64_t currentTimeMillis();

private:
    ZBAnalysis() = default;
    static int64_t beginSeconds_;
};
