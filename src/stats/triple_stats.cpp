/*
 * Implements the association statistics declared in the header as pure functions of counts. Small
 * helpers in the anonymous namespace guard each logarithm: quotient maps a zero denominator to 0,
 * and log_binomial_part and cell return 0 outside their domain. log_binomial builds a binomial
 * log-probability from log_factorial. binomial_cross_entropy sums terms from the most likely count
 * outwards in both directions.
 */
#include "stats/triple_stats.h"

#include <algorithm>
#include <cmath>

namespace lorvan {
namespace {

constexpr double kTwoPi = 6.2831852;  // the constant the weights were tuned with
// The cutoff that ends each direction of the cross-entropy sum; the first term below it is still
// added.
constexpr double kMinTerm = 0.01;
// Factorials of arguments below kExactFactorials + 1 are summed exactly.
constexpr int kExactFactorials = 9;

float quotient(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// k ln q + (n - k) ln(1 - q); 0 for q outside (0, 1).
double log_binomial_part(double q, double k, double n) {
  // The negated test also returns 0 for a NaN q.
  if (!(q > 0.0 && q < 1.0)) return 0.0;
  return k * std::log(q) + (n - k) * std::log(1.0 - q);
}

// One cell of the contingency table: (c / n) ln(c n / (row col)).
double cell(double c, double row, double col, double n) {
  if (c <= 0.0 || row <= 0.0 || col <= 0.0) return 0.0;
  return c / n * std::log(c * n / (row * col));
}

// ln of the binomial probability of k successes in n trials.
double log_binomial(double p, double k, double n) {
  // The edge cases skip log_factorial: k == 0 gives n ln(1 - p), and k >= n gives k ln p.
  if (k == 0) return n * std::log(1.0 - p);
  if (k >= n) return k * std::log(p);
  return log_factorial(n) - log_factorial(k) - log_factorial(n - k) + k * std::log(p) +
         (n - k) * std::log(1.0 - p);
}

double cross_entropy_term(double a, double b, double i, double n) {
  // When the weight underflows to 0 the term is 0, so a zero weight never multiplies an infinite
  // log-probability.
  double weight = std::exp(log_binomial(b, i, n));
  return weight > 0.0 ? -weight * log_binomial(a, i, n) : 0.0;
}

}  // namespace

float mutual_information(float fxy, float fx, float fy, float total) {
  float smaller = std::min(fx, fy);
  // The negated form also rejects NaN counts. Example: fxy 4, fx 10, fy 20, total 1000 gives 0.8 *
  // 0.909 * ln 20 ≈ 2.18.
  if (!(fxy > 0.0f && smaller > 0.0f && total > 0.0f)) return kNoMutualInformation;
  return fxy / (fxy + 1.0f) * (smaller / (smaller + 1.0f)) *
         static_cast<float>(std::log(fxy * total / (fx * fy)));
}

float log_likelihood(float k1, float n1, float k2, float n2) {
  float p1 = quotient(k1, n1);
  float p2 = quotient(k2, n2);
  float p = quotient(k1 + k2, n1 + n2);
  double value = log_binomial_part(p1, k1, n1) + log_binomial_part(p2, k2, n2) -
                 log_binomial_part(p, k1, n1) - log_binomial_part(p, k2, n2);
  // Any infinite or NaN result is reported as 0.
  return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

double pointwise_mutual_information(double f, double a, double b, double n) {
  if (!(f > 0.0 && a > 0.0 && b > 0.0 && n > 0.0)) return kNoMutualInformation;
  return std::log(f * n / (a * b));
}

double table_mutual_information(double f, double a, double b, double n) {
  if (!(n > 0.0)) return 0.0;
  // The four cells are: both members together, the first without the second, the second without
  // the first, and neither.
  return cell(f, a, b, n) + cell(a - f, a, n - b, n) + cell(b - f, b, n - a, n) +
         cell(n - a - b + f, n - a, n - b, n);
}

double log_factorial(double k) {
  if (k < 1.0) return 0.0;
  if (k < kExactFactorials + 1) {
    double sum = 0.0;
    // Only the whole part of k counts: 3.7 gives ln 2 + ln 3 = ln 6.
    for (int i = 2; i <= static_cast<int>(k); ++i) sum += std::log(static_cast<double>(i));
    return sum;
  }
  // Stirling's approximation: ln k! ≈ 0.5 ln(2 pi k) + k (ln k - 1).
  return 0.5 * std::log(kTwoPi * k) + k * (std::log(k) - 1.0);
}

double binomial_cross_entropy(double a, double b, double n) {
  if (!(a >= 0.0 && a <= 1.0 && b >= 0.0 && b <= 1.0 && n >= 0.0 && std::isfinite(n))) {
    return 0.0;
  }
  // The sum starts at the rounded mean b n, capped at n. For example, b 0.3 and n 10 start at 3;
  // the first loop then climbs from 3 and the second descends from 2.
  double start = std::min(std::floor(b * n + 0.5), std::floor(n));
  double sum = 0.0;
  for (double i = start; i <= n; ++i) {
    double term = cross_entropy_term(a, b, i, n);
    sum += term;
    if (term < kMinTerm) break;
  }
  for (double i = start - 1; i >= 0; --i) {
    double term = cross_entropy_term(a, b, i, n);
    sum += term;
    if (term < kMinTerm) break;
  }
  return sum;
}

}  // namespace lorvan
