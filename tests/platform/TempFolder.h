#pragma once
// The old name of the shared temporary folder, for tests written before it moved to tests/support.
#include "support/TempFolder.h"

namespace testing_tmp {
using testsupport::makeTempFolder;
using testsupport::TempFolder;
}  // namespace testing_tmp
