#pragma once
// Strict reading of the members of a stored record (a persistent subsystem's JSON document). A
// member that is missing keeps the caller's default; one that is there must hold the right kind
// of value, or the record is bad and the reader says what is wrong, naming the member.
#include <cstdint>
#include <string>

#include "platform/json.h"

namespace Trevik::SaveLoad {

/// Member `name` as a whole number in [min, max] (a float with no fraction, such as 12.0, counts).
/// "" when it is missing (`out` untouched) or good; otherwise the problem.
std::string ReadWholeNumber(const engine::Json& record, const char* name, int64_t min, int64_t max,
                            int32_t& out);

/// A balance or a counter: a whole number from 0 to the int32 limit.
std::string ReadCount(const engine::Json& record, const char* name, int32_t& out);

/// Member `name` as a finite number in [min, max], read into a float.
std::string ReadFiniteFloat(const engine::Json& record, const char* name, double min, double max, float& out);

/// One value (an array element, say) as a whole number in [min, max].
std::string ReadWholeValue(const engine::Json& value, const std::string& what, int64_t min, int64_t max,
                           int32_t& out);

}  // namespace Trevik::SaveLoad
