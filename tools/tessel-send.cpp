// tessel-send: pushes one set of curves to a running Tessel over the session
// bus, as an acquisition program does. Members come from ASCII data files
// (x y per line, the same number of points in each) or from a generated demo
// signal. One bus connection carries the whole exchange.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "data/data_line.h"
#include "data/exchange.h"
#include "data/exchange_layout.h"
#include "data/exchange_sender.h"
#include "ui/exchange/exchange_dbus.h"

using namespace tessel;

namespace {

constexpr int kExitSent = 0, kExitNoTessel = 1, kExitUsage = 2, kExitRefused = 3;

const char kUsage[] =
    "Usage: tessel-send [OPTION...] [FILE...]\n"
    "Pushes one set to a running Tessel: one member per ASCII data file (x y\n"
    "per line, the same number of points in every file), or a demo signal.\n"
    "\n"
    "Options:\n"
    "  --demo M,N          M members of N points of a damped oscillation\n"
    "                      (default 3,200; used when no FILE is named)\n"
    "  --name TEXT         set name (default: the first file's name, or \"Demo\")\n"
    "  --axes A,A,...      Y axis (0 or 1) of each member; the last one repeats\n"
    "  --styles S,S,...    plot style of each member: 0 symbols, 1 line, 2 both\n"
    "  --kind K            kind code of the set (default 1)\n"
    "  --segments L,L,...  segment lengths in points (default: one segment)\n"
    "  --bound B           segment bound sent with the layout (default 0)\n"
    "  --pad               pad the blocks to fixed sizes (1024 and 5024 bytes) as\n"
    "                      older senders do\n"
    "  --application TEXT  application name asked for (default \"Corvane\")\n"
    "  --service NAME      bus name of the receiver (default org.tessel.Corvane)\n"
    "  --help              print this help and exit\n"
    "  --version           print the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the set arrived and Tessel took it\n"
    "  1  no Tessel is running (or no session bus), or the bus failed mid-way\n"
    "  2  wrong options, or a file that cannot be read or does not fit one block\n"
    "  3  Tessel refused the exchange or the set (it shows why)\n";

struct Options {
  std::vector<std::string> files;
  int demo_members = 3;
  int demo_points = 200;
  std::string name;
  std::vector<int> axes{0};
  std::vector<int> styles{0};
  int kind = 1;
  std::vector<std::int64_t> segments;
  double bound = 0;
  bool pad = false;
  QString application = "Corvane";
  QString service = kExchangeService;
};

bool parse_list(const std::string& text, std::vector<std::int64_t>& out) {
  out.clear();
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    char* end = nullptr;
    const long long v = std::strtoll(part.c_str(), &end, 10);
    if (part.empty() || *end != '\0') return false;
    out.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !out.empty();
}

bool demo_too_large(std::int64_t members, std::int64_t points) {
  std::fprintf(stderr, "tessel-send: a demo of %lld x %lld values would not fit one block of %zu bytes\n",
               static_cast<long long>(members), static_cast<long long>(points), kMaxExchangeBlock);
  return false;
}

bool parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    std::vector<std::int64_t> list;
    if (a == "--help" || a == "-h" || a == "--version") {
      std::fputs(a == "--version" ? "tessel-send (Tessel) " TESSEL_VERSION "\n" : kUsage, stdout);
      std::exit(kExitSent);
    } else if (a == "--demo") {
      if (!value(v) || !parse_list(v, list) || list.size() != 2) return false;
      // Checked before anything is generated: a demo whose values cannot fit
      // one block is never sent, and generating it first could take all memory.
      constexpr auto kBlockValues = static_cast<std::int64_t>(kMaxExchangeBlock / 4);
      if (list[0] < 0 || list[1] < 0) return false;
      if (list[0] > kBlockValues || list[1] > kBlockValues || list[0] * list[1] > kBlockValues)
        return demo_too_large(list[0], list[1]);
      o.demo_members = static_cast<int>(list[0]);
      o.demo_points = static_cast<int>(list[1]);
    } else if (a == "--name") {
      if (!value(o.name)) return false;
    } else if (a == "--axes" || a == "--styles") {
      if (!value(v) || !parse_list(v, list)) return false;
      (a == "--axes" ? o.axes : o.styles).assign(list.begin(), list.end());
    } else if (a == "--kind") {
      if (!value(v) || !parse_list(v, list) || list.size() != 1) return false;
      o.kind = static_cast<int>(list[0]);
    } else if (a == "--segments") {
      if (!value(v) || !parse_list(v, o.segments)) return false;
    } else if (a == "--bound") {
      if (!value(v)) return false;
      o.bound = read_number(v);
    } else if (a == "--pad") {
      o.pad = true;
    } else if (a == "--application" || a == "--service") {
      if (!value(v)) return false;
      (a == "--application" ? o.application : o.service) = QString::fromStdString(v);
    } else if (!a.empty() && a[0] == '-') {
      return false;
    } else {
      o.files.push_back(a);
    }
  }
  return o.demo_members >= 0 && o.demo_points >= 0;
}

// The points of a data file, by the reader's own line rule; lines that give
// no point are skipped.
bool read_member(const std::string& path, OutgoingMember& m) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    double x = 0, y = 0;
    if (parse_point_line(line, x, y)) {
      m.x.push_back(x);
      m.y.push_back(y);
    }
  }
  return true;
}

OutgoingMember demo_member(int j, int points) {
  OutgoingMember m;
  for (int i = 0; i < points; ++i) {
    const double x = 0.05 * i;
    m.x.push_back(x);
    m.y.push_back(j + std::exp(-x / 4.0) * std::sin(2.0 * M_PI * x * (1.0 + 0.5 * j) / 3.0));
  }
  return m;
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

QByteArray as_bytes(const std::vector<float>& floats, std::size_t pad_to) {
  std::vector<std::uint8_t> block = make_float_block(floats);
  if (block.size() < pad_to) block.resize(pad_to, 0);
  return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  Options o;
  if (!parse_options(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }

  OutgoingSet set;
  if (o.files.empty()) {
    for (int j = 0; j < o.demo_members; ++j) set.members.push_back(demo_member(j, o.demo_points));
    set.name = o.name.empty() ? "Demo" : o.name;
  } else {
    for (const std::string& path : o.files) {
      OutgoingMember m;
      if (!read_member(path, m)) {
        std::fprintf(stderr, "tessel-send: cannot read %s\n", path.c_str());
        return kExitUsage;
      }
      if (!set.members.empty() && m.x.size() != set.members[0].x.size()) {
        std::fprintf(stderr, "tessel-send: %s has %zu points, %s has %zu: members need the same count\n",
                     path.c_str(), m.x.size(), o.files[0].c_str(), set.members[0].x.size());
        return kExitUsage;
      }
      set.members.push_back(std::move(m));
    }
    set.name = o.name.empty() ? base_name(o.files[0]).substr(0, kSetNameLimit) : o.name;
  }
  const std::size_t points = set.members.empty() ? 0 : set.members[0].x.size();
  for (std::size_t j = 0; j < set.members.size(); ++j) {
    set.members[j].y_axis = o.axes[std::min(j, o.axes.size() - 1)];
    set.members[j].plot_style = o.styles[std::min(j, o.styles.size() - 1)];
  }
  set.kind = o.kind;
  set.segment_bound = o.bound;
  set.segment_lengths = o.segments.empty() ? std::vector<std::int64_t>{static_cast<std::int64_t>(points)}
                                           : o.segments;

  const struct {
    const char* item;
    std::vector<float> floats;
    std::size_t pad;
  } items[] = {{"datos", set_layout_floats(set), 1024},
               {"ejex", set_x_floats(set), 5024},
               {"ejey", set_y_floats(set), 5024}};
  // Tessel refuses blocks over 16 MiB (and older receivers wedged on
  // messages of about 63 MiB), so larger sets are not sent at all.
  for (const auto& item : items) {
    if (item.floats.size() * 4 > kMaxExchangeBlock) {
      std::fprintf(stderr, "tessel-send: the \"%s\" block would be %zu bytes; Tessel takes at most %zu\n",
                   item.item, item.floats.size() * 4, kMaxExchangeBlock);
      return kExitUsage;
    }
  }

  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "tessel-send: no session bus: %s\n", qPrintable(bus.lastError().message()));
    return kExitNoTessel;
  }
  if (!bus.interface()->isServiceRegistered(o.service).value()) {
    std::fprintf(stderr, "tessel-send: no Tessel is running (nobody owns %s)\n", qPrintable(o.service));
    return kExitNoTessel;
  }
  auto call = [&](const char* method, const QVariantList& args, QVariant& answer) {
    QDBusMessage m = QDBusMessage::createMethodCall(o.service, kExchangePath, kExchangeInterface, method);
    m.setArguments(args);
    const QDBusMessage reply = bus.call(m, QDBus::Block, 30000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
      std::fprintf(stderr, "tessel-send: %s failed: %s\n", method, qPrintable(reply.errorMessage()));
      return false;
    }
    answer = reply.arguments().value(0);
    return true;
  };

  QVariant answer;
  if (!call("initiate", {o.application}, answer)) return kExitNoTessel;
  if (!answer.toBool()) {
    std::fprintf(stderr, "tessel-send: Tessel did not acknowledge the exchange (%s)\n",
                 o.application.contains("Corvane") ? "another transfer is running"
                                                   : "the application name does not name Corvane");
    return kExitRefused;
  }
  int status = kExitSent;
  for (const auto& item : items) {
    if (!call("data", {QString(item.item), as_bytes(item.floats, o.pad ? item.pad : 0)}, answer)) {
      status = kExitNoTessel;
      break;
    }
    if (!answer.toBool()) {
      std::fprintf(stderr, "tessel-send: item %s was not acknowledged\n", item.item);
      status = kExitRefused;
      break;
    }
  }
  if (status == kExitSent && call("state", {}, answer)) {
    if (answer.toInt() == kTransferComplete) {
      std::printf("tessel-send: sent \"%s\": %zu member(s) of %zu points\n", set.name.c_str(),
                  set.members.size(), points);
    } else {
      std::fprintf(stderr, "tessel-send: Tessel refused the set \"%s\" (see its notice)\n", set.name.c_str());
      status = kExitRefused;
    }
  }
  call("terminate", {}, answer);
  return status;
}
