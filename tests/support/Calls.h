// Holding the device-call trace against a const table of expected calls.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace support {

// One expected device call. Its arguments are compared word by word, the
// words being what lies between single spaces: "*" matches any one word,
// "{window}" the game window's handle, and any other word in braces a handle
// that must be the same wherever that word recurs and differ from the other
// brace words' handles. Null arguments are not compared.
struct Call {
  const char* name;
  const char* arguments;
};

// Every call from trace entry `from` to the end against the table, row by
// row. At the first mismatch the row, both calls and the whole trace are
// printed.
void ExpectCalls(size_t from, const std::vector<Call>& expected);
// The same for only those calls whose names occur in the table: calls of
// other names are passed over.
void ExpectCallsIgnoringOthers(size_t from, const std::vector<Call>& expected);

// How many traced calls from entry `from` on have this name.
int CountCalls(size_t from, const std::string& name);
// The trace length now: where the calls of the next action will start.
size_t TraceMark();

}  // namespace support
