#include "engine/Keys.h"

#include <gtest/gtest.h>

TEST(Keys, Placeholder) { EXPECT_EQ(cofferly::MakeKeyString("a")[0], 'a'); }
