// The association statistics of dependency triples: mutual information,
// log-likelihood, the mutual information of a 2x2 contingency table and a
// binomial cross-entropy.  Plain functions of counts; the triple database
// (triple_db.h) gathers the counts.
//
// None of them gives NaN: a quotient whose denominator is 0 counts as 0, a
// logarithm of a count that is 0 (or below) gives the documented fallback
// value instead.  Only the cross-entropy can be infinite, as it truly is
// when `a` gives probability 0 where `b` does not.  Thread-safe (no state).
#ifndef LORVAN_STATS_TRIPLE_STATS_H_
#define LORVAN_STATS_TRIPLE_STATS_H_

namespace lorvan {

// The value mutual_information() gives when a count or the total is 0.
inline constexpr float kNoMutualInformation = -100.0f;

// The mutual information of a pair seen fxy times, its first member fx
// times and its second fy times among `total` pairs, damped for small
// counts: (fxy / (fxy + 1)) * (m / (m + 1)) * ln(fxy * total / (fx * fy)),
// m the smaller of fx and fy.  -100 when any count or the total is not
// positive.
float mutual_information(float fxy, float fx, float fy, float total);

// The log-likelihood ratio of k1 successes in n1 trials against k2 in n2:
// L(p1, k1, n1) + L(p2, k2, n2) - L(p, k1, n1) - L(p, k2, n2), with
// p1 = k1 / n1, p2 = k2 / n2, p = (k1 + k2) / (n1 + n2) and
// L(q, k, n) = k ln q + (n - k) ln(1 - q), which is 0 for q outside (0, 1).
// A quotient with a zero denominator counts as 0.  In single precision.
float log_likelihood(float k1, float n1, float k2, float n2);

// Pointwise mutual information ln(f * n / (a * b)) of a pair seen f times
// whose members were seen a and b times among n; -100 when any of them is
// not positive.
double pointwise_mutual_information(double f, double a, double b, double n);

// The mutual information of the 2x2 table of a pair seen f times whose
// members were seen a and b times among n: the sum over the four cells c
// (with row total r and column total k) of (c / n) ln(c n / (r k)).  An
// empty cell contributes 0 (0 ln 0 = 0), as does a cell whose row or column
// is empty.
double table_mutual_information(double f, double a, double b, double n);

// The binomial cross-entropy IG(a, b, n) = sum over i of
// -P_b(i) * ln P_a(i), P_p(i) the binomial probability of i successes in n
// trials with success probability p, taken from i0 = floor(b n + 0.5)
// outwards in both directions until a term falls below 0.01.  Terms whose
// weight P_b(i) is 0 contribute 0; probabilities outside [0, 1] or a
// negative n give 0.
double binomial_cross_entropy(double a, double b, double n);

// ln k! (0 below 1; up to 9 exact, for the whole part of k); beyond 9
// Stirling's approximation with 2 pi taken as 6.2831852.
double log_factorial(double k);

}  // namespace lorvan

#endif  // LORVAN_STATS_TRIPLE_STATS_H_
