// Receiving one set through the exchange core: reading and checking the
// three blocks and adding the set to the store (no bus, no drawing).
#include <benchmark/benchmark.h>

#include <cmath>

#include "base/messages.h"
#include "data/curve_store.h"
#include "data/exchange.h"
#include "data/exchange_layout.h"
#include "data/exchange_sender.h"

using namespace tessel;

namespace {

struct Blocks {
  std::vector<std::uint8_t> datos, ejex, ejey;
};

Blocks make_blocks(int members, int points) {
  OutgoingSet set;
  for (int j = 0; j < members; ++j) {
    OutgoingMember m;
    for (int i = 0; i < points; ++i) {
      m.x.push_back(i * 0.001);
      m.y.push_back(std::sin(i * 0.01) + j);
    }
    set.members.push_back(std::move(m));
  }
  set.segment_lengths = {points};
  set.name = "bench";
  return {make_float_block(set_layout_floats(set)), make_float_block(set_x_floats(set)),
          make_float_block(set_y_floats(set))};
}

void ReceiveSet(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const int points = static_cast<int>(state.range(1));
  const Blocks b = make_blocks(members, points);
  DataExchange exchange;
  CurveStore store;
  for (auto _ : state) {
    state.PauseTiming();
    store = make_curve_store();
    reset_exchange(exchange);
    notice_log().clear();
    state.ResumeTiming();
    exchange_initiate(exchange, ":1.1", "Corvane");
    exchange_data(exchange, store, ":1.1", "datos", b.datos);
    exchange_data(exchange, store, ":1.1", "ejex", b.ejex);
    exchange_data(exchange, store, ":1.1", "ejey", b.ejey);
    exchange_terminate(exchange, ":1.1");
    if (store.curve_count != members) state.SkipWithError("set not received");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(b.ejex.size() + b.ejey.size()));
}

}  // namespace

BENCHMARK(ReceiveSet)->Args({3, 1000})->Args({3, 100000})->Args({3, 1000000})->Args({14, 200000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
