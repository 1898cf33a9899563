#pragma once
// The phone's Java hosts on the desktop: a JVM in the runner with host classes of its own for the ads,
// partner and system-function bridges, which reach them over real JNI as on a phone.
#include <iosfwd>
#include <sstream>
#include <string>

namespace host {

// The folder under the save folder that the hosts answer as the SD card.
std::string phoneStorageDir(const std::string& saveDir);

// Starts the JVM and registers the hosts before the game starts; false (and why, on err) when it cannot.
bool startPhoneHosts(const std::string& saveDir, std::ostream& err);
bool phoneHostsRunning();

// Whether a script's text has a line that needs the hosts ("ads", "switch").
bool scriptNeedsPhoneHosts(const std::string& scriptText);

// Prints the host calls outside the ads (dialogs, pages, the store) since the last call.
void printPhoneCalls(std::ostream& out);

// The script commands.
bool adsCommand(std::istringstream& args, std::ostream& out);
bool switchCommand(std::istringstream& args, std::ostream& out);

}  // namespace host
