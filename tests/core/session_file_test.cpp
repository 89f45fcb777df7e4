// Session files: what is written comes back bit for bit, a file read and
// written again is the same file, and every damaged, cut, foreign or later
// file is refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "session/checksum64.h"
#include "session/graph_session.h"
#include "session/install_session.h"
#include "session/session_file.h"

namespace tessel {
namespace {

void add_points(CurveStore& s, const std::vector<double>& x, const std::vector<double>& y, int axis, int style) {
  const int c = s.curve_count;
  const std::int64_t first = s.curves[c].first_index;
  s.x_values.insert(s.x_values.end(), x.begin(), x.end());
  s.y_values.insert(s.y_values.end(), y.begin(), y.end());
  Curve& curve = s.curves[c];
  curve.last_index = first + static_cast<std::int64_t>(x.size()) - 1;
  curve.y_axis = axis;
  curve.plot_style = style;
  curve.extent = {static_cast<double>(x.size()), x.back(), y.back(), x.front(), y.front()};
  s.curves[c + 1].first_index = curve.last_index + 1;
  ++s.curve_count;
}

// A graph using every kind of setting, with values that text would not keep.
GraphSession rich_session() {
  GraphSession s;
  CurveStore& st = s.store;
  const double tiny = std::numeric_limits<double>::denorm_min();
  add_points(st, {-0.0, 0.1, 1.0 / 3.0, 1e308}, {tiny, -1e-300, 2.5, 0.30000000000000004}, 0, 0);
  add_points(st, {1, 2, 3}, {4, 5, 6}, 1, 1);
  st.curves[1].sigma = {0.1, 1.0 / 3.0, tiny};
  add_points(st, {7, 8}, {9, 10}, 1, 2);
  for (int c = 0; c < kMaxCurves; ++c) {
    st.curves[c].symbol = (c * 3) % 8;
    st.curves[c].colour = rgb(c * 16, 255 - c, c);
  }
  st.set_count = 2;
  st.multi_set_count = 1;
  st.sets[0] = {"decay.dat", 1, {}, 0};
  st.sets[1] = {"Sweep \\ 1\xe9\n", 2, {}, 2};
  st.sets[1].segment_lengths[0] = 1;
  st.sets[1].segment_lengths[1] = 2;
  st.member_visible.fill(1);
  st.member_visible[2] = 0;
  st.segment_visible.fill(1);
  st.segment_visible[1] = 0;
  st.current_axis = 1;
  st.received_kind = 2;

  s.axes.x_log = 1;
  s.axes.x_fixed = 1;
  s.axes.fixed_x_min = 0.1;
  s.axes.fixed_x_max = 1e3;
  s.axes.y_fixed = {0, 1};
  s.axes.fixed_y_min = {0, -1.0 / 7.0};
  s.axes.fixed_y_max = {0, 22.000000000000004};
  s.axes.y_log = {0, 0};
  s.axes.grid_on = 0;
  s.axes.round_ticks = 1;

  s.texts.graph_title = "Decay \xaa\xb3";
  s.texts.axis_titles = {"Counts", "Time / s", "Second"};
  s.texts.font_face = "Courier New";
  s.texts.font_weight = 400;
  s.texts.font_italic = 1;
  s.texts.font_list_index = 1;
  s.texts.item_sizes = {10, 11, 12, 13, 20};

  s.legend.legend_count = 2;
  s.legend.legend_set[0] = 1;
  s.legend.legend_text[0] = "measured";
  s.legend.legend_set[1] = 2;
  s.legend.legend_text[1] = "";
  s.legend.legend_box_left = 123;
  s.legend.legend_box_top = -4;
  s.legend.legend_box_width = 99;
  s.legend.legend_box_height = 40;

  s.annotations.annotation_count = 1;
  s.annotations.annotation_text[0] = "peak";
  s.annotations.annotation_x[0] = 2.0000000000000004;
  s.annotations.annotation_y[0] = -3e-5;
  s.annotations.annotation_axis[0] = 1;

  FitModel& m = s.fit_model;
  m.model_id = 0;
  m.model_name = "User's model";
  m.equation_text = "[a]*exp(-[b]*x)+[c]";
  m.formula_text = m.equation_text;
  m.param_count = 3;
  m.param_letters = {'a', 'b', 'c'};
  m.param_names = {"a", "b", "c"};
  m.params = {1000.0000000000001, 0.5, -1e-17};
  m.param_fixed = {0, 1, 0};
  m.fit_exists = 1;

  s.fit_run.precision = 1e-6;
  s.fit_run.fit_step = 3;
  s.fit_run.derivative_step = 0.02;
  s.fit_run.keep_fit_values = 0;
  s.fit_run.output_resolution = 1200;
  s.fit_run.last.result.iterations = 17;
  s.fit_run.last.result.chi_square = 123.456789012345678;
  s.report = {"decay.dat", "User's model", "[a]*exp(-[b]*x)+[c]", {1, 2, 3}, {0.1, std::nan(""), 0}};
  return s;
}

std::string encoded(const GraphSession& s) { return encode_session(s); }

// The file with `from` replaced by `to` and its checksum made right again.
std::string rewritten(std::string bytes, const std::string& from, const std::string& to) {
  const std::size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return bytes;
  bytes.replace(at, from.size(), to);
  bytes.resize(bytes.size() - 26);
  char line[32];
  std::snprintf(line, sizeof line, "checksum=%016llx\n",
                static_cast<unsigned long long>(checksum64(bytes.data(), bytes.size())));
  return bytes + line;
}

template <class Values>
bool same_bits(const Values& a, const Values& b, std::int64_t n) {
  return static_cast<std::int64_t>(a.size()) >= n && static_cast<std::int64_t>(b.size()) >= n &&
         std::memcmp(a.data(), b.data(), static_cast<std::size_t>(n) * sizeof(double)) == 0;
}

TEST(Session, ChecksumIsXxh64) {
  // Reference values from libxxhash (XXH64, seed 0).
  struct Case {
    std::string text;
    std::uint64_t sum;
  };
  const Case cases[] = {
      {"", 0xef46db3751d8e999ULL},
      {"a", 0xd24ec4f1a98c6e5bULL},
      {"abc", 0x44bc2cf5ad770999ULL},
      {"Tessel", 0x514c6f978deede14ULL},
      {"0123456789abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!", 0x59958a6b5f12dbc1ULL},
  };
  for (const Case& c : cases) EXPECT_EQ(checksum64(c.text.data(), c.text.size()), c.sum) << c.text;
}

TEST(Session, EverythingComesBackExactlyAndWritesTheSameFile) {
  const GraphSession original = rich_session();
  const std::string bytes = encoded(original);
  const DecodedSession back = decode_session(bytes, 1000);
  ASSERT_TRUE(back.session) << static_cast<int>(back.refusal);
  const GraphSession& s = *back.session;

  EXPECT_EQ(encoded(s), bytes);

  const CurveStore& a = original.store;
  const CurveStore& b = s.store;
  ASSERT_EQ(b.curve_count, 3);
  ASSERT_EQ(b.next_free_index(), 9);
  EXPECT_TRUE(same_bits(a.x_values, b.x_values, 9));
  EXPECT_TRUE(same_bits(a.y_values, b.y_values, 9));
  EXPECT_TRUE(std::signbit(b.x_values[0]));
  EXPECT_TRUE(b.curves[0].sigma.empty());
  EXPECT_TRUE(same_bits(a.curves[1].sigma, b.curves[1].sigma, 3));
  EXPECT_TRUE(b.curves[2].sigma.empty());
  for (int c = 0; c < kMaxCurves; ++c) {
    EXPECT_EQ(b.curves[c].symbol, a.curves[c].symbol);
    EXPECT_EQ(b.curves[c].colour, a.curves[c].colour);
  }
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(b.curves[c].first_index, a.curves[c].first_index);
    EXPECT_EQ(b.curves[c].last_index, a.curves[c].last_index);
    EXPECT_EQ(b.curves[c].y_axis, a.curves[c].y_axis);
    EXPECT_EQ(b.curves[c].plot_style, a.curves[c].plot_style);
    EXPECT_EQ(std::memcmp(&b.curves[c].extent, &a.curves[c].extent, sizeof(CurveExtent)), 0);
  }
  EXPECT_EQ(b.sets[1].set_name, "Sweep \\ 1\xe9\n");
  EXPECT_EQ(b.sets[1].segment_count, 2);
  EXPECT_EQ(b.sets[1].segment_lengths[1], 2);
  EXPECT_EQ(b.member_visible, a.member_visible);
  EXPECT_EQ(b.segment_visible, a.segment_visible);
  EXPECT_EQ(b.received_kind, 2);

  EXPECT_EQ(s.axes.fixed_y_min[1], -1.0 / 7.0);
  EXPECT_EQ(s.axes.fixed_y_max[1], 22.000000000000004);
  EXPECT_EQ(s.axes.x_log, 1);
  EXPECT_EQ(s.axes.round_ticks, 1);
  EXPECT_EQ(s.texts.graph_title, "Decay \xaa\xb3");
  EXPECT_EQ(s.texts.axis_titles[1], "Time / s");
  EXPECT_EQ(s.texts.item_sizes, original.texts.item_sizes);
  EXPECT_EQ(s.legend.legend_text[0], "measured");
  EXPECT_EQ(s.legend.legend_box_top, -4);
  EXPECT_EQ(s.annotations.annotation_x[0], 2.0000000000000004);
  EXPECT_EQ(s.fit_model.params, original.fit_model.params);
  EXPECT_EQ(s.fit_model.param_fixed, original.fit_model.param_fixed);
  EXPECT_EQ(s.fit_model.param_letters, original.fit_model.param_letters);
  EXPECT_EQ(s.fit_model.formula_text, original.fit_model.formula_text);
  EXPECT_EQ(s.fit_run.precision, 1e-6);
  EXPECT_EQ(s.fit_run.output_resolution, 1200);
  EXPECT_EQ(s.fit_run.last.result.chi_square, 123.456789012345678);
  EXPECT_TRUE(std::isnan(s.report.deviations[1]));
}

// A file of version 1 (no σ) as that version's writer wrote it opens, and is
// saved in this version with nothing else changed.
TEST(Session, AFileOfVersionOneStillOpens) {
  for (const char* name : {"one-curve-polynomial", "rich"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(TESSEL_TEST_DATA) + "/session-fuzz-corpus/" + name, std::ios::binary);
    const std::string v1((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(v1.substr(0, 25), "TESSEL-SESSION\nversion=1\n");
    const DecodedSession back = decode_session(v1, 1000);
    ASSERT_TRUE(back.session) << static_cast<int>(back.refusal);
    for (int c = 0; c < back.session->store.curve_count; ++c) EXPECT_TRUE(back.session->store.curves[c].sigma.empty());
    EXPECT_EQ(encoded(*back.session), rewritten(v1, "version=1", "version=2"));
  }
}

std::string corpus_file(const std::string& name) {
  std::ifstream in(std::string(TESSEL_TEST_DATA) + "/session-fuzz-corpus/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every stored session file: a good one is written back to the same bytes
// (one of version 1 as version 2), both from what was read and from a graph
// that had other curves before it was installed; a bad one says why.
TEST(Session, TheStoredFilesReadAndWriteBackAlike) {
  struct Case {
    const char* name;
    SessionRefusal refusal;
  };
  const Case cases[] = {
      {"empty-graph", SessionRefusal::none},       {"one-curve-polynomial", SessionRefusal::none},
      {"rich", SessionRefusal::none},              {"weighted-curve", SessionRefusal::none},
      {"cut", SessionRefusal::truncated},          {"data-file", SessionRefusal::foreign},
      {"later-version", SessionRefusal::newer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = corpus_file(c.name);
    ASSERT_FALSE(bytes.empty());
    DecodedSession back = decode_session(bytes, 1000);
    EXPECT_EQ(back.refusal, c.refusal);
    ASSERT_EQ(back.session.has_value(), c.refusal == SessionRefusal::none);
    if (!back.session) continue;
    const bool first_version = bytes.starts_with("TESSEL-SESSION\nversion=1\n");
    const std::string expected = first_version ? rewritten(bytes, "version=1", "version=2") : bytes;
    EXPECT_EQ(encoded(*back.session), expected);

    GraphSession graph = rich_session();
    install_session(std::move(*back.session), graph);
    EXPECT_EQ(encoded(graph), expected);
  }
}

// σ a weighted fit cannot divide by are refused, though the file is whole.
TEST(Session, SigmaThatCannotWeighAreRefused) {
  for (double bad : {0.0, -1.0, -0.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    GraphSession s = rich_session();
    s.store.curves[1].sigma[2] = bad;
    const DecodedSession d = decode_session(encoded(s), 1000);
    EXPECT_FALSE(d.session) << bad;
    EXPECT_EQ(d.refusal, SessionRefusal::damaged) << bad;
  }
}

TEST(Session, EmptyGraphRoundTrips) {
  const GraphSession empty;
  const std::string bytes = encoded(empty);
  const DecodedSession back = decode_session(bytes, 1000);
  ASSERT_TRUE(back.session);
  EXPECT_EQ(back.session->store.curve_count, 0);
  EXPECT_EQ(encoded(*back.session), bytes);
}

TEST(Session, EveryCutIsRefusedAsIncomplete) {
  const std::string bytes = encoded(rich_session());
  for (std::size_t n = 1; n < bytes.size(); ++n) {
    const DecodedSession d = decode_session(std::string_view(bytes).substr(0, n), 1000);
    ASSERT_FALSE(d.session) << n;
    ASSERT_EQ(d.refusal, SessionRefusal::truncated) << "cut at " << n;
  }
}

TEST(Session, EveryChangedByteIsRefused) {
  const std::string bytes = encoded(rich_session());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (unsigned char flip : {0x01, 0x20, 0x80}) {
      std::string damaged = bytes;
      damaged[i] = static_cast<char>(damaged[i] ^ flip);
      const DecodedSession d = decode_session(damaged, 1000);
      ASSERT_FALSE(d.session) << "byte " << i << " ^ " << int(flip);
      ASSERT_NE(d.refusal, SessionRefusal::none);
    }
  }
  // Bytes after the checksum are damage too, not a longer session.
  EXPECT_EQ(decode_session(bytes + "\n", 1000).refusal, SessionRefusal::damaged);
}

TEST(Session, RefusalsSayWhy) {
  const std::string good = encoded(rich_session());
  std::string newer = good;
  newer.replace(newer.find("version=2"), 9, "version=3");
  std::string far_newer = "TESSEL-SESSION\nversion=17\nwhatever a later layout holds";
  struct Case {
    const char* name;
    std::string bytes;
    std::int64_t capacity;
    SessionRefusal refusal;
    int notice;
  };
  const Case cases[] = {
      {"data file", "1 2\n3 4\n", 1000, SessionRefusal::foreign, 195},
      {"empty", "", 1000, SessionRefusal::foreign, 195},
      {"picture", "\x89PNG\r\n\x1a\n", 1000, SessionRefusal::foreign, 195},
      {"magic in lower case", "tessel-session\nversion=1\n", 1000, SessionRefusal::foreign, 195},
      {"later version", newer, 1000, SessionRefusal::newer, 196},
      {"later layout", far_newer, 1000, SessionRefusal::newer, 196},
      {"cut", good.substr(0, good.size() / 2), 1000, SessionRefusal::truncated, 197},
      {"version not a number", "TESSEL-SESSION\nversion=x\n\n", 1000, SessionRefusal::damaged, 198},
      {"more points than room", good, 8, SessionRefusal::no_room, 44},
  };
  for (const Case& c : cases) {
    const DecodedSession d = decode_session(c.bytes, c.capacity);
    EXPECT_FALSE(d.session) << c.name;
    EXPECT_EQ(d.refusal, c.refusal) << c.name;
    EXPECT_EQ(refusal_notice(d.refusal), c.notice) << c.name;
  }
  EXPECT_TRUE(decode_session(good, 9).session) << "exactly the capacity fits";
}

TEST(Session, ContentsThatCannotBeShownAreRefusedEvenWithAGoodChecksum) {
  // A file whose checksum was made for broken contents (a program of another
  // kind writing the format badly): each value outside what the graph holds.
  const std::string good = encoded(rich_session());
  const auto with = [&](const std::string& from, const std::string& to) { return rewritten(good, from, to); };
  EXPECT_TRUE(decode_session(with("grid=0", "grid=0"), 1000).session) << "the helper keeps a good file good";
  const std::pair<const char*, const char*> cases[] = {
      {"curves=3", "curves=16"},      {"curve=4 6", "curve=4 7"},        {"curve=0 3 0 0", "curve=0 3 2 0"},
      {"sets=2 1", "sets=2 3"},       {"set=2 2", "set=3 2"},            {"current-axis=1", "current-axis=2"},
      {"grid=0", "grid=0.5"},         {"grid=0", "grid= 0"},             {"grid=0", "grid=0 0"},           {"grid=0", "grid=0 "},
      {"x-axis=1 1 0.1", "x-axis=1 1 inf"}, {"legend=2", "legend=16"}, {"annotations=1", "annotations=11"},
      {"model=0 3", "model=0 11"},    {"model=0", "model=11"},           {"Decay \\xaa", "Decay \\xAA"},
      {"Decay \\xaa", "Decay \\x41"}, {"Decay", "Dec\\y"},              {"data-bytes=168", "data-bytes=144"},
      {"fit=1e-06", "fit=-1"},        {"item-sizes=10", "itemsizes=10"},
      // σ marked as absent or twice present, or in a file of version 1.
      {"curve=4 6 1 1 1", "curve=4 6 1 1 0"}, {"curve=4 6 1 1 1", "curve=4 6 1 1 2"},
      {"version=2", "version=1"},
      // Another spelling of the same value would not be written back the same.
      {"grid=0", "grid=00"},          {"fit=1e-06", "fit=1.0e-06"},      {"legend=2", "legend=+2"},
  };
  for (const auto& [from, to] : cases) {
    const DecodedSession d = decode_session(with(from, to), 1000);
    EXPECT_FALSE(d.session) << from << " -> " << to;
    EXPECT_EQ(d.refusal, SessionRefusal::damaged) << from << " -> " << to;
  }
}

TEST(Session, InstallReplacesTheGraphAndKeepsTheStoreCapacity) {
  GraphSession values(5000);
  values.store.selected_set = 1;
  values.annotations.annotation_pending = 1;
  values.page.legend_on_output = 1;  // not the graph's: a file does not carry it
  GraphSession& graph = values;
  const CurveStore& store = values.store;

  const GraphSession original = rich_session();
  const std::string bytes = encoded(original);
  install_session(std::move(*decode_session(bytes, 5000).session), graph);

  EXPECT_EQ(store.point_capacity, 5000);
  EXPECT_EQ(store.selected_set, 0);
  EXPECT_EQ(values.annotations.annotation_pending, 0);
  EXPECT_EQ(values.page.legend_on_output, 1);
  EXPECT_EQ(values.fit_run.run_selection, -1);
  EXPECT_EQ(values.fit_run.precision, 1e-6);
  EXPECT_EQ(values.fit_run.fit_step, 3);
  EXPECT_EQ(values.fit_run.output_resolution, 1200);
  EXPECT_EQ(values.fit_run.last.result.chi_square, 123.456789012345678);
  // What the objects hold now is the same session again.
  EXPECT_EQ(encode_session(graph), bytes);
}

}  // namespace
}  // namespace tessel
