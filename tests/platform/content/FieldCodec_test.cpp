// Field values: enumerations by name or checked number, integers and floats range-checked for their type,
// and the canonical form each value writes.
#include <gtest/gtest.h>

#include "platform/content/FieldCodec.h"

namespace {

// The gap at 1 gives a number that fits the type and still stands for no value.
enum class Mood { Calm = 0, Angry = 2 };

}  // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// that encloses engine. The order of the pairs is the order in which error messages list the valid
// names.
template <>
struct engine::EnumNames<Mood> {
  static constexpr std::pair<Mood, const char*> values[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
};

namespace {

// Gives "" when the value reads without a fault, so a comparison with an expected message then
// fails.
template <class T>
std::string ReadError(const std::string& json) {
  engine::LoadContext ctx{"f.json", ".", nullptr};
  T value{};
  try {
    engine::FieldCodec<T>::Read(engine::Json::parse(json), value, ctx, "x");
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return "";
}

template <class T>
T Read(const std::string& json) {
  engine::LoadContext ctx{"f.json", ".", nullptr};
  T value{};
  engine::FieldCodec<T>::Read(engine::Json::parse(json), value, ctx, "x");
  return value;
}

TEST(FieldCodec, EnumerationsReadByNameOrCheckedNumber) {
  EXPECT_EQ(Read<Mood>(R"("Angry")"), Mood::Angry);
  EXPECT_EQ(Read<Mood>("2"), Mood::Angry);
  EXPECT_EQ(ReadError<Mood>(R"("Sad")"), R"(f.json: x: unknown name "Sad"; valid: Calm, Angry)");
  EXPECT_EQ(ReadError<Mood>("1"), "f.json: x: 1 is not a value; valid: 0 (Calm), 2 (Angry)");
  // 2^64 - 1 is refused by the range of int, the underlying type of Mood, before it is looked up
  // among the values.
  EXPECT_EQ(ReadError<Mood>("18446744073709551615"), "f.json: x: integer 18446744073709551615 out of range -2147483648..2147483647");
  EXPECT_EQ(ReadError<Mood>("true"), "f.json: x: expected a name or an integer, found boolean");
  EXPECT_EQ(engine::FieldCodec<Mood>::Write(Mood::Angry), "Angry");
  EXPECT_STREQ(engine::EnumName(Mood::Calm), "Calm");
  EXPECT_EQ(engine::EnumValue("Angry", Mood::Calm), Mood::Angry);
}

TEST(FieldCodec, NumbersAreRangeCheckedForTheirType) {
  struct Case {
    std::string error;
    std::string expected;
  };
  // 4294967301 is 2^32 + 5 and would turn into 5 if it were cut to 32 bits unchecked.
  // 9223372036854775808 is one more than the largest long long, and 1e39 lies beyond the largest
  // float, about 3.4e38.
  for (const auto& c : std::vector<Case>{
           {ReadError<int>("4294967301"), "integer 4294967301 out of range -2147483648..2147483647"},
           {ReadError<long long>("9223372036854775808"), "integer 9223372036854775808 out of range"},
           {ReadError<unsigned>("-1"), "integer -1 out of range 0..4294967295"},
           {ReadError<uint8_t>("256"), "integer 256 out of range 0..255"},
           {ReadError<int>("2.5"), "expected an integer, found number"},
           {ReadError<float>("1e39"), "number 1e+39 out of range"},
       })
    EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.error;
  // The extremes of both 64-bit types must come through exactly; by way of a double, 2^64 - 1
  // would be rounded to 2^64.
  EXPECT_EQ(Read<unsigned long long>("18446744073709551615"), 18446744073709551615ull);
  EXPECT_EQ(Read<long long>("-9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_EQ(Read<double>("1e300"), 1e300);
}

TEST(FieldCodec, CanonicalValuesAreShortAndNamed) {
  engine::LoadContext ctx{"f.json", ".", nullptr};
  // The tag's value is not used: it just carries the type to read the JSON as, since a lambda with
  // auto parameters is called without naming types.
  auto canonical = [&](auto tag, const std::string& json) {
    return engine::detail::CanonicalOf<decltype(tag)>(engine::Json::parse(json), ctx, "x").dump();
  };
  EXPECT_EQ(canonical(engine::Vector3{}, "[0.1, 2.0, -3]"), "[0.1,2,-3]");
  // An alpha of 1 is left out, as a color of three numbers means the same.
  EXPECT_EQ(canonical(engine::Color{}, "[1, 0.5, 0, 1.0]"), "[1,0.5,0]");
  EXPECT_EQ(canonical(std::vector<Mood>{}, "[0, \"Angry\"]"), R"(["Calm","Angry"])");
  EXPECT_EQ(canonical(engine::Quaternion{}, "[0, 90, 0]"), "[0,90,0]");
  // A rotation keeps the form it was written in, three angles or four numbers, but the next case
  // is the identity once scaled to length 1 and is written as three zeros.
  EXPECT_EQ(canonical(engine::Quaternion{}, "[0, 0.7071068, 0, 0.7071068]"), "[0,0.7071068,0,0.7071068]");
  EXPECT_EQ(canonical(engine::Quaternion{}, "[0, 0, 0, 2]"), "[0,0,0]");
  EXPECT_EQ(canonical(std::map<std::string, float>{}, R"({"b": 0.25, "a": 1e-3})"), R"({"a":0.001,"b":0.25})");
}

TEST(FieldCodec, QuaternionsAreNormalisedAndNeverZero) {
  // The length is sqrt(8), about 2.828, so y and w become 0.7071, the sine and cosine of 45
  // degrees, which is half of the 90 degree turn.
  engine::Quaternion q = Read<engine::Quaternion>("[0, 2, 0, 2]");
  EXPECT_TRUE(q == engine::Quaternion::Euler(0, 90, 0));
  // With length zero there is nothing to divide by and no direction to keep, so this is a fault
  // and not an identity.
  EXPECT_EQ(ReadError<engine::Quaternion>("[0, 0, 0, 0]"), "f.json: x: a rotation quaternion cannot be all zeros");
  EXPECT_NE(ReadError<engine::Quaternion>("[0, 0]").find("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]"),
            std::string::npos);
}

}  // namespace
