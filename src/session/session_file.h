#pragma once
// The session file: a text header naming every setting, then the points as
// little-endian doubles, then a checksum of everything before it.
//
//   TESSEL-SESSION\n
//   version=2\n                (version 1: no σ; still read)
//   key=value\n ...            (fixed order; strings escaped as \xHH)
//   data-bytes=N\n
//   \n
//   N bytes: x of every point, y of every point, then σ of each curve that has one
//   checksum=<16 hex digits>\n (XXH64 of all bytes before this line)
//
// The reader checks the whole file before it builds anything, so that a
// refused file leaves the graph as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/graph_session.h"

namespace tessel {

constexpr int kSessionFormatVersion = 2;
constexpr std::string_view kSessionMagic = "TESSEL-SESSION\n";

// Why a file was refused; each reason has its notice.
enum class SessionRefusal {
  none,
  foreign,     // not a session
  newer,       // written in a later version of the format
  truncated,   // ends early
  damaged,     // checksum or contents wrong
  no_room,     // more points than the store may hold
  unreadable,  // the file cannot be opened or read
};

int refusal_notice(SessionRefusal refusal);

// The complete file for the graph.
std::string encode_session(const GraphSession& graph);

// The graph a file holds, its store made for `point_capacity` points; only
// what the file carries is set (install_session puts it in place).
struct DecodedSession {
  std::optional<GraphSession> session;
  SessionRefusal refusal = SessionRefusal::none;
};
DecodedSession decode_session(std::string_view bytes, std::int64_t point_capacity);

// Whether the bytes start like a session file (what `tessel-batch plot` asks).
bool looks_like_session(std::string_view first_bytes);

// Reads the whole file; unreadable when it cannot be opened or read.
DecodedSession read_session_file(const std::string& path, std::int64_t point_capacity);
bool file_is_session(const std::string& path);

}  // namespace tessel
