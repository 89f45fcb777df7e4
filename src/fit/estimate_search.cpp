#include "fit/estimate_search.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <thread>
#include <vector>

#include "base/math_rule.h"
#include "fit/estimate_workers.h"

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

// The inverse: where a value lies on that scale.
double signed_log_position(double v) {
  if (v == 0.0 || !std::isfinite(v)) return 0.5;
  const double d = (std::log10(std::fabs(v)) - kLowestDecade) / (kHighestDecade - kLowestDecade);
  return 0.5 + std::copysign(0.5 * std::clamp(d, 0.0, 1.0), v);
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
  Search(const ModelFunction& model, const EstimatePoints& points, const ParameterMask& held,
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
      prefer_positive();
      order_interchangeable();
      std::copy(best_.p, best_.p + kMaxParams, p);
    }
    outcome_.score = best_.score;
    return outcome_;
  }

 private:
  // The model stays the same when some parameters trade values (two terms
  // of the same form): such exchanges are found at the best point and at two
  // points near it, and applied while the searched parameters, read in their
  // order, come out smaller. So of interchangeable terms the first has the
  // smallest value: rates and positions rise.
  void order_interchangeable() {
    std::vector<int> linear_list;
    for (int k = 0; k < model_.param_count; ++k)
      if (linear_[k]) linear_list.push_back(k);
    // Every pairing of some members of a list with each other (involutions).
    auto pairings = [](const std::vector<int>& list) {
      std::vector<std::vector<std::pair<int, int>>> out{{}};
      std::function<void(std::size_t, std::vector<bool>&, std::vector<std::pair<int, int>>&)> extend =
          [&](std::size_t from, std::vector<bool>& used, std::vector<std::pair<int, int>>& current) {
            for (std::size_t i = from; i < list.size(); ++i) {
              if (used[i]) continue;
              for (std::size_t j = i + 1; j < list.size(); ++j) {
                if (used[j] || out.size() > 2000) continue;
                used[i] = used[j] = true;
                current.emplace_back(list[i], list[j]);
                out.push_back(current);
                extend(i + 1, used, current);
                current.pop_back();
                used[i] = used[j] = false;
              }
            }
          };
      std::vector<bool> used(list.size(), false);
      std::vector<std::pair<int, int>> current;
      extend(0, used, current);
      return out;
    };
    const auto searched_pairings = pairings(searched_);
    const auto linear_pairings = pairings(linear_list);
    if (searched_pairings.size() * linear_pairings.size() > 20000) return;
    const std::size_t n = points_.size();
    std::vector<double> v0(n), v1(n);
    std::vector<std::uint8_t> flags(n);
    auto same_model = [&](const double* p, const std::vector<std::pair<int, int>>& a,
                          const std::vector<std::pair<int, int>>& b) {
      double q[kMaxParams];
      std::copy(p, p + kMaxParams, q);
      for (const auto* swaps : {&a, &b})
        for (auto [j, k] : *swaps) std::swap(q[j], q[k]);
      model_.evaluate(points_.x.data(), n, p, v0.data(), flags.data());
      model_.evaluate(points_.x.data(), n, q, v1.data(), flags.data());
      for (std::size_t i = 0; i < n; ++i)
        if (std::fabs(v0[i] - v1[i]) > 1e-11 * (std::fabs(v0[i]) + std::fabs(v1[i])) + 1e-300) return false;
      return true;
    };
    const int saved = math_error;
    for (const auto& a : searched_pairings) {
      if (a.empty()) continue;
      for (const auto& b : linear_pairings) {
        Trial t = best_;
        bool smaller = false;
        for (int k : searched_) {
          int partner = k;
          for (auto [i, j] : a) partner = i == k ? j : (j == k ? i : partner);
          if (t.p[partner] != t.p[k]) {
            smaller = t.p[partner] < t.p[k];
            break;
          }
        }
        if (!smaller) continue;
        double near1[kMaxParams], near2[kMaxParams];
        for (int k = 0; k < kMaxParams; ++k) {
          near1[k] = t.p[k] * (1.0 + 0.01 * (k + 1));
          near2[k] = t.p[k] * (1.0 - 0.013 * (k + 2));
        }
        if (!same_model(t.p, a, b) || !same_model(near1, a, b) || !same_model(near2, a, b)) continue;
        for (const auto* swaps : {&a, &b})
          for (auto [j, k] : *swaps) std::swap(best_.p[j], best_.p[k]);
      }
    }
    math_error = saved;
  }

  // The linear parameters at their best values for the others, then the score.
  void evaluate(Trial& t) const {
    solve_linear_parameters(model_, points_, t.p, linear_);
    t.score = score_parameters(model_, points_, t.p);
  }

  bool better(const Trial& a, const Trial& b) const {
    if (!a.score.finite()) return false;
    if (!b.score.finite() || a.score.errors != b.score.errors) return a.score.better_than(b.score);
    return a.score.ssr < b.score.ssr;
  }

  static bool tied(const EstimateScore& a, const EstimateScore& b) {
    return a.errors == b.errors && std::fabs(a.ssr - b.ssr) <= 1e-9 * std::max(a.ssr, b.ssr);
  }

  // How far the curve strays, halfway between neighbouring points, from the
  // straight line between its values there.
  double roughness(const double* p) const {
    const std::size_t n = points_.size();
    if (n < 2) return 0.0;
    std::vector<double> x(2 * n - 1), v(2 * n - 1);
    std::vector<std::uint8_t> flags(2 * n - 1);
    for (std::size_t i = 0; i < n; ++i) {
      x[2 * i] = points_.x[i];
      if (i + 1 < n) x[2 * i + 1] = 0.5 * (points_.x[i] + points_.x[i + 1]);
    }
    const int saved = math_error;
    model_.evaluate(x.data(), x.size(), p, v.data(), flags.data());
    math_error = saved;
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const double d = v[2 * i + 1] - 0.5 * (v[2 * i] + v[2 * i + 2]);
      sum += d * d;
    }
    return sum;
  }

  // Of two points that follow the data equally well (an alias of a period
  // on evenly spaced x, say) the one whose curve runs smoother between the
  // points is kept.
  void offer(const Trial& t) {
    const bool equal = best_.score.finite() && tied(t.score, best_.score);
    if (equal ? !(roughness(t.p) < 0.5 * roughness(best_.p)) : !better(t, best_)) return;
    best_ = t;
    if (control_.improved) control_.improved(best_.p, best_.score);
  }

  // Of equivalent parameter sets (a sign that cancels, alone or with one
  // other parameter), the one with more positive values.
  void prefer_positive() {
    const int m = model_.param_count;
    auto try_flip = [&](int j, int k) {
      if (!free_[j] || (k >= 0 && !free_[k])) return;
      const int negative = (best_.p[j] < 0) + (k >= 0 && best_.p[k] < 0);
      const int flipped = (k >= 0 ? 2 : 1) - negative;
      if (flipped >= negative) return;
      Trial t = best_;
      t.p[j] = -t.p[j];
      if (k >= 0) t.p[k] = -t.p[k];
      t.score = score_parameters(model_, points_, t.p);
      const double tie = 1e-10 * best_.score.ssr + 1e-300;
      if (t.score.errors == best_.score.errors && std::fabs(t.score.ssr - best_.score.ssr) <= tie) best_ = t;
    };
    for (int j = 0; j < m; ++j) try_flip(j, -1);
    for (int j = 0; j < m; ++j)
      for (int k = j + 1; k < m; ++k) try_flip(j, k);
  }

  bool halted() {
    if (outcome_.stopped || outcome_.out_of_time) return true;
    if (control_.stop && control_.stop()) outcome_.stopped = true;
    else if (std::chrono::steady_clock::now() >= control_.deadline) outcome_.out_of_time = true;
    return outcome_.stopped || outcome_.out_of_time;
  }

  // work(i) for i in [0, n), in batches shared out among the threads; false
  // when the search was halted before all were done (the rest untouched).
  // evaluations: about how many model evaluations one item takes. Small
  // batches stay on fewer threads, whose start would cost more than they
  // save (the results are the same either way).
  template <class Work>
  bool in_batches(std::size_t n, int evaluations, Work work) {
    constexpr double kPointsPerThread = 8192;
    for (std::size_t start = 0; start < n; start += kBatch) {
      if (halted()) return false;
      const std::size_t end = std::min(n, start + kBatch);
      const double points = static_cast<double>(end - start) * evaluations * static_cast<double>(points_.size());
      const int useful = static_cast<int>(std::min(points / kPointsPerThread + 1, static_cast<double>(end - start)));
      workers_.run(start, end, std::min(threads_, useful) - 1, work);
    }
    return true;
  }

  // Short local fits from the best of the trials (distinct scores only),
  // offered in the order of their rank.
  void fit_best(std::vector<Trial>& trials, std::size_t count, int iterations) {
    std::vector<std::size_t> order(trials.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return better(trials[a], trials[b]); });
    // Trials close to one already chosen lead into the same valley: the
    // fits go to the best of different places.
    auto near = [&](const Trial& a, const Trial& b) {
      for (int k : searched_)
        if (std::fabs(signed_log_position(a.p[k]) - signed_log_position(b.p[k])) > 0.02) return false;
      return true;
    };
    std::vector<Trial> chosen;
    for (std::size_t i : order) {
      if (chosen.size() == count || !trials[i].score.finite()) break;
      bool repeated = false;
      for (const Trial& c : chosen) repeated = repeated || near(c, trials[i]);
      if (!repeated) chosen.push_back(trials[i]);
    }
    in_batches(chosen.size(), 2 * iterations, [&](std::size_t i) {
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
    in_batches(n, 2, [&](std::size_t i) { evaluate(trials[i]); });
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
    in_batches(n, 2, [&](std::size_t i) { evaluate(trials[i]); });
    outcome_.trials += static_cast<long>(n);
    fit_best(trials, 4, 30);
  }

  const ModelFunction& model_;
  const EstimatePoints& points_;
  const SearchControl& control_;
  const int threads_;
  WorkerThreads workers_;
  ParameterMask free_{}, linear_{};
  std::vector<int> searched_;
  Trial best_{};
  SearchOutcome outcome_;
};

}  // namespace

SearchOutcome search_starting_values(const ModelFunction& model, const EstimatePoints& points, double* p,
                                     const ParameterMask& held, const SearchControl& control) {
  Search search(model, points, held, control);
  return search.run(p);
}

}  // namespace tessel
