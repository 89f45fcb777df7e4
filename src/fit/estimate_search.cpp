#include "fit/estimate_search.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace tessel {

namespace {

constexpr double kLowestDecade = -8.0, kHighestDecade = 8.0;
constexpr std::size_t kBatch = 256;  // trials or fits handed out between two looks at the clock

// A fixed stream of numbers in [0, 1) (splitmix64): the same on every machine.
class Stream {
 public:
  explicit Stream(std::uint64_t seed) : state_(seed) {}
  double next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() * static_cast<double>(n)); }

 private:
  std::uint64_t state_;
};

// u in [0, 1) to a value of either sign whose magnitude runs evenly in log
// over the decades.
double signed_log_value(double u) {
  const double t = 2.0 * u - 1.0;
  const double decade = kLowestDecade + (kHighestDecade - kLowestDecade) * std::fabs(t);
  return std::copysign(std::pow(10.0, decade), t);
}

int thread_count(const SearchControl& control) {
  if (control.threads > 0) return control.threads;
  const unsigned n = std::thread::hardware_concurrency();
  return n ? static_cast<int>(n) : 1;
}

struct Trial {
  double p[kMaxParams];
  EstimateScore score;
};

class Search {
 public:
  Search(const EstimateModel& model, const EstimatePoints& points, const ParameterMask& held,
         const SearchControl& control)
      : model_(model), points_(points), control_(control), threads_(thread_count(control)) {
    for (int k = 0; k < model.param_count; ++k) free_[k] = !held[k];
    linear_ = find_linear_parameters(model, points, free_);
    for (int k = 0; k < model.param_count; ++k)
      if (free_[k] && !linear_[k]) searched_.push_back(k);
  }

  SearchOutcome run(double* p) {
    std::copy(p, p + kMaxParams, best_.p);
    for (int k = 0; k < model_.param_count; ++k)
      if (free_[k] && !std::isfinite(best_.p[k])) best_.p[k] = 0.0;
    best_.score = EstimateScore{0, std::numeric_limits<double>::infinity()};
    if (searched_.empty()) {
      Trial t = best_;
      evaluate(t);
      t.score = local_fit(model_, points_, t.p, free_, 50);
      offer(t);
    } else {
      hypercube();
      for (int pass = 0; pass < 2 && !halted(); ++pass)
        for (std::size_t j = 0; j < searched_.size() && !halted(); ++j) scan(j, pass);
    }
    if (best_.score.finite()) {
      Trial t = best_;
      t.score = local_fit(model_, points_, t.p, free_, 200);
      ++outcome_.local_fits;
      offer(t);
      std::copy(best_.p, best_.p + kMaxParams, p);
    }
    outcome_.score = best_.score;
    return outcome_;
  }

 private:
  // The linear parameters at their best values for the others, then the score.
  void evaluate(Trial& t) const {
    solve_linear_parameters(model_, points_, t.p, linear_);
    t.score = score_parameters(model_, points_, t.p);
  }

  void offer(const Trial& t) {
    if (!t.score.better_than(best_.score)) return;
    best_ = t;
    if (control_.improved) control_.improved(best_.p, best_.score);
  }

  bool halted() {
    if (outcome_.stopped || outcome_.out_of_time) return true;
    if (control_.stop && control_.stop()) outcome_.stopped = true;
    else if (std::chrono::steady_clock::now() >= control_.deadline) outcome_.out_of_time = true;
    return outcome_.stopped || outcome_.out_of_time;
  }

  // work(i) for i in [0, n), in batches shared out among the threads; false
  // when the search was halted before all were done (the rest untouched).
  template <class Work>
  bool in_batches(std::size_t n, Work work) {
    for (std::size_t start = 0; start < n; start += kBatch) {
      if (halted()) return false;
      const std::size_t end = std::min(n, start + kBatch);
      std::atomic<std::size_t> next{start};
      auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < end;) work(i);
      };
      const int helpers = std::min<int>(threads_, static_cast<int>(end - start)) - 1;
      std::vector<std::thread> pool;
      for (int h = 0; h < helpers; ++h) pool.emplace_back(worker);
      worker();
      for (auto& thread : pool) thread.join();
    }
    return true;
  }

  // Short local fits from the best of the trials (distinct scores only),
  // offered in the order of their rank.
  void fit_best(std::vector<Trial>& trials, std::size_t count, int iterations) {
    std::vector<std::size_t> order(trials.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return trials[a].score.better_than(trials[b].score); });
    std::vector<Trial> chosen;
    for (std::size_t i : order) {
      if (chosen.size() == count || !trials[i].score.finite()) break;
      const bool repeated = !chosen.empty() && chosen.back().score.errors == trials[i].score.errors &&
                            chosen.back().score.ssr == trials[i].score.ssr;
      if (!repeated) chosen.push_back(trials[i]);
    }
    in_batches(chosen.size(), [&](std::size_t i) {
      chosen[i].score = local_fit(model_, points_, chosen[i].p, free_, iterations);
    });
    for (const Trial& t : chosen) offer(t);
    outcome_.local_fits += static_cast<long>(chosen.size());
  }

  void hypercube() {
    const std::size_t dims = searched_.size();
    const std::size_t n = 512 * dims;
    Stream stream(0x7E55E1ull);
    std::vector<Trial> trials(n, best_);
    for (std::size_t d = 0; d < dims; ++d) {
      std::vector<std::size_t> strata(n);
      for (std::size_t i = 0; i < n; ++i) strata[i] = i;
      for (std::size_t i = n; i > 1; --i) std::swap(strata[i - 1], strata[stream.below(i)]);
      for (std::size_t i = 0; i < n; ++i)
        trials[i].p[searched_[d]] = signed_log_value((static_cast<double>(strata[i]) + stream.next()) / n);
    }
    in_batches(n, [&](std::size_t i) { evaluate(trials[i]); });
    outcome_.trials += static_cast<long>(n);
    fit_best(trials, 8 * dims, 30);
  }

  // One parameter over the whole range, the others at the best values.
  void scan(std::size_t j, int pass) {
    constexpr std::size_t n = 512;
    Stream stream(0x5CA17ull + 977 * static_cast<std::uint64_t>(pass) + static_cast<std::uint64_t>(j));
    std::vector<Trial> trials(n, best_);
    for (std::size_t i = 0; i < n; ++i)
      trials[i].p[searched_[j]] = signed_log_value((static_cast<double>(i) + stream.next()) / n);
    in_batches(n, [&](std::size_t i) { evaluate(trials[i]); });
    outcome_.trials += static_cast<long>(n);
    fit_best(trials, 4, 30);
  }

  const EstimateModel& model_;
  const EstimatePoints& points_;
  const SearchControl& control_;
  const int threads_;
  ParameterMask free_{}, linear_{};
  std::vector<int> searched_;
  Trial best_{};
  SearchOutcome outcome_;
};

}  // namespace

SearchOutcome search_starting_values(const EstimateModel& model, const EstimatePoints& points, double* p,
                                     const ParameterMask& held, const SearchControl& control) {
  Search search(model, points, held, control);
  return search.run(p);
}

}  // namespace tessel
