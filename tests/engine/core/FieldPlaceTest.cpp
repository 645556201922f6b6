#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"

namespace engine {
namespace {

struct Padding {
  double unused[3] = {};
};
struct Inner {
  int count = 0;
};
// A field listed from a base that is not the struct's first: its place moves by the base's.
struct Mixed : Padding, Inner {
  float speed = 0.0f;
  static void describe(TypeBuilder<Mixed>& t) { t.field("count", &Inner::count).field("speed", &Mixed::speed); }
};

TEST(FieldPlace, FindsFieldsOfLaterBasesAndOfTheTypeItself) {
  Mixed value;
  const TypeInfo& type = typeOf<Mixed>();
  ASSERT_NE(type.findField("count"), nullptr);
  ASSERT_NE(type.findField("speed"), nullptr);
  EXPECT_EQ(type.findField("count")->address(&value), static_cast<void*>(&value.count));
  EXPECT_EQ(type.findField("speed")->address(&value), static_cast<void*>(&value.speed));
  const Mixed& constant = value;
  EXPECT_EQ(type.findField("count")->address(static_cast<const void*>(&constant)), static_cast<const void*>(&value.count));
}

}  // namespace
}  // namespace engine
