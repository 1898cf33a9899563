#pragma once
// Direct file-system helpers (POSIX calls, not the engine's file utilities).
#include <string>
#include <vector>

class FileUtility {
public:
    // folder + "/" + name of every ".mp3" regular file directly in the folder, in directory order.
    static std::vector<std::string> getSoundFileName(const std::string& folder);
    // Mode 0755 under the process umask; an existing directory counts as success.
    static bool createDirectory(const char* path);
    // Links are not followed.
    static bool isDir(const char* path);
    static bool isFile(const char* path);
    // directory, "/" unless it already ends in one, then name.
    static std::string getFilePath(const std::string& directory, const std::string& name);
    static bool isFileExist(const std::string& path);
    // Creates or truncates.
    static bool createFile(const std::string& path);
    // Empties a directory tree, keeping its top; removes a plain file.
    static bool removeDir(const std::string& path);
    // The text before the last "/" when it stands at index 2 or later, else the path unchanged.
    static std::string getFileDirectory(const std::string& path);
    // The host's external storage path and its count of asset files; "" and 0 without a host.
    static std::string getStoragePath();
    static int getImgFileCount(const std::string& folder);
};
