#pragma once
// Arrays of the model state: first index fastest, lower bound 1 (or 0), extents frozen at
// allocation. Bounds are checked in the check build and cost nothing in release.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#if defined(VELK_BOUNDS_CHECK)
#include <cstdio>
#include <cstdlib>
#define VELK_BOUNDS(cond, name)                                                  \
  do {                                                                           \
    if (!(cond)) {                                                               \
      std::fprintf(stderr, "index out of bounds in %s\n", name ? name : "array"); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)
#else
#define VELK_BOUNDS(cond, name) ((void)0)
#endif

namespace velk {

// N blank-padded characters.
template <int N>
struct FixedText {
  char c[N];
  FixedText() { std::memset(c, ' ', N); }
  FixedText(std::string_view s) { assign(s); }
  void assign(std::string_view s) {
    std::size_t n = std::min<std::size_t>(s.size(), N);
    std::memcpy(c, s.data(), n);
    std::memset(c + n, ' ', N - n);
  }
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  std::string_view view() const { return {c, static_cast<std::size_t>(N)}; }
  // Without trailing blanks.
  std::string_view trimmed() const {
    int n = N;
    while (n > 0 && c[n - 1] == ' ') --n;
    return {c, static_cast<std::size_t>(n)};
  }
  bool blank() const { return trimmed().empty(); }
  friend bool operator==(const FixedText& a, const FixedText& b) {
    return std::memcmp(a.c, b.c, N) == 0;
  }
};

template <typename T>
inline T blank_value() {
  return T{};  // zero for numbers, blanks for FixedText
}

// Common storage of every rank: a flat vector plus the frozen extents.
template <typename T, int Rank>
class ArrayN {
 public:
  using value_type = T;
  static constexpr int rank = Rank;

  // Extents are clamped at 0; `lower` is the lower bound of every dimension (1, or 0).
  void allocate(const int32_t (&extent)[Rank], int lower = 1) {
    std::size_t n = 1;
    for (int k = 0; k < Rank; ++k) {
      ext_[k] = std::max<int32_t>(extent[k], 0);
      n *= static_cast<std::size_t>(ext_[k]);
    }
    lower_ = lower;
    stride1_ = Rank > 1 ? ext_[0] : 0;
    stride2_ = Rank > 2 ? static_cast<std::size_t>(ext_[0]) * static_cast<std::size_t>(ext_[1]) : 0;
    data_.assign(n, blank_value<T>());
    ptr_ = data_.data();
  }
  int32_t extent(int k = 0) const { return ext_[k]; }
  int lower() const { return lower_; }
  // Highest valid index of dimension k.
  int32_t upper(int k = 0) const { return ext_[k] + lower_ - 1; }
  std::size_t size() const { return data_.size(); }
  T* data() { return ptr_; }
  const T* data() const { return ptr_; }
  T* begin() { return ptr_; }
  T* end() { return ptr_ + data_.size(); }
  const T* begin() const { return ptr_; }
  const T* end() const { return ptr_ + data_.size(); }

  void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }
  void clear() { fill(blank_value<T>()); }
  // Whole-extent copy between arrays of the same shape.
  void copy_from(const ArrayN& other) {
    VELK_BOUNDS(other.data_.size() == data_.size(), name_);
    std::copy(other.data_.begin(), other.data_.end(), data_.begin());
  }
  bool same_shape(const ArrayN& other) const {
    return std::equal(ext_, ext_ + Rank, other.ext_) && lower_ == other.lower_;
  }
  const char* name() const { return name_; }
  void set_name(const char* n) { name_ = n; }

  T& operator()(int i) requires(Rank == 1) { return ptr_[offset1(i)]; }
  const T& operator()(int i) const requires(Rank == 1) { return ptr_[offset1(i)]; }
  T& operator()(int i, int j) requires(Rank == 2) { return ptr_[offset2(i, j)]; }
  const T& operator()(int i, int j) const requires(Rank == 2) { return ptr_[offset2(i, j)]; }
  T& operator()(int i, int j, int k) requires(Rank == 3) { return ptr_[offset3(i, j, k)]; }
  const T& operator()(int i, int j, int k) const requires(Rank == 3) {
    return ptr_[offset3(i, j, k)];
  }
  // True when the index lies inside dimension k (for checks on indices that come from input).
  bool in_range(int k, int i) const { return i >= lower_ && i <= upper(k); }

 private:
  std::vector<T> data_;
  T* ptr_ = nullptr;
  int32_t ext_[Rank] = {};
  int lower_ = 1;
  std::size_t stride1_ = 0;
  std::size_t stride2_ = 0;
  const char* name_ = nullptr;

  std::size_t offset1(int i) const {
    VELK_BOUNDS(i >= lower_ && i - lower_ < ext_[0], name_);
    return static_cast<std::size_t>(i - lower_);
  }
  std::size_t offset2(int i, int j) const {
    VELK_BOUNDS(i >= lower_ && i - lower_ < ext_[0] && j >= lower_ && j - lower_ < ext_[1], name_);
    return static_cast<std::size_t>(i - lower_) + stride1_ * static_cast<std::size_t>(j - lower_);
  }
  std::size_t offset3(int i, int j, int k) const {
    VELK_BOUNDS(i >= lower_ && i - lower_ < ext_[0] && j >= lower_ && j - lower_ < ext_[1] &&
                    k >= lower_ && k - lower_ < ext_[2],
                name_);
    return static_cast<std::size_t>(i - lower_) + stride1_ * static_cast<std::size_t>(j - lower_) +
           stride2_ * static_cast<std::size_t>(k - lower_);
  }
};

template <typename T>
using Array1 = ArrayN<T, 1>;
template <typename T>
using Array2 = ArrayN<T, 2>;
template <typename T>
using Array3 = ArrayN<T, 3>;

}  // namespace velk
