#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Counter : game::SingleTon<Counter> {
  int value = 0;
};

TEST(SingleTon, CreatedOnFirstUseAndReplaceable) {
  Counter::ResetInstance();
  EXPECT_FALSE(Counter::HasInstance());
  Counter::Instance().value = 5;
  EXPECT_TRUE(Counter::HasInstance());
  EXPECT_EQ(Counter::Instance().value, 5);
  EXPECT_EQ(&Counter::Instance(), &Counter::Instance());

  // Emptying it makes the next read build a fresh object.
  Counter::SetInstance(nullptr);
  EXPECT_EQ(Counter::Instance().value, 0);

  auto replacement = std::make_shared<Counter>();
  replacement->value = 42;
  Counter::SetInstance(replacement);
  EXPECT_EQ(&Counter::Instance(), replacement.get());

  // A holder keeps the old object alive after replacement.
  auto held = Counter::InstancePtr();
  Counter::ResetInstance();
  EXPECT_EQ(held->value, 42);
  EXPECT_NE(&Counter::Instance(), held.get());
}

}  // namespace
