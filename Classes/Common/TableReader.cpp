#include "Common/TableReader.h"

#include "BroloFramework/Utils/CSVParse.h"
#include "eng/Log.h"

namespace services {

bool readTableRows(const std::string& path, const std::function<void(broloFramework::CSVParse*, int)>& visit) {
    // Owned here for the reading only; records do not keep the table.
    broloFramework::CSVParse table;
    table.loadFile(path.c_str(), false);
    const int rows = table.getRows();
    if (rows < 2) {
        eng::log("TableReader: no data rows in %s", path.c_str());
        return false;
    }
    for (int row = 1; row < rows; ++row) visit(&table, row);
    return true;
}

}  // namespace services
