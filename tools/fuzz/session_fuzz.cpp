// libFuzzer harness for the session reader (built by tools/fuzz/build.sh).
//
// A session the reader accepts must be written back to the very same bytes
// (one of an earlier version: to a file of this version that is), and so must
// the graph it is installed into; a refused one must say why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/checksum64.h"
#include "session/graph_session.h"
#include "session/install_session.h"
#include "session/session_file.h"

using namespace tessel;

namespace {

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

void check(std::string_view bytes) {
  DecodedSession decoded = decode_session(bytes, 1000);
  if (!decoded.session) {
    require(decoded.refusal != SessionRefusal::none, "a refusal without a reason");
    require(refusal_notice(decoded.refusal) != 0, "a refusal without a notice");
    return;
  }
  const std::string written = encode_session(*decoded.session);
  const std::string current = std::string(kSessionMagic) + "version=" + std::to_string(kSessionFormatVersion) + "\n";
  if (bytes.substr(0, current.size()) != current) {
    // An earlier version: what it is saved as now is read and saved alike.
    require(decode_session(written, 1000).session.has_value(), "an earlier version is saved as a refused file");
    check(written);
    return;
  }
  require(written == bytes, "an accepted session is written back otherwise");

  GraphSession graph(1000);
  install_session(std::move(*decoded.session), graph);
  require(graph.store.next_free_index() <= graph.store.point_capacity, "more points than the store holds");
  require(encode_session(graph) == bytes, "the installed graph is written back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  // The same with the checksum made right, so that mutations reach past it.
  constexpr std::size_t kChecksumLine = 26;
  if (size > kChecksumLine) {
    std::string fixed(bytes.substr(0, size - kChecksumLine));
    char line[32];
    std::snprintf(line, sizeof line, "checksum=%016llx\n",
                  static_cast<unsigned long long>(checksum64(fixed.data(), fixed.size())));
    check(fixed + line);
  }
  return 0;
}
