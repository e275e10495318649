/*
 * Typed lookups of a named member in a parsed JSON object, each giving an empty answer when the
 * member is absent.
 */
#include "platform/common/json_members.h"

#include <cstdint>

namespace orvane::json {

std::optional<double> numberMember(const Value& node, std::string_view key) {
  const Value* member = node.member(key);
  if (member == nullptr)
    return std::nullopt;
  // Integers are widened to double, so values beyond 2^53 may lose precision.
  if (const std::int64_t* integer = member->integer())
    return static_cast<double>(*integer);
  // A member of any other type gives nullopt, the same as a missing one.
  if (const double* number = std::get_if<double>(&member->content))
    return *number;
  return std::nullopt;
}

bool flagMember(const Value& node, std::string_view key) {
  const Value* member = node.member(key);
  const bool* value = member == nullptr ? nullptr : std::get_if<bool>(&member->content);
  // A missing member, or one that is not a bool, counts as false.
  return value != nullptr && *value;
}

const std::string* stringMember(const Value& node, std::string_view key) {
  const Value* member = node.member(key);
  return member == nullptr ? nullptr : member->string();
}

}  // namespace orvane::json
