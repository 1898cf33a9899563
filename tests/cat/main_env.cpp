#include "CatFixture.h"

// Registered before main runs, so the tables are in place before the first manager is built.
static ::testing::Environment* const kCatEnvironment = ::testing::AddGlobalTestEnvironment(new cattest::Environment);
