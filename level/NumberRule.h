#pragma once
// The values a number in a designer's file may take, and how to say so in a message.
#include <string>

// The values a number may take. Every number is finite and at most kLargest in size.
struct NumberRule {
  double low = -kLargest;
  double high = kLargest;
  bool lowIncluded = true;
  static constexpr double kLargest = 1.0e6;

  static NumberRule any() { return {}; }
  static NumberRule positive(double most = kLargest) { return {0.0, most, false}; }
  static NumberRule notNegative(double most = kLargest) { return {0.0, most, true}; }
  static NumberRule between(double least, double most) { return {least, most, true}; }
  bool allows(double v) const { return (lowIncluded ? v >= low : v > low) && v <= high; }
  std::string describe() const;
};
