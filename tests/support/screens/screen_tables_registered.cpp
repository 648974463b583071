// Compiled into every test program of screens: the screens' tables join the
// world's register before the first test, as the program's start-up adds
// them, so that reset_world() resets the desk, the rooms and the lists'
// views between tests.
#include <gtest/gtest.h>

#include "top/screen_tables.h"

namespace {

class ScreenTablesRegistered : public testing::Environment {
public:
    void SetUp() override { vlm2::register_screen_tables(); }
};

const testing::Environment* const registered = testing::AddGlobalTestEnvironment(new ScreenTablesRegistered);

}  // namespace
