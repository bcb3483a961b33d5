/*
 * Compares a stretch of the device trace with a table of expected calls. EntriesFrom first picks
 * the entries to look at; Compare then walks both lists in step and stops at the first difference,
 * while one RowMatcher carries the meaning of the brace words from row to row. A test takes
 * TraceMark before an action and passes it as `from` afterwards, which keeps earlier calls out of
 * the comparison.
 */
#include "Calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/core.h"

namespace support {

namespace {

using Entries = std::vector<const platform::TraceEntry*>;

// Split at every single space, so that an empty text argument (two spaces
// in a row) still counts as a word.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1) {
    words.push_back(text.substr(start, space - start));
  }
  words.push_back(text.substr(start));
  return words;
}

// Matches the rows of one table in order, remembering which handle each
// brace word has come to stand for.
class RowMatcher {
 public:
  // Words bound early in a row that then fails stay bound. Compare stops at the first mismatch, so
  // they are not used again.
  bool Matches(const Call& call, const platform::TraceEntry& entry) {
    if (entry.name != call.name) return false;
    if (!call.arguments) return true;
    // An empty string is not the same as null here: it splits into one empty word and so matches
    // only a call with empty arguments.
    const std::vector<std::string> wanted = Words(call.arguments);
    const std::vector<std::string> actual = Words(entry.arguments);
    if (wanted.size() != actual.size()) return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (!WordMatches(wanted[i], actual[i])) return false;
    }
    return true;
  }

 private:
  bool WordMatches(const std::string& wanted, const std::string& actual) {
    if (wanted == "*") return true;
    if (wanted == "{window}") {
      return actual == std::to_string(reinterpret_cast<uintptr_t>(platform::GameWindow()));
    }
    if (wanted.empty() || wanted.front() != '{') return actual == wanted;
    const auto bound = handles.find(wanted);
    if (bound != handles.end()) return bound->second == actual;
    // First sight of a brace word. With {a} bound to 5, a new {b} fails against 5 but is bound by
    // 6.
    if (!taken.insert(actual).second) return false;  // another word's handle
    handles.emplace(wanted, actual);
    return true;
  }

  std::map<std::string, std::string> handles;
  std::set<std::string> taken;
};

std::string Describe(const Call& call) {
  return std::string(call.name) + " " + (call.arguments ? call.arguments : "...");
}

std::string Describe(const platform::TraceEntry& entry) {
  return entry.name + " " + entry.arguments;
}

// The result points into the trace vector, so it holds only until the trace grows or is cleared. A
// `from` at or past the end gives an empty list.
Entries EntriesFrom(size_t from, const std::function<bool(const platform::TraceEntry&)>& keep) {
  Entries entries;
  const std::vector<platform::TraceEntry>& trace = platform::Trace();
  for (size_t i = from; i < trace.size(); ++i) {
    if (keep(trace[i])) entries.push_back(&trace[i]);
  }
  return entries;
}

void Compare(size_t from, const std::vector<Call>& expected, const Entries& actual) {
  RowMatcher matcher;
  // Runs to the longer list, so that surplus and missing calls both show: with three calls against
  // two expected, row 2 is unexpected.
  for (size_t row = 0; row < std::max(actual.size(), expected.size()); ++row) {
    SCOPED_TRACE(::testing::Message() << "row " << row);
    if (row >= expected.size()) {
      ADD_FAILURE() << "unexpected call " << Describe(*actual[row]);
    } else if (row >= actual.size()) {
      ADD_FAILURE() << "missing call " << Describe(expected[row]);
    } else if (!matcher.Matches(expected[row], *actual[row])) {
      ADD_FAILURE() << "expected " << Describe(expected[row]) << "\n  actual "
                    << Describe(*actual[row]);
    } else {
      continue;
    }
    ADD_FAILURE() << "the trace from entry " << from << " of:\n" << platform::FormatTrace();
    return;
  }
}

}  // namespace

void ExpectCalls(size_t from, const std::vector<Call>& expected) {
  Compare(from, expected, EntriesFrom(from, [](const platform::TraceEntry&) { return true; }));
}

void ExpectCallsIgnoringOthers(size_t from, const std::vector<Call>& expected) {
  std::set<std::string> names;
  // A name that never occurs in the trace still fails, as a missing call. An empty table keeps no
  // entries and so passes, whereas in ExpectCalls it demands that nothing was called.
  for (const Call& call : expected) names.insert(call.name);
  Compare(from, expected, EntriesFrom(from, [&names](const platform::TraceEntry& entry) {
            return names.count(entry.name) > 0;
          }));
}

int CountCalls(size_t from, const std::string& name) {
  const Entries named =
      EntriesFrom(from, [&name](const platform::TraceEntry& entry) { return entry.name == name; });
  return static_cast<int>(named.size());
}

size_t TraceMark() { return platform::Trace().size(); }

}  // namespace support
