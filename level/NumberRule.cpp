/*
 * Puts a rule's limits into words, leaving out one that reaches kLargest; positive(5) reads as
 * more than 0 and at most 5.
 */
#include "level/NumberRule.h"

#include "engine/log/NumberText.h"

using engine::numberText;

std::string NumberRule::describe() const {
  const bool bounded = high < kLargest;
  if (low <= -kLargest) return bounded ? "at most " + numberText(high) : "a number";
  std::string text = lowIncluded ? numberText(low) + " or more" : "more than " + numberText(low);
  if (bounded) text += " and at most " + numberText(high);
  return text;
}
