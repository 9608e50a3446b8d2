#pragma once
// Arrays of the model state: first index fastest, lower bound 1 on every dimension (or 0 on the
// last one, for the few arrays whose row says so), extents frozen at allocation, zero extents
// legal. Bounds are checked in the check build and cost nothing in release.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(VELK_BOUNDS_CHECK)
#include <cstdio>
#include <cstdlib>
#endif

namespace velk {

// N blank-padded characters.
template <int N>
struct FixedText {
  static_assert(N > 0);
  char c[N];
  FixedText() { std::memset(c, ' ', N); }
  FixedText(std::string_view s) { assign(s); }
  // Copies s, cut to N characters or padded with blanks.
  void assign(std::string_view s) {
    std::size_t n = std::min<std::size_t>(s.size(), N);
    std::memcpy(c, s.data(), n);
    std::memset(c + n, ' ', N - n);
  }
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  static constexpr int length() { return N; }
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

// Zero for numbers, blanks for texts.
template <typename T>
inline T blank_value() {
  return T{};
}

namespace detail {
#if defined(VELK_BOUNDS_CHECK)
[[noreturn]] inline void index_out_of_bounds(const char* name, int rank, const int* index,
                                             const int32_t* lower, const int32_t* extent) {
  std::fprintf(stderr, "index out of bounds in %s(", name ? name : "array");
  for (int k = 0; k < rank; ++k) std::fprintf(stderr, "%s%d", k ? ", " : "", index[k]);
  std::fprintf(stderr, "): valid (");
  for (int k = 0; k < rank; ++k) {
    std::fprintf(stderr, "%s%d..%d", k ? ", " : "", lower[k], lower[k] + extent[k] - 1);
  }
  std::fprintf(stderr, ")\n");
  std::abort();
}
#endif
}  // namespace detail

// Storage of every rank: a flat vector plus the extents and lower bounds frozen at allocation.
// Not copyable: an array is global state with one shape; use copy_from for whole-extent copies.
template <typename T, int Rank>
class ArrayN {
  static_assert(Rank >= 1 && Rank <= 3);

 public:
  using value_type = T;
  static constexpr int rank = Rank;

  ArrayN() = default;
  ArrayN(const ArrayN&) = delete;
  ArrayN& operator=(const ArrayN&) = delete;

  // Extents are clamped at 0; every dimension starts at 1, or the last at 0 when
  // `last_from_zero`. May throw std::bad_alloc or std::length_error (the caller reports it).
  void allocate(const int32_t (&extent)[Rank], bool last_from_zero = false) {
    for (int k = 0; k < Rank; ++k) {
      ext_[k] = std::max<int32_t>(extent[k], 0);
      lower_[k] = 1;
    }
    if (last_from_zero) lower_[Rank - 1] = 0;
    stride_[0] = 1;
    for (int k = 1; k < Rank; ++k) {
      stride_[k] = stride_[k - 1] * static_cast<std::ptrdiff_t>(ext_[k - 1]);
    }
    base_ = 0;
    for (int k = 0; k < Rank; ++k) base_ += stride_[k] * lower_[k];
    std::vector<T> fresh(element_count(ext_), blank_value<T>());
    data_.swap(fresh);
    ptr_ = data_.data();
    // The element at index 0 of every dimension, possibly outside the block: computed on the
    // address so that an element access is one sum of strided indices.
    origin_ = reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(ptr_) -
                                   static_cast<std::uintptr_t>(base_) * sizeof(T));
  }
  // Elements of an array of these extents (each clamped at 0); 0 when one is 0.
  static std::size_t element_count(const int32_t (&extent)[Rank]) {
    std::size_t n = 1;
    for (int k = 0; k < Rank; ++k) n *= static_cast<std::size_t>(std::max<int32_t>(extent[k], 0));
    return n;
  }

  int32_t extent(int k = 0) const { return ext_[k]; }
  int32_t lower(int k = 0) const { return lower_[k]; }
  // Highest valid index of dimension k.
  int32_t upper(int k = 0) const { return lower_[k] + ext_[k] - 1; }
  // True when i is a valid index of dimension k (for checks of indices that come from input).
  bool in_range(int k, int i) const { return i >= lower_[k] && i <= upper(k); }
  std::size_t size() const { return data_.size(); }
  bool empty() const { return data_.empty(); }

  T* data() { return ptr_; }
  const T* data() const { return ptr_; }
  T* begin() { return ptr_; }
  T* end() { return ptr_ + data_.size(); }
  const T* begin() const { return ptr_; }
  const T* end() const { return ptr_ + data_.size(); }

  // Whole-extent fill and clear (zero or blanks).
  void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }
  void clear() { fill(blank_value<T>()); }
  // Whole-extent copy from an array of the same shape.
  void copy_from(const ArrayN& other) {
    if (!same_shape(other)) shape_mismatch(other);
    std::copy(other.data_.begin(), other.data_.end(), data_.begin());
  }
  bool same_shape(const ArrayN& other) const {
    return std::equal(ext_, ext_ + Rank, other.ext_) && std::equal(lower_, lower_ + Rank, other.lower_);
  }

  const char* name() const { return name_; }
  void set_name(const char* n) { name_ = n; }

  T& operator()(int i) requires(Rank == 1) { return origin_[offset(i)]; }
  const T& operator()(int i) const requires(Rank == 1) { return origin_[offset(i)]; }
  T& operator()(int i, int j) requires(Rank == 2) { return origin_[offset(i, j)]; }
  const T& operator()(int i, int j) const requires(Rank == 2) { return origin_[offset(i, j)]; }
  T& operator()(int i, int j, int k) requires(Rank == 3) { return origin_[offset(i, j, k)]; }
  const T& operator()(int i, int j, int k) const requires(Rank == 3) {
    return origin_[offset(i, j, k)];
  }

 private:
  std::vector<T> data_;
  T* ptr_ = nullptr;
  T* origin_ = nullptr;
  int32_t ext_[Rank] = {};
  int32_t lower_[Rank] = {};
  std::ptrdiff_t stride_[Rank] = {};
  std::ptrdiff_t base_ = 0;  // offset of the element at the lower bounds
  const char* name_ = nullptr;

  // Offset of an element from origin_.
  template <typename... I>
  std::ptrdiff_t offset(I... index) const {
    const int idx[Rank] = {index...};
#if defined(VELK_BOUNDS_CHECK)
    for (int k = 0; k < Rank; ++k) {
      if (idx[k] < lower_[k] || idx[k] - lower_[k] >= ext_[k]) {
        detail::index_out_of_bounds(name_, Rank, idx, lower_, ext_);
      }
    }
#endif
    // The first index is the fastest (stride 1), so its stride is never loaded or multiplied.
    std::ptrdiff_t off = idx[0];
    for (int k = 1; k < Rank; ++k) off += stride_[k] * idx[k];
    return off;
  }
  [[noreturn]] void shape_mismatch(const ArrayN& other) const;
};

// A copy between arrays of different shapes is a program fault: stop at once, in every build.
[[noreturn]] void array_shape_mismatch(const char* to, const char* from);

template <typename T, int Rank>
void ArrayN<T, Rank>::shape_mismatch(const ArrayN& other) const {
  array_shape_mismatch(name_, other.name_);
}

template <typename T>
using Array1 = ArrayN<T, 1>;
template <typename T>
using Array2 = ArrayN<T, 2>;
template <typename T>
using Array3 = ArrayN<T, 3>;

}  // namespace velk
