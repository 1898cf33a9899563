#pragma once
// The screen fixture for the shared widgets and helpers; their pictures are made in memory on demand.
#include "support/ScreenFixture.h"

namespace helperstest {

class HelperTest : public testsupport::ScreenTest {};

}  // namespace helperstest
