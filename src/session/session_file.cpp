#include "session/session_file.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "graph/font_settings.h"
#include "session/checksum64.h"

namespace tessel {

namespace {

constexpr std::string_view kChecksumKey = "checksum=";
constexpr std::size_t kChecksumLine = kChecksumKey.size() + 16 + 1;

// ---- writing ----

class HeaderWriter {
 public:
  explicit HeaderWriter(std::string& out) : out_(out) {}

  HeaderWriter& key(std::string_view k) {
    out_ += k;
    out_ += '=';
    first_ = true;
    return *this;
  }
  HeaderWriter& num(std::int64_t v) {
    separate();
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
  }
  HeaderWriter& real(double v) {
    separate();
    char buf[32];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
  }
  // A string is always the whole value.
  void text(std::string_view k, std::string_view s) {
    key(k);
    static const char digits[] = "0123456789abcdef";
    for (unsigned char c : s) {
      if (c >= 0x20 && c < 0x7f && c != '\\') {
        out_ += static_cast<char>(c);
      } else {
        out_ += "\\x";
        out_ += digits[c >> 4];
        out_ += digits[c & 15];
      }
    }
    end();
  }
  void end() { out_ += '\n'; }

 private:
  void separate() {
    if (!first_) out_ += ' ';
    first_ = false;
  }
  std::string& out_;
  bool first_ = true;
};

void append_doubles(std::string& out, const double* values, std::size_t n) {
  const std::size_t at = out.size();
  out.resize(at + n * sizeof(double));
  if (n == 0) return;
  char* dst = out.data() + at;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(dst, values, n * sizeof(double));
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t bits = __builtin_bswap64(std::bit_cast<std::uint64_t>(values[i]));
      std::memcpy(dst + i * 8, &bits, 8);
    }
  }
}

// x and y of every point, then the σ of each curve that has them.
std::int64_t data_bytes_of(const CurveStore& s) {
  std::int64_t values = s.next_free_index() * 2;
  for (int c = 0; c < s.curve_count; ++c) values += static_cast<std::int64_t>(s.curves[c].sigma.size());
  return values * 8;
}

void write_header(HeaderWriter& w, const GraphSession& g, std::int64_t data_bytes) {
  const CurveStore& s = g.store;
  w.key("version").num(kSessionFormatVersion).end();
  w.key("points").num(s.next_free_index()).end();
  w.key("curves").num(s.curve_count).end();
  for (int c = 0; c < s.curve_count; ++c) {
    const Curve& curve = s.curves[c];
    const CurveExtent& e = curve.extent;
    w.key("curve").num(curve.first_index).num(curve.last_index).num(curve.y_axis).num(curve.plot_style)
        .num(curve.sigma.empty() ? 0 : 1)
        .real(e.point_count).real(e.extent_x_max).real(e.extent_y_max).real(e.extent_x_min).real(e.extent_y_min)
        .end();
  }
  for (int c = 0; c < kMaxCurves; ++c) w.key("slot").num(s.curves[c].symbol).num(s.curves[c].colour).end();
  w.key("sets").num(s.set_count).num(s.multi_set_count).end();
  for (int k = 0; k < s.set_count; ++k) {
    const CurveSet& set = s.sets[k];
    w.key("set").num(set.member_count).num(set.segment_count);
    for (int j = 0; j < set.segment_count; ++j) w.num(set.segment_lengths[j]);
    w.end();
    w.text("set-name", set.set_name);
  }
  w.key("member-visible");
  for (int v : s.member_visible) w.num(v);
  w.end();
  w.key("segment-visible");
  for (int v : s.segment_visible) w.num(v);
  w.end();
  w.key("current-axis").num(s.current_axis).end();
  w.key("received-kind").num(s.received_kind).end();

  const AxisState& a = g.axes;
  w.key("x-axis").num(a.x_log).num(a.x_fixed).real(a.fixed_x_min).real(a.fixed_x_max).end();
  for (int k = 0; k < 2; ++k)
    w.key("y-axis").num(a.y_log[k]).num(a.y_fixed[k]).real(a.fixed_y_min[k]).real(a.fixed_y_max[k]).end();
  w.key("grid").num(a.grid_on).end();
  w.key("round-ticks").num(a.round_ticks).end();

  const GraphTexts& t = g.texts;
  w.text("graph-title", t.graph_title);
  for (const std::string& title : t.axis_titles) w.text("axis-title", title);
  w.text("font-face", t.font_face);
  w.key("font").num(t.font_weight).num(t.font_italic).num(t.font_list_index).end();
  w.key("item-sizes");
  for (int v : t.item_sizes) w.num(v);
  w.end();

  const Legend& l = g.legend;
  w.key("legend").num(l.legend_count).num(l.legend_box_left).num(l.legend_box_top).num(l.legend_box_width)
      .num(l.legend_box_height).end();
  for (int i = 0; i < l.legend_count; ++i) {
    w.key("legend-entry").num(l.legend_set[i]).end();
    w.text("legend-text", l.legend_text[i]);
  }

  const Annotations& n = g.annotations;
  w.key("annotations").num(n.annotation_count).end();
  for (int i = 0; i < n.annotation_count; ++i) {
    w.key("annotation").real(n.annotation_x[i]).real(n.annotation_y[i]).num(n.annotation_axis[i]).end();
    w.text("annotation-text", n.annotation_text[i]);
  }

  const FitModel& m = g.fit_model;
  w.key("model").num(m.model_id).num(m.param_count).num(m.fit_exists).end();
  w.text("model-name", m.model_name);
  w.text("equation", m.equation_text);
  w.text("formula", m.formula_text);
  for (int k = 0; k < m.param_count; ++k) {
    w.key("parameter").num(static_cast<unsigned char>(m.param_letters[k])).num(m.param_fixed[k]).real(m.params[k])
        .end();
    w.text("parameter-name", m.param_names[k]);
  }

  const FitRun& f = g.fit_run;
  w.key("fit").real(f.precision).num(f.fit_step).real(f.derivative_step).num(f.keep_fit_values)
      .num(f.output_resolution).num(f.last.result.iterations).real(f.last.result.chi_square).end();
  const FitReportValues& r = g.report;
  w.text("report-curve", r.curve_name);
  w.text("report-model", r.model_name);
  w.text("report-equation", r.equation_text);
  w.key("report").num(static_cast<std::int64_t>(r.values.size()));
  for (double v : r.values) w.real(v);
  for (double v : r.deviations) w.real(v);
  w.end();

  w.key("data-bytes").num(data_bytes).end();
  w.end();
}

// ---- reading ----

struct Refused {
  SessionRefusal why;
};

[[noreturn]] void damaged() { throw Refused{SessionRefusal::damaged}; }
void require(bool ok) {
  if (!ok) damaged();
}

class HeaderReader {
 public:
  explicit HeaderReader(std::string_view header) : rest_(header) {}

  // Moves to the line of key k; its fields follow.
  HeaderReader& line(std::string_view k) {
    const std::size_t nl = rest_.find('\n');
    require(nl != std::string_view::npos);
    std::string_view l = rest_.substr(0, nl);
    rest_.remove_prefix(nl + 1);
    require(l.size() > k.size() && l.substr(0, k.size()) == k && l[k.size()] == '=');
    value_ = l.substr(k.size() + 1);
    fields_ = value_;
    return *this;
  }
  std::int64_t num(std::int64_t lo, std::int64_t hi) {
    const std::string_view f = field();
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    require(ec == std::errc() && end == f.data() + f.size() && v >= lo && v <= hi);
    canonical(f, v);
    return v;
  }
  int small(int lo, int hi) { return static_cast<int>(num(lo, hi)); }
  double real() {
    const std::string_view f = field();
    double v = 0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    require(ec == std::errc() && end == f.data() + f.size());
    canonical(f, v);
    return v;
  }
  double finite() {
    const double v = real();
    require(v - v == 0);
    return v;
  }
  void done() { require(fields_.empty()); }
  std::string text(std::string_view k, std::size_t limit) {
    line(k);
    std::string s;
    for (std::size_t i = 0; i < value_.size(); ++i) {
      const char c = value_[i];
      if (c != '\\') {
        require(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f);
        s += c;
        continue;
      }
      require(i + 3 < value_.size() && value_[i + 1] == 'x');
      const auto byte = static_cast<unsigned char>(hex(value_[i + 2]) * 16 + hex(value_[i + 3]));
      // Only what the writer escapes, so that every text has one spelling.
      require(byte < 0x20 || byte >= 0x7f || byte == '\\');
      s += static_cast<char>(byte);
      i += 3;
    }
    require(s.size() <= limit);
    return s;
  }
  bool at_end() const { return rest_.empty(); }

 private:
  // Every number has the one spelling the writer gives it, so that a file
  // read and written again is the same file.
  template <class T>
  static void canonical(std::string_view f, T v) {
    char buf[32];
    const char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    require(f == std::string_view(buf, static_cast<std::size_t>(end - buf)));
  }
  std::string_view field() {
    require(!fields_.empty());
    const std::size_t sp = fields_.find(' ');
    const std::string_view f = fields_.substr(0, sp);
    fields_ = sp == std::string_view::npos ? std::string_view{} : fields_.substr(sp + 1);
    require(!f.empty() && (sp == std::string_view::npos || !fields_.empty()));
    return f;
  }
  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    damaged();
  }
  std::string_view rest_;
  std::string_view value_;
  std::string_view fields_;
};

constexpr std::int64_t kAnyInt = std::numeric_limits<int>::max();
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();
// Texts are short in practice; the bound only keeps a hostile header small.
constexpr std::size_t kTextLimit = 4096;

void read_doubles(const char* src, double* dst, std::size_t n) {
  if (n == 0) return;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(dst, src, n * sizeof(double));
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      std::uint64_t bits;
      std::memcpy(&bits, src + i * 8, 8);
      dst[i] = std::bit_cast<double>(__builtin_bswap64(bits));
    }
  }
}

struct Layout {
  std::int64_t points = 0;
  std::int64_t data_bytes = 0;
  std::array<bool, kMaxCurves> has_sigma{};
};

// Everything but the points; checks each value against what the program can hold.
Layout read_header(HeaderReader& r, GraphSession& out) {
  Layout layout;
  CurveStore& s = out.store;
  r.line("version");
  const int version = r.small(1, kSessionFormatVersion);
  r.done();
  std::int64_t sigma_values = 0;
  r.line("points");
  layout.points = r.num(0, std::numeric_limits<std::int64_t>::max() / 32);
  r.done();
  r.line("curves");
  s.curve_count = r.small(0, kMaxCurves);
  r.done();
  std::int64_t next = 0;
  for (int c = 0; c < s.curve_count; ++c) {
    Curve& curve = s.curves[c];
    r.line("curve");
    curve.first_index = r.num(next, next);
    curve.last_index = r.num(next, layout.points - 1);
    curve.y_axis = r.small(0, 1);
    curve.plot_style = r.small(0, 2);
    // Whether σ of the points follow the y values (not in version 1).
    layout.has_sigma[c] = r.small(0, version >= 2 ? 1 : 0) == 1;
    if (layout.has_sigma[c]) sigma_values += curve.last_index - curve.first_index + 1;
    CurveExtent& e = curve.extent;
    e.point_count = r.real();
    e.extent_x_max = r.real();
    e.extent_y_max = r.real();
    e.extent_x_min = r.real();
    e.extent_y_min = r.real();
    r.done();
    next = curve.last_index + 1;
  }
  require(next == layout.points);
  s.curves[s.curve_count].first_index = next;
  for (int c = 0; c < kMaxCurves; ++c) {
    r.line("slot");
    s.curves[c].symbol = r.small(0, 255);
    s.curves[c].colour = static_cast<Colour>(r.num(0, 0xFFFFFF));
    r.done();
  }
  r.line("sets");
  s.set_count = r.small(0, kMaxSets);
  s.multi_set_count = r.small(0, s.set_count);
  r.done();
  int members = 0;
  for (int k = 0; k < s.set_count; ++k) {
    CurveSet& set = s.sets[k];
    r.line("set");
    set.member_count = r.small(1, kMaxCurves - members);
    set.segment_count = r.small(0, kMaxSegments);
    for (int j = 0; j < set.segment_count; ++j) set.segment_lengths[j] = r.num(0, layout.points);
    r.done();
    set.set_name = r.text("set-name", kTextLimit);
    members += set.member_count;
  }
  require(members == s.curve_count);
  r.line("member-visible");
  for (int& v : s.member_visible) v = r.small(0, 1);
  r.done();
  r.line("segment-visible");
  for (int& v : s.segment_visible) v = r.small(0, 1);
  r.done();
  r.line("current-axis");
  s.current_axis = r.small(0, 1);
  r.done();
  r.line("received-kind");
  s.received_kind = r.small(-kAnyInt, kAnyInt);
  r.done();
  if (layout.points > s.point_capacity) throw Refused{SessionRefusal::no_room};

  AxisState& a = out.axes;
  r.line("x-axis");
  a.x_log = r.small(0, 1);
  a.x_fixed = r.small(0, 1);
  a.fixed_x_min = r.finite();
  a.fixed_x_max = r.finite();
  r.done();
  for (int k = 0; k < 2; ++k) {
    r.line("y-axis");
    a.y_log[k] = r.small(0, 1);
    a.y_fixed[k] = r.small(0, 1);
    a.fixed_y_min[k] = r.finite();
    a.fixed_y_max[k] = r.finite();
    r.done();
  }
  r.line("grid");
  a.grid_on = r.small(0, 1);
  r.done();
  r.line("round-ticks");
  a.round_ticks = r.small(0, 1);
  r.done();

  GraphTexts& t = out.texts;
  t.graph_title = r.text("graph-title", kTextLimit);
  for (std::string& title : t.axis_titles) title = r.text("axis-title", kTextLimit);
  t.font_face = r.text("font-face", kTextLimit);
  r.line("font");
  t.font_weight = r.small(0, 1000);
  t.font_italic = r.small(0, 1);
  t.font_list_index = r.small(-1, static_cast<int>(kFontFaces.size()) - 1);
  r.done();
  r.line("item-sizes");
  for (int& v : t.item_sizes) v = r.small(-99, 999);
  r.done();

  Legend& l = out.legend;
  r.line("legend");
  l.legend_count = r.small(0, kMaxLegendEntries);
  l.legend_box_left = r.small(-kAnyInt, kAnyInt);
  l.legend_box_top = r.small(-kAnyInt, kAnyInt);
  l.legend_box_width = r.small(-kAnyInt, kAnyInt);
  l.legend_box_height = r.small(-kAnyInt, kAnyInt);
  r.done();
  for (int i = 0; i < l.legend_count; ++i) {
    r.line("legend-entry");
    l.legend_set[i] = r.small(0, kMaxSets);
    r.done();
    l.legend_text[i] = r.text("legend-text", kTextLimit);
  }

  Annotations& n = out.annotations;
  r.line("annotations");
  n.annotation_count = r.small(0, kMaxAnnotations);
  r.done();
  for (int i = 0; i < n.annotation_count; ++i) {
    r.line("annotation");
    n.annotation_x[i] = r.real();
    n.annotation_y[i] = r.real();
    n.annotation_axis[i] = r.small(0, 1);
    r.done();
    n.annotation_text[i] = r.text("annotation-text", kTextLimit);
  }

  FitModel& m = out.fit_model;
  r.line("model");
  m.model_id = r.small(-1, 10);
  m.param_count = r.small(0, kMaxParams);
  m.fit_exists = r.small(0, 1);
  r.done();
  m.model_name = r.text("model-name", kTextLimit);
  m.equation_text = r.text("equation", kTextLimit);
  m.formula_text = r.text("formula", kAnyLength);
  for (int k = 0; k < m.param_count; ++k) {
    r.line("parameter");
    m.param_letters[k] = static_cast<char>(r.small(0x21, 0x7e));
    m.param_fixed[k] = r.small(0, 1);
    m.params[k] = r.real();
    r.done();
    m.param_names[k] = r.text("parameter-name", kTextLimit);
  }

  FitRun& f = out.fit_run;
  r.line("fit");
  f.precision = r.finite();
  require(f.precision > 0);
  f.fit_step = r.small(1, kAnyInt);
  f.derivative_step = r.finite();
  f.keep_fit_values = r.small(0, 1);
  f.output_resolution = r.small(10, 5000);
  f.last.result.iterations = r.small(0, kAnyInt);
  f.last.result.chi_square = r.real();
  r.done();
  FitReportValues& rep = out.report;
  rep.curve_name = r.text("report-curve", kTextLimit);
  rep.model_name = r.text("report-model", kTextLimit);
  rep.equation_text = r.text("report-equation", kTextLimit);
  r.line("report");
  const int values = r.small(0, kMaxParams);
  for (int k = 0; k < values; ++k) rep.values.push_back(r.real());
  for (int k = 0; k < values; ++k) rep.deviations.push_back(r.real());
  r.done();

  r.line("data-bytes");
  layout.data_bytes = r.num(0, std::numeric_limits<std::int64_t>::max());
  r.done();
  require(r.at_end());
  require(layout.data_bytes == (layout.points * 2 + sigma_values) * 8);
  return layout;
}

std::uint64_t parse_hex64(std::string_view s) {
  std::uint64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else damaged();
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  return v;
}

DecodedSession decode(std::string_view bytes, std::int64_t point_capacity) {
  if (bytes.substr(0, kSessionMagic.size()) != kSessionMagic) {
    const bool cut_magic = !bytes.empty() && bytes.size() < kSessionMagic.size() &&
                           kSessionMagic.substr(0, bytes.size()) == bytes;
    throw Refused{cut_magic ? SessionRefusal::truncated : SessionRefusal::foreign};
  }
  // The version first: a later format may lay out everything after it otherwise.
  const std::string_view after_magic = bytes.substr(kSessionMagic.size());
  constexpr std::string_view kVersionKey = "version=";
  const std::size_t version_end = after_magic.find('\n');
  if (version_end == std::string_view::npos) throw Refused{SessionRefusal::truncated};
  {
    require(after_magic.substr(0, kVersionKey.size()) == kVersionKey);
    const std::string_view v = after_magic.substr(kVersionKey.size(), version_end - kVersionKey.size());
    std::int64_t version = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), version);
    require(ec == std::errc() && end == v.data() + v.size() && version >= 1);
    if (version > kSessionFormatVersion) throw Refused{SessionRefusal::newer};
  }
  const std::size_t header_end = after_magic.find("\n\n");
  if (header_end == std::string_view::npos) throw Refused{SessionRefusal::truncated};
  const std::size_t data_at = kSessionMagic.size() + header_end + 2;

  DecodedSession result;
  GraphSession& session = result.session.emplace(point_capacity);
  HeaderReader reader(after_magic.substr(0, header_end + 1));
  const Layout layout = read_header(reader, session);

  const std::uint64_t data_bytes = static_cast<std::uint64_t>(layout.data_bytes);
  const std::uint64_t need = data_at + data_bytes + kChecksumLine;
  if (bytes.size() < need) throw Refused{SessionRefusal::truncated};
  require(bytes.size() == need);
  const std::string_view trailer = bytes.substr(data_at + data_bytes);
  require(trailer.substr(0, kChecksumKey.size()) == kChecksumKey && trailer.back() == '\n');
  const std::uint64_t stored = parse_hex64(trailer.substr(kChecksumKey.size(), 16));
  require(stored == checksum64(bytes.data(), data_at + data_bytes));

  CurveStore& s = session.store;
  const auto n = static_cast<std::size_t>(layout.points);
  s.x_values.resize(n);
  s.y_values.resize(n);
  const char* data = bytes.data() + data_at;
  read_doubles(data, s.x_values.data(), n);
  read_doubles(data + n * 8, s.y_values.data(), n);
  data += n * 16;
  for (int c = 0; c < s.curve_count; ++c) {
    if (!layout.has_sigma[c]) continue;
    std::vector<double>& sigma = s.curves[c].sigma;
    sigma.resize(static_cast<std::size_t>(s.curves[c].last_index - s.curves[c].first_index + 1));
    read_doubles(data, sigma.data(), sigma.size());
    data += sigma.size() * 8;
    // What an import refuses: a weighted fit divides by each σ.
    for (double v : sigma) require(v > 0 && v - v == 0);
  }
  return result;
}

}  // namespace

int refusal_notice(SessionRefusal refusal) {
  switch (refusal) {
    case SessionRefusal::foreign: return 195;
    case SessionRefusal::newer: return 196;
    case SessionRefusal::truncated: return 197;
    case SessionRefusal::damaged: return 198;
    case SessionRefusal::no_room: return 44;
    case SessionRefusal::unreadable: return 31;
    case SessionRefusal::none: break;
  }
  return 0;
}

std::string encode_session(const GraphSession& graph) {
  const CurveStore& store = graph.store;
  const std::int64_t points = store.next_free_index();
  const std::int64_t data_bytes = data_bytes_of(store);
  std::string out;
  std::string header(kSessionMagic);
  HeaderWriter writer(header);
  write_header(writer, graph, data_bytes);
  out.reserve(header.size() + static_cast<std::size_t>(data_bytes) + kChecksumLine);
  out = std::move(header);
  append_doubles(out, store.x_values.data(), static_cast<std::size_t>(points));
  append_doubles(out, store.y_values.data(), static_cast<std::size_t>(points));
  for (int c = 0; c < store.curve_count; ++c) {
    const std::vector<double>& sigma = store.curves[c].sigma;
    append_doubles(out, sigma.data(), sigma.size());
  }
  char trailer[kChecksumLine + 1];
  std::snprintf(trailer, sizeof trailer, "checksum=%016llx\n",
                static_cast<unsigned long long>(checksum64(out.data(), out.size())));
  out.append(trailer, kChecksumLine);
  return out;
}

DecodedSession decode_session(std::string_view bytes, std::int64_t point_capacity) {
  try {
    return decode(bytes, point_capacity);
  } catch (const Refused& refused) {
    DecodedSession result;
    result.refusal = refused.why;
    return result;
  }
}

bool looks_like_session(std::string_view first_bytes) {
  return first_bytes.substr(0, kSessionMagic.size()) == kSessionMagic;
}

DecodedSession read_session_file(const std::string& path, std::int64_t point_capacity) {
  DecodedSession unreadable;
  unreadable.refusal = SessionRefusal::unreadable;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return unreadable;
  std::string bytes;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  if (!ok) return unreadable;
  return decode_session(bytes, point_capacity);
}

bool file_is_session(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char head[kSessionMagic.size()];
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return looks_like_session(std::string_view(head, got));
}

}  // namespace tessel
