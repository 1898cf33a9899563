// The two file helpers that ask the Java host.
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "BroloFramework/Utils/FileUtility.h"

std::string FileUtility::getStoragePath() { return ZBSystemFunction().getSDCardPath(); }

int FileUtility::getImgFileCount(const std::string& folder) { return ZBSystemFunction().listAssetFiles(folder); }
