// The table reader and the game's cell parsing over any bytes.
#include "BroloFramework/Utils/CSVParse.h"
#include "FuzzSupport.h"
#include "GameData/InfoBase.h"
#include "eng/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    eng::RefPtr<broloFramework::CSVParse> table(new broloFramework::CSVParse());
    // The RefPtr holds its own reference, so this gives back the one from new and the table goes
    // when the RefPtr does.
    table->release();
    table->loadBytes(fuzzsupport::bytes(data, size), "fuzz.csv");
    const int rows = table->getRows();
    // Row 0 serves as the header, so data starts at 1. The limits of 64 rows and 16 columns bound
    // the work per input.
    for (int row = 1; row < rows && row < 64; ++row) {
        // Runs to the widest row, so shorter rows are also asked for cells they lack.
        for (uint32_t col = 0; col < table->getWidestRow() && col < 16; ++col) {
            const std::string cell = table->getData(static_cast<uint32_t>(row), col);
            InfoBase::parseInt(cell);
            InfoBase::parseInt64(cell);
            InfoBase::parseFloat(cell);
            std::vector<std::string> items;
            InfoBase::split(items, cell);
        }
        // The first header cell names the column the readers look up.
        const char* firstColumn = table->getData(0, 0);
        InfoBase::readText(table.get(), row, firstColumn);
        InfoBase::readInt(table.get(), row, firstColumn);
        InfoBase::readIntList(table.get(), row, firstColumn);
        InfoBase::readTextList(table.get(), row, firstColumn);
        InfoBase::readBool(table.get(), row, firstColumn);
    }
    fuzzsupport::afterInput();
    return 0;
}
